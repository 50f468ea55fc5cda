#!/usr/bin/env bash
# Runs every fuzz harness of the fuzz flavour at once, one process each, and
# fails when any of them finds something.
# Usage: tools/fuzz.sh [SECONDS] [FOLDER]
#   SECONDS  how long each harness runs (default 60)
#   FOLDER   where corpora, findings and logs go (default build/fuzz/run);
#            FOLDER/corpus/<harness> keeps the inputs found, so a second run
#            with the same FOLDER continues from them
# The harnesses must be built first (tools/build.sh fuzz). A finding is
# written to FOLDER/findings/<harness>-crash-... (or -oom-, -timeout-, -leak-);
# run it again with build/fuzz/bin/fuzz_<harness> FILE, with ZV_FUZZ_TRACE=1
# to see the host calls it makes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
folder=${2:-$here/build/fuzz/run}
harnesses=(state host_calls aax_chunk)

# Readable stack traces in the findings.
if [[ -z "${ASAN_SYMBOLIZER_PATH:-}" && -x /usr/bin/llvm-symbolizer-14 ]]; then
  export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
fi
mkdir -p "$folder/findings"
pids=()
for h in "${harnesses[@]}"; do
  mkdir -p "$folder/corpus/$h"
  seeds=()
  [[ -d "$here/tests/fuzz/seeds/$h" ]] && seeds=("$here/tests/fuzz/seeds/$h")
  "$here/build/fuzz/bin/fuzz_$h" -max_total_time="$seconds" -max_len=4096 -timeout=60 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$folder/findings/$h-" \
    "$folder/corpus/$h" "${seeds[@]}" >"$folder/$h.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$folder/$h.log" | tail -n 1)
    echo "fuzz: $h ran ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    echo "fuzz: $h FOUND SOMETHING (log: $folder/$h.log, input: $folder/findings/)" >&2
    grep -E -A40 'FUZZ CHECK FAILED|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' \
      "$folder/$h.log" | head -n 60 >&2 || true
    status=1
  fi
done
exit $status
