#!/usr/bin/env bash
# The GUI half of editor_check.sh, run inside xvfb-run: openbox, Ardour with the
# session, the editor's window captured and compared, plain and Shift drags
# and wheel turns on four knobs, save, quit. Reads ZV_EDITOR_WORK, ZV_EDITOR_SESSION and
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
# Drags a knob whose centre is at ($1, $2) in the editor 40 pixels up.
drag_up() {
  xdotool mousemove $((x + $1)) $((y + $2)) mousedown 1 mousemove $((x + $1)) $((y + $2 - 10)) \
    mousemove $((x + $1)) $((y + $2 - 30)) mousemove $((x + $1)) $((y + $2 - 40)) mouseup 1
}
# Turns the wheel two notches away from the user over ($1, $2) in the editor.
wheel_up() {
  xdotool mousemove $((x + $1)) $((y + $2)) click 4 click 4
}
# The same gestures, plain and with Shift held (fine adjustment: one tenth as
# far), on knobs of equal range: input gain (54, 109) and output gain (54, 291),
# high shelf gain (375, 96) and low shelf gain (220, 442).
drag_up 54 109
sleep 0.5
xdotool keydown shift
drag_up 54 291
xdotool keyup shift
sleep 0.5
wheel_up 375 96
sleep 0.5
xdotool keydown shift
wheel_up 220 442
xdotool keyup shift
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
