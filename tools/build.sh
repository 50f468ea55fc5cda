#!/usr/bin/env bash
# Configures and builds one flavour of the project.
# Usage: tools/build.sh <flavour> [extra cmake -D options...]
#   release   optimised build with tests, benchmarks and host checks
#   asan      address + undefined-behaviour sanitizers (no host checks)
#   tsan      thread sanitizer (no host checks)
#   fuzz      clang with address + undefined-behaviour sanitizers and libFuzzer:
#             the fuzz harnesses only (bin/fuzz_state, bin/fuzz_host_calls, bin/fuzz_aax_chunk)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true

case "$flavour" in
  release) opts=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan)    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=address,undefined -DZV_BUILD_BENCH=OFF -DZV_HOST_TESTS=OFF) ;;
  tsan)    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=thread -DZV_BUILD_BENCH=OFF -DZV_HOST_TESTS=OFF) ;;
  # clang holds the code to -Werror too.
  fuzz)    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
                 -DZV_SANITIZE=address,undefined -DZV_FUZZ=ON -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF
                 -DZV_HOST_TESTS=OFF) ;;
  *) echo "unknown flavour '$flavour' (release, asan, tsan, fuzz)" >&2; exit 2 ;;
esac

build="$here/build/$flavour"
cmake -S "$here" -B "$build" -G Ninja -DZV_WERROR=ON "${opts[@]}" "$@" >/dev/null
targets=()
# The fuzz flavour builds the harnesses only (the module and tools need a
# sanitizer runtime of their own that clang does not link into shared objects).
[[ "$flavour" == fuzz ]] && targets=(--target fuzz_state fuzz_host_calls fuzz_aax_chunk)
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
