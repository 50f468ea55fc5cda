#!/usr/bin/env bash
# The main job: set up, build, and run the equaliser engine over a test signal,
# printing how fast it runs as a realtime factor.
# Usage: tools/run.sh [engine-demo options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh" --no-hosts
"$here/tools/build.sh" release
exec "$here/build/release/bin/engine-demo" "$@"
