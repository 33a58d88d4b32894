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

# Let the help window open (it is stay-on-top) and move it out of the way of the check.
sleep 1.5
read -r x y w h <<<"$(geometry "$id")"
read -r fl fr ft fb <<<"$(frame_extents "$id")"
outer_w=$((w + fl + fr))
outer_h=$((h + ft + fb))
if help=$(wait_window "Instructions for Settings utility" 3); then xdotool windowminimize "$help" || true; sleep 0.3; fi
shot "$WORK/main.png"
# The client area starts below the menu bar: the first row of the white background.
menu_h=$(python3 -c "
import sys; sys.path.insert(0, '$E2E_DIR')
from pixels import Picture
p = Picture('$WORK/main.png')
x, y = $x + 3, $y
for dy in range(0, 60):
    if p.at(x, y + dy) == (255, 255, 255):
        print(dy); break
else:
    print(-1)
")
[ "$menu_h" -gt 0 ] || fail "no menu bar above the white client area"
# The board centres itself on the window's outer size, in client coordinates.
left=$((x + (outer_w - 600) / 2))
top=$((y + menu_h + (outer_h - 420) / 2))
python3 "$E2E_DIR/pixels.py" "$WORK/main.png" "$ROOT/resources/board.jpg" "$left" "$top" \
  || { cp "$WORK/main.png" /tmp/e2e-main-window.png; fail "photograph is not where centring puts it (see /tmp/e2e-main-window.png)"; }
pass "photograph lies at ($left, $top) as the centring rule says"

xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key --window "$id" alt+f
sleep 0.4
xdotool key e
status=0
wait_exit "$SETTINGS_PID" 10 || status=$?
[ "$status" -eq 0 ] || fail "Settings ended with status $status after File > Exit"
pass "File > Exit ends the program with status 0"
