#!/usr/bin/env bash
# The GUI half of editor_check.sh, run inside xvfb-run: openbox, Ardour with the
# session, the editor's window captured and compared, a drag on the input gain
# knob, save, quit. Reads ZV_EDITOR_WORK, ZV_EDITOR_SESSION and
# ZARVIKVELTARO_WINDOW_ID_FILE.
set -uo pipefail
work=$ZV_EDITOR_WORK
openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
ARDOUR_TRY_AUTOSTART_ENGINE=1 ardour -n -a "$ZV_EDITOR_SESSION" >"$work/ardour.log" 2>&1 &
ardour_pid=$!
stop() {
  kill "$ardour_pid" 2>/dev/null
  kill "$openbox_pid" 2>/dev/null
}
die() {
  echo "FAIL: $*"
  import -window root "$work/screen.png" 2>/dev/null
  stop
  exit 1
}

for _ in $(seq 1 120); do
  [[ -s "$ZARVIKVELTARO_WINDOW_ID_FILE" ]] && break
  kill -0 "$ardour_pid" 2>/dev/null || die "Ardour ended before the editor opened"
  sleep 0.5
done
[[ -s "$ZARVIKVELTARO_WINDOW_ID_FILE" ]] || die "the editor's window did not open within 60 s"
window=$(cat "$ZARVIKVELTARO_WINDOW_ID_FILE")
sleep 3 # the editor's timer runs through Ardour's run loop meanwhile

import -window "$window" "$work/shown.png" || die "cannot capture window $window"
differing=$(compare -metric AE "$work/shown.png" "$work/expected.png" "$work/difference.png" 2>&1)
echo "pixels differing from the expected picture: $differing"
[[ "$differing" == 0 ]] || die "Ardour's editor window differs from the render host's picture"

x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
# The input gain knob's centre is at (54, 109) in the editor: drag it 40 pixels up.
xdotool mousemove $((x + 54)) $((y + 109)) mousedown 1 \
  mousemove $((x + 54)) $((y + 99)) mousemove $((x + 54)) $((y + 79)) mousemove $((x + 54)) $((y + 69)) mouseup 1
sleep 1
import -window "$window" "$work/after-drag.png" 2>/dev/null
xdotool key ctrl+s
sleep 2
xdotool key ctrl+q
for _ in $(seq 1 60); do
  kill -0 "$ardour_pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$ardour_pid" 2>/dev/null; then
  die "Ardour did not quit within 30 s"
fi
wait "$ardour_pid"
status=$?
kill "$openbox_pid" 2>/dev/null
echo "Ardour exit status: $status"
[[ $status == 0 ]] || { tail -20 "$work/ardour.log"; exit 1; }
exit 0
