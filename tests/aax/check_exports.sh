#!/bin/sh
# Lists the dynamic symbols an AAX module defines and fails unless they are
# exactly the five ACF entry points.
set -eu
module=$1
defined=$(nm -D --defined-only "$module" | awk '{print $NF}' | sort | tr '\n' ' ')
expected="ACFCanUnloadNow ACFGetSDKVersion ACFRegisterPlugin ACFShutdown ACFStartup "
if [ "$defined" != "$expected" ]; then
  echo "exports of $module: $defined" >&2
  echo "expected:        $expected" >&2
  exit 1
fi
