#!/usr/bin/env bash
# Opens ZarvikVeltaro's editor in Ardour 7 under Xvfb, the way a user does, and
# checks what the user would see and do there.
#
# Usage: editor_check.sh --bundle <ZarvikVeltaro.vst3 or its .so> --render <render host>
#          --audio-tool <zv_host_audio>
#
# Steps:
#   1. ardour7-lua (editor_session.lua): a session with one stereo track and the
#      plug-in on it, a few parameters set, saved; the session file is then told
#      to open the plug-in's window at start and loses its engine hints (which
#      would stop start-up with a dialog);
#   2. the render host shows the editor for the same parameters (silent input,
#      so the meters rest) in an X11 window of its own and writes its picture:
#      the expected pixels (the render host's picture equals the editor drawn
#      headless, which plugin_editor_window_tests checks);
#   3. under Xvfb and openbox, Ardour opens the session and the plug-in's window;
#      the editor writes its X11 window id to ZARVIKVELTARO_WINDOW_ID_FILE; the
#      window is captured and must equal the expected picture to the pixel;
#   4. xdotool drags the input gain knob up, Shift-drags the output gain knob
#      as far, turns the wheel on the high shelf gain knob and, with Shift, on
#      the low shelf gain knob, saves with Ctrl+S and quits with Ctrl+Q;
#      Ardour must exit normally (no crash);
#   5. ardour7-lua loads the saved session: each knob moved as far as its
#      gesture asks, the Shift gestures one tenth as far as the plain ones.
# Set ZV_HOST_KEEP=1 to keep the session, logs and pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/host_env.sh"

bundle="" render="" audio_tool=""
while (($#)); do
  case "$1" in
    --bundle) bundle=$2 ;;
    --render) render=$2 ;;
    --audio-tool) audio_tool=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[[ -n "$bundle" && -n "$render" && -n "$audio_tool" ]] || fail "--bundle, --render and --audio-tool are required"
require_ardour
for tool in xvfb-run openbox xdotool import compare xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || fail "'$tool' not found (tools/setup.sh installs it)"
done
new_work_dir
bundle=$(bundle_of "$bundle")
make_ardour_home "$bundle"
LD_LIBRARY_PATH=$ARDOUR_LIB timeout 120 "$VST3_SCANNER" "$HOME/.vst3/$(basename "$bundle")" >"$WORK/scan.log" 2>&1 || true

# Parameters whose normalised values are exact in single precision, as Ardour keeps them.
# The output gain does not follow the input gain here: each knob shows its own gesture.
sets=("Readouts=1" "EQ1 Gain=-7.5" "EQ2 Q=0" "High Pass on/off=1" "Link output to input=0")

echo "--- 1. session"
lua_sets=()
for s in "${sets[@]}"; do lua_sets+=(set="$s"); done
timeout 120 "$ARDOUR_LUA" "$here/editor_session.lua" phase=create dir="$WORK/session" plugin=ZarvikVeltaro \
  "${lua_sets[@]}" >"$WORK/create.log" 2>&1 || { cat "$WORK/create.log"; fail "creating the session failed"; }
read -r route processor < <(awk '/^ZV IDS/ {print $3, $4}' "$WORK/create.log")
[[ -n "$route" && -n "$processor" ]] || fail "no route and processor ids in create.log"
session_file="$WORK/session/zveditor.ardour"
sed -i '/<EngineHints/d' "$session_file"
window_entry="<Window name=\"P-$route-$processor\" visible=\"1\" x-off=\"40\" y-off=\"40\"/>"
if grep -q '<Extra>' "$session_file"; then
  sed -i "s|<Extra>|<Extra><UI>$window_entry</UI>|" "$session_file"
else
  sed -i "s|</Session>|<Extra><UI>$window_entry</UI></Extra></Session>|" "$session_file"
fi

echo "--- 2. expected picture"
"$audio_tool" noise "$WORK/silence.wav" 48000 0.2 -1000 >/dev/null
render_sets=()
for s in "${sets[@]}"; do render_sets+=(--set "$s"); done
env -u DISPLAY "$render" --plugin "$bundle" --in "$WORK/silence.wav" "${render_sets[@]}" \
  --editor-png "$WORK/expected.png" >"$WORK/render.log" 2>&1 || { cat "$WORK/render.log"; fail "render failed"; }

echo "--- 3./4. Ardour under Xvfb"
# Ardour rewrites its configuration on exit; it gets a fresh one for the GUI run.
touch "$XDG_CONFIG_HOME/ardour7/.a7"
cat >"$XDG_CONFIG_HOME/ardour7/config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="discover-plugins-on-start" value="0"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="Silence"
               output-device="Silence" sample-rate="48000" buffer-size="1024" n-periods="2" input-latency="0"
               output-latency="0" input-channels="0" output-channels="0" active="1" use-buffered-io="0"
               midi-option="None" lru="1"/>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
XML
export ZARVIKVELTARO_WINDOW_ID_FILE="$WORK/window-id"
export ZV_EDITOR_WORK="$WORK" ZV_EDITOR_SESSION="$session_file"
timeout 240 xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash "$here/editor_gui.sh" \
  >"$WORK/gui.log" 2>&1 || { cat "$WORK/gui.log"; fail "the GUI run failed"; }
cat "$WORK/gui.log"

echo "--- 5. saved session"
timeout 120 "$ARDOUR_LUA" "$here/editor_session.lua" phase=read dir="$WORK/session" plugin=ZarvikVeltaro \
  show="Input Gain" show="Output Gain" show="High Shelf Gain" show="Low Shelf Gain" >"$WORK/read.log" 2>&1 ||
  { cat "$WORK/read.log"; fail "reading the saved session failed"; }
saved() { awk -v t="$1" '$1 == "ZV" && $2 == "VALUE" { n = $0; sub(/^ZV VALUE /, "", n); sub(/ = .*$/, "", n); if (n == t) print $NF }' "$WORK/read.log"; }
input=$(saved "Input Gain") output=$(saved "Output Gain") high=$(saved "High Shelf Gain") low=$(saved "Low Shelf Gain")
echo "saved: input gain $input dB (drag), output gain $output dB (Shift-drag)," \
  "high shelf gain $high dB (2 wheel notches), low shelf gain $low dB (2 Shift wheel notches)"
# A 40-pixel drag on a 48-pixel knob of gearing 4 sweeps 40/192 of the 60 dB
# range: 12.5 dB; with Shift 1.25 dB. A wheel notch moves 1/100 of the range,
# 0.3 dB of the shelf's 30 dB; with Shift 0.03 dB.
near() { awk -v v="$1" -v want="$2" -v tol="$3" 'BEGIN { d = v - want; exit !(v != "" && d <= tol && d >= -tol) }'; }
near "$input" 12.5 0.05 || fail "the drag on the input gain knob did not reach the saved session as 12.5 dB"
near "$output" 1.25 0.005 || fail "the Shift-drag on the output gain knob did not move it one tenth as far (1.25 dB)"
near "$high" 0.6 0.001 || fail "two wheel notches on the high shelf gain knob did not give 0.6 dB"
near "$low" 0.06 0.001 || fail "two Shift wheel notches on the low shelf gain knob did not give 0.06 dB"
echo "PASS: Ardour showed the editor exactly, took plain and Shift gestures, saved them and quit normally"
