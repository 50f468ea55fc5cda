#!/bin/sh
# check_exports.sh <module> <symbol...>: lists the dynamic symbols the module
# defines and fails unless they are exactly the symbols named.
set -eu
module=$1
shift
defined=$(nm -D --defined-only "$module" | awk '{print $NF}' | sort | tr '\n' ' ')
expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
if [ "$defined" != "$expected" ]; then
  echo "exports of $module: $defined" >&2
  echo "expected:        $expected" >&2
  exit 1
fi
