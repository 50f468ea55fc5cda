#!/usr/bin/env bash
# Runs a VST 3 (or LV2) plug-in in a headless Ardour session and checks that
# Ardour processes audio through it and restores it from a saved session.
#
# Usage: session_check.sh --plugin <name|uri> --audio-tool <zv_host_audio>
#          [--bundle <X.vst3 or module .so>] [--type VST3|LV2]
#          [--render <render host> [--render-arg <arg>]...]
#          [--lv2file <uri>] [--lv2-set <symbol>:<value>]...
#          [--rate <Hz>] [--seconds <s>] [--skip <s>] [--tolerance-db <dBFS>]
#          [--set "<Title>=<value>"]... [--mono]
#
# Steps (see session_check.lua for the Ardour side), on a stereo track "ZV" and
# with --mono also on a mono track "ZVmono":
#   1. phase "create" (one ardour7-lua process): session, tracks, noise
#      test signal, plug-in inserted, parameters set, transport rolled, track
#      bounced through the plug-in, session saved;
#   2. phase "reload" (a second process): session loaded, every parameter must
#      come back with its saved value, transport rolled, track bounced again;
#   3. the two bounces must agree (the restored plug-in sounds the same);
#   4. with --render: the project's render host runs the same input with the
#      same --set values; its output must match Ardour's bounce sample for
#      sample (no offset) within the tolerance;
#      with --lv2file: the same for an LV2 plug-in run by lv2file.
# Set ZV_HOST_KEEP=1 to keep the session and the audio files for inspection.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/host_env.sh"

type=VST3 bundle="" plugin="" audio_tool="" render="" lv2file_uri=""
rate=44100 seconds=4 skip=0.5 tolerance=-80
sets=() render_args=() lv2_sets=() tracks=(ZV)
while (($#)); do
  case "$1" in
    --mono) tracks+=(ZVmono); shift; continue ;;
    --bundle) bundle=$2 ;;
    --type) type=$2 ;;
    --plugin) plugin=$2 ;;
    --audio-tool) audio_tool=$2 ;;
    --render) render=$2 ;;
    --render-arg) render_args+=("$2") ;;
    --lv2file) lv2file_uri=$2 ;;
    --lv2-set) lv2_sets+=(-p "$2") ;;
    --rate) rate=$2 ;;
    --seconds) seconds=$2 ;;
    --skip) skip=$2 ;;
    --tolerance-db) tolerance=$2 ;;
    --set) sets+=("$2") ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[[ -n "$plugin" && -n "$audio_tool" ]] || fail "--plugin and --audio-tool are required"
require_ardour
new_work_dir
if [[ -n "$bundle" ]]; then
  bundle=$(bundle_of "$bundle")
fi
make_ardour_home "$bundle"

lua_args=(type="$type" plugin="$plugin" rate="$rate" seconds="$seconds" dir="$WORK/session")
for s in "${sets[@]}"; do
  lua_args+=(set="$s")
