#!/usr/bin/env bash
# The main job: set up, build, and run audio through the built plug-in with the
# project's own VST 3 host (tools/render), which loads the bundle the way a host
# does and prints how fast it ran as a realtime factor.
#
# Usage: tools/run.sh [render options...]
#   without options: the built-in 10 s stereo test signal at 44.1 kHz, every
#   section of the equaliser at work, written to build/release/out.wav; then
#   the editor opened in an X11 window (a private Xvfb without a display) and
#   its picture written to build/release/editor.png
#   with options: passed to render as they are, e.g.
#     tools/run.sh --in song.wav --out song-eq.wav --set "EQ1 Gain=4" --set "EQ1 Freq=800"
#   tools/run.sh --help lists every option.
# Once render has written them, the script prints where the audio, the saved
# state and the editor's picture went.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh" --no-hosts
"$here/tools/build.sh" release
render="$here/build/release/bin/render"

if (($# == 0)); then
  set -- --out "$here/build/release/out.wav" \
    --set "Low Shelf Gain=4" --set "EQ1 Freq=500" --set "EQ1 Gain=3" \
    --set "EQ2 Freq=2500" --set "EQ2 Gain=-4" --set "High Shelf Freq=6000" --set "High Shelf Gain=-3" \
    --set "High Pass on/off=1" --set "Low Pass Freq.=16000" --set "Saturation amount=200" \
    --set "Hiss level=-90" --set "Readouts=1" \
    --editor-png "$here/build/release/editor.png"
fi

# The files that the render options name, as "<what> written to <absolute
# path>" lines in outputs; none when --list or --help asks only for text.
# Options that take a value are skipped together with it, so a value (a file
# or a --set text) is never taken for an option.
outputs=()
outputs_named() {
  local what file
  while (($#)); do
    what=""
    case "$1" in
      --list | --help | -h) outputs=(); return ;;
      --out) what="audio" ;;
      --state-out) what="state" ;;
      --editor-png) what="editor picture" ;;
      --in | --precision | --block | --set | --state-in | --plugin | --editor-idle | --rate | --seconds | --channels) ;;
      *) shift; continue ;;
    esac
    (($# >= 2)) || return 0
    file=$2
    [[ "$file" == /* ]] || file="$PWD/$file"
    [[ -z "$what" ]] || outputs+=("$what written to $file")
    shift 2
  done
}
outputs_named "$@"

status=0
"$render" "$@" || status=$?
# render puts its outputs in place only when the run succeeded (0), or
# succeeded with non-finite samples counted (5).
if ((status == 0 || status == 5)); then
  for line in "${outputs[@]}"; do
    echo "$line"
  done
fi
exit "$status"
