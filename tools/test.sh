#!/usr/bin/env bash
# Sets up the machine, builds every flavour and runs every test:
# the optimised build (unit tests and the real-host checks), then the
# address/undefined-behaviour and thread sanitizer builds (unit tests), then
# the fuzz flavour (clang, libFuzzer), which runs each fuzz harness for a
# minute (ZV_FUZZ_SECONDS to change that) and fails on any finding.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"

run_flavour() {
  local flavour=$1
  echo "=== $flavour: build"
  "$here/tools/build.sh" "$flavour"
  echo "=== $flavour: test"
  if [[ "$flavour" == fuzz ]]; then
    # Each harness for a minute, from the committed seeds and a fresh corpus.
    rm -rf "$here/build/fuzz/run"
    "$here/tools/fuzz.sh" "${ZV_FUZZ_SECONDS:-60}" "$here/build/fuzz/run"
    return
  fi
  ctest --test-dir "$here/build/$flavour" --output-on-failure --no-tests=error \
        --parallel "$(nproc)" --timeout 900
}

flavours=("$@")
((${#flavours[@]})) || flavours=(release asan tsan fuzz)
for f in "${flavours[@]}"; do
  run_flavour "$f"
done
echo "=== all tests passed: ${flavours[*]}"