done
if ((${#tracks[@]} > 1)); then
  lua_args+=(mono=1)
fi

# ardour7-lua discovers VST 3 plug-ins from the scanner's cache only (it never
# scans itself), and the cache is keyed by the module's path as Ardour finds it:
# scan the bundle where it sits in ~/.vst3.
if [[ "$type" == VST3 ]]; then
  LD_LIBRARY_PATH=$ARDOUR_LIB timeout 120 "$VST3_SCANNER" "$HOME/.vst3/$(basename "$bundle")" \
    >"$WORK/scan.log" 2>&1 || true
fi

run_phase() {
  local phase=$1
  local log="$WORK/$phase.log"
  echo "--- ardour7-lua, phase $phase"
  if ! timeout 120 "$ARDOUR_LUA" "$here/session_check.lua" phase="$phase" "${lua_args[@]}" >"$log" 2>&1; then
    grep -v "^ZV PARAM" "$log" | tail -40 >&2
    fail "Ardour session phase '$phase' failed (log above)"
  fi
  grep "^ZV " "$log" | grep -v "^ZV PARAM" || true
  grep -q "^ZV OK $phase" "$log" || fail "phase '$phase' did not finish"
}

# bounce_file <phase> <name> <out.wav>: the bounce as one file (Ardour writes
# one mono file per channel).
bounce_file() {
  local line paths
  line=$(grep "^ZV BOUNCE $2 " "$WORK/$1.log") || fail "no bounce '$2' in phase $1"
  read -r -a paths <<<"${line#"ZV BOUNCE $2 "}"
  if ((${#paths[@]} == 2)); then
    "$audio_tool" merge "${paths[0]}" "${paths[1]}" "$3"
  else
    cp "${paths[0]}" "$3"
  fi
}

run_phase create
grep "^ZV PARAM" "$WORK/create.log" | sed 's/^ZV PARAM /  /'

session_file="$WORK/session/zvhost.ardour"
[[ -f "$session_file" ]] || fail "no session file $session_file"
echo "--- how Ardour stored the plug-in in the session"
grep -o '<Processor [^>]*type="\(vst3\|lv2\)"[^>]*>' "$session_file" || true
if [[ "$type" == VST3 ]]; then
  # Ardour keeps the plain parameter values (<Port>, <Controllable>) beside the
  # plug-in's own state (<chunk>: a VST 3 preset container holding the component's
  # and the controller's getState). Spoil the plain values, so the reload can only
  # find the saved values through the plug-in's own state.
  # (sed -n rather than head: under pipefail a reader that stops early fails the pipeline)
  sed -n '/<vst3 /,/<\/vst3>/p' "$session_file" | grep -v "<chunk>" | sed -n '1,40p'
  chunk=$(sed -n 's/.*<chunk>\([^<]*\)<\/chunk>.*/\1/p' "$session_file" | sed -n '1,1p')
  [[ -n "$chunk" ]] || fail "Ardour saved no state chunk for the plug-in"
  echo "  chunk of track ZV: $(base64 -d <<<"$chunk" | wc -c) bytes:"
  { base64 -d <<<"$chunk" | tr -c '[:print:]' '.'; echo; } | fold -w 100 | sed 's/^/    /' | sed -n '1,30p'
  perl -pi -e 'if (/<Port id=|<Controllable .* parameter=/) { s/value="([^"]*)"/"value=\"" . ($1 == 0 ? 1 : 0) . "\""/e }' \
    "$session_file"
  echo "  (plain values in the session file replaced before reloading)"
fi

run_phase reload

compare() {
  "$audio_tool" compare "$1" "$2" --skip "$skip" --tolerance-db "$tolerance"
}

for track in "${tracks[@]}"; do
  bounce_file create "$track-input" "$WORK/$track-input.wav"
  bounce_file create "$track-output" "$WORK/$track-ardour.wav"
  bounce_file reload "$track-reloaded" "$WORK/$track-ardour-reloaded.wav"
  echo "--- $track: Ardour before saving against Ardour after loading"
  compare "$WORK/$track-ardour.wav" "$WORK/$track-ardour-reloaded.wav" ||
    fail "the reloaded plug-in does not sound like the saved one"
  if [[ -n "$render" ]]; then
    echo "--- $track: render host against Ardour"
    render_cmd=("$render" --plugin "$bundle" --in "$WORK/$track-input.wav" --out "$WORK/$track-render.wav"
      "${render_args[@]}")
    for s in "${sets[@]}"; do
      render_cmd+=(--set "$s")
    done
    "${render_cmd[@]}" || fail "the render host failed: ${render_cmd[*]}"
    compare "$WORK/$track-render.wav" "$WORK/$track-ardour.wav" ||
      fail "Ardour's output differs from the render host's"
  fi
done

if [[ -n "$lv2file_uri" ]]; then
  echo "--- lv2file against Ardour"
  lv2file -i "$WORK/ZV-input.wav" -o "$WORK/lv2file.wav" "${lv2_sets[@]}" --ignore-clipping "$lv2file_uri" >/dev/null ||
    fail "lv2file failed"
  compare "$WORK/lv2file.wav" "$WORK/ZV-ardour.wav" ||
    fail "Ardour's output differs from lv2file's"
fi
echo "PASS: $plugin in Ardour"
