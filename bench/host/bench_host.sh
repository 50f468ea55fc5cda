#!/usr/bin/env bash
# Whole-run speed of the plug-in in the project's render host against the
# open-source EQ x42 fil4 run file to file by lv2file, on the same 60 s of
# stereo noise, at 44.1 kHz and at 48 kHz. Prints both wall-clock times and
# their ratio fil4 time / render time: the plug-in's speed relative to fil4,
# above 1 is faster (as the README's Speed table gives it).
#
# Usage: bench_host.sh --render <render host> --bundle <X.vst3 or module .so>
#          --audio-tool <zv_host_audio> [--settings <file>] [--set "<Title>=<value>"]...
#          [--seconds <s>] [--repeat <n>]
# A settings file holds one "<Title>=<value>" per line ('#' starts a comment);
# each becomes a --set of the render host, as do the --set options.
# Each run is timed whole (start-up, file reading and writing included); with
# --repeat the fastest of n runs counts.
set -euo pipefail

render="" bundle="" audio_tool="" seconds=60 repeat=3
sets=()
while (($#)); do
  case "$1" in
    --render) render=$2 ;;
    --bundle) bundle=$2 ;;
    --audio-tool) audio_tool=$2 ;;
    --settings)
      while IFS= read -r line || [[ -n "$line" ]]; do
        line=${line%%#*}
        line=$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$line")
        [[ -n "$line" ]] && sets+=("$line")
      done <"$2"
      ;;
    --set) sets+=("$2") ;;
    --seconds) seconds=$2 ;;
    --repeat) repeat=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
[[ -n "$render" && -n "$bundle" && -n "$audio_tool" ]] || {
  echo "--render, --bundle and --audio-tool are required" >&2
  exit 2
}
command -v lv2file >/dev/null || { echo "lv2file is missing (tools/setup.sh installs it)" >&2; exit 1; }
if [[ -f "$bundle" ]]; then
  bundle=$(dirname "$(dirname "$(dirname "$bundle")")")
fi

fil4=http://gareus.org/oss/lv2/fil4#stereo
# Every fil4 section on, as the plug-in's: high-pass, low-pass, both shelves and
# the four peaking bands, each with a gain other than 0 dB.
fil4_set=(
  -p enable:1 -p gain:0
  -p HighPass:1 -p HPfreq:40 -p LowPass:1 -p LPfreq:16000
  -p LSsec:1 -p LSgain:3 -p HSsec:1 -p HSgain:-3
  -p sec1:1 -p gain1:2 -p sec2:1 -p gain2:-2 -p sec3:1 -p gain3:4 -p sec4:1 -p gain4:-4
)
render_set=()
for s in "${sets[@]}"; do
  render_set+=(--set "$s")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zv-bench-host.XXXXXX")
trap 'rm -rf "$work"' EXIT

# fastest <log> <n> <command...>: wall-clock seconds of the fastest of n runs.
fastest() {
  local log=$1 n=$2 best="" start end t
  shift 2
  for ((i = 0; i < n; ++i)); do
    start=$(date +%s.%N)
    "$@" >"$log" 2>&1 || { cat "$log" >&2; echo "failed: $*" >&2; exit 1; }
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    if [[ -z "$best" ]] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$t
    fi
  done
  echo "$best"
}

echo "plug-in: $bundle"
echo "settings: ${sets[*]:-(defaults)}"
echo "fil4: $fil4 ${fil4_set[*]}"
printf '%-9s %14s %14s %15s\n' "rate" "render (s)" "fil4 (s)" "fil4 / render"
for rate in 44100 48000; do
  "$audio_tool" noise "$work/noise.wav" "$rate" "$seconds" -12 1
  t_render=$(fastest "$work/render.log" "$repeat" "$render" --plugin "$bundle" --in "$work/noise.wav" --out "$work/render.wav" \
    "${render_set[@]}")
  t_fil4=$(fastest "$work/fil4.log" "$repeat" lv2file -i "$work/noise.wav" -o "$work/fil4.wav" --ignore-clipping "${fil4_set[@]}" "$fil4")
  speed=$(awk -v a="$t_fil4" -v b="$t_render" 'BEGIN { printf "%.2f", a / b }')
  printf '%-9s %14s %14s %15s\n' "$rate" "$t_render" "$t_fil4" "$speed"
  sed 's/^/          /' "$work/render.log" | tail -3
done
