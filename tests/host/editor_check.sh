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
#   4. xdotool drags the input gain knob up, saves with Ctrl+S and quits with
#      Ctrl+Q; Ardour must exit normally (no crash);
#   5. ardour7-lua loads the saved session: the input gain must have moved.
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
sets=("Readouts=1" "EQ1 Gain=-7.5" "EQ2 Q=0" "High Pass on/off=1")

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
  show="Input Gain" >"$WORK/read.log" 2>&1 || { cat "$WORK/read.log"; fail "reading the saved session failed"; }
gain=$(awk '/^ZV VALUE Input Gain/ {print $6}' "$WORK/read.log")
echo "input gain in the saved session: $gain dB"
awk -v g="$gain" 'BEGIN { exit !(g + 0 > 1) }' || fail "the drag on the input gain knob did not reach the saved session"
echo "PASS: Ardour showed the editor exactly, took the drag, saved it and quit normally"
