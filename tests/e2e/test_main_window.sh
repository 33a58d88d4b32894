#!/usr/bin/env bash
# The main window opens maximised with the photograph centred, and File > Exit ends it.
source "$(dirname "$0")/lib.sh"
start_desktop
start_settings
id=$(wait_window "Setup" 15) || fail "no window titled Setup"
pass "window Setup is shown"

for _ in $(seq 30); do
  xprop -id "$id" _NET_WM_STATE | grep -q "_NET_WM_STATE_MAXIMIZED_HORZ" && break
  sleep 0.1
done
xprop -id "$id" _NET_WM_STATE | grep -q "_NET_WM_STATE_MAXIMIZED_VERT" || fail "Setup is not maximised"
pass "Setup is maximised"

# Let the help window open (it is stay-on-top) and close it by its close box, out of the way of
# the check (minimising it would take its main window along).
sleep 1.5
if help=$(wait_window "Instructions for Settings utility" 3); then
  wmctrl -i -c "$help"
  wait_gone "Instructions for Settings utility" 5 || fail "the help window's close box did not close it"
fi
read -r left top <<<"$(photo_origin "$id")"
shot "$WORK/main.png"
python3 "$E2E_DIR/pixels.py" "$WORK/main.png" "$ROOT/resources/board.jpg" "$left" "$top" \
  || { cp "$WORK/main.png" /tmp/e2e-main-window.png; fail "photograph is not where centring puts it (see /tmp/e2e-main-window.png)"; }
pass "photograph lies at ($left, $top) as the centring rule says"

# Resized, the window repaints and the board centres itself again.
wmctrl -i -r "$id" -b remove,maximized_vert,maximized_horz
sleep 0.5
xdotool windowsize "$id" 1000 760
sleep 1
read -r left2 top2 <<<"$(photo_origin "$id")"
shot "$WORK/resized.png"
python3 "$E2E_DIR/pixels.py" "$WORK/resized.png" "$ROOT/resources/board.jpg" "$left2" "$top2" \
  || { cp "$WORK/resized.png" /tmp/e2e-resized.png; fail "after resizing, the photograph is not centred (see /tmp/e2e-resized.png)"; }
pass "after resizing, the photograph lies at ($left2, $top2), centred again"

menu_key "$id" f e
status=0
wait_exit "$SETTINGS_PID" 10 || status=$?
[ "$status" -eq 0 ] || fail "Settings ended with status $status after File > Exit"
pass "File > Exit ends the program with status 0"
