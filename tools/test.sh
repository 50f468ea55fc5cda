#!/usr/bin/env bash
# Sets up the machine, builds every flavour and runs every test:
# the optimised build (unit tests and the real-host checks), then the
# address/undefined-behaviour and thread sanitizer builds (unit tests).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"

run_flavour() {
  local flavour=$1
  echo "=== $flavour: build"
  "$here/tools/build.sh" "$flavour"
  echo "=== $flavour: test"
  ctest --test-dir "$here/build/$flavour" --output-on-failure --no-tests=error \
        --parallel "$(nproc)" --timeout 900
}

flavours=("$@")
((${#flavours[@]})) || flavours=(release asan tsan)
for f in "${flavours[@]}"; do
  run_flavour "$f"
done
echo "=== all tests passed: ${flavours[*]}"
