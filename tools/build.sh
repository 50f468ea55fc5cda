#!/usr/bin/env bash
# Configures and builds one flavour of the project.
# Usage: tools/build.sh <flavour> [extra cmake -D options...]
#   release   optimised build with tests, benchmarks and host checks
#   asan      address + undefined-behaviour sanitizers (no host checks)
#   tsan      thread sanitizer (no host checks)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true

case "$flavour" in
  release) opts=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan)    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=address,undefined -DZV_BUILD_BENCH=OFF -DZV_HOST_TESTS=OFF) ;;
  tsan)    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=thread -DZV_BUILD_BENCH=OFF -DZV_HOST_TESTS=OFF) ;;
  *) echo "unknown flavour '$flavour' (release, asan, tsan)" >&2; exit 2 ;;
esac

build="$here/build/$flavour"
cmake -S "$here" -B "$build" -G Ninja -DZV_WERROR=ON "${opts[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
