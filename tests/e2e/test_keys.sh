#!/usr/bin/env bash
# Keys and hints on the real program: F1 opens the help window, Help > About opens and Esc
# closes it, a tooltip appears over the circle, Tab reaches a jumper picture whose cap Space
# moves (ticking its box), and Ctrl+Q ends the program with status 0.
source "$(dirname "$0")/lib.sh"
start_desktop
start_at_first_popup

xdotool windowactivate --sync "$id" 2>/dev/null || true
tap F1
help=$(wait_window "Instructions for Settings utility" 5) || fail "F1 did not open the help window"
pass "F1 opens the help window"
escape_in "$help"
wait_gone "Instructions for Settings utility" 5 || fail "Esc did not close the help window"
pass "Esc closes the help window"

menu_key "$id" h a
about=$(wait_window "About Settings" 5) || fail "Help > About opened nothing"
sleep 0.3
shot "$WORK/about.png"; cp "$WORK/about.png" /tmp/e2e-about.png 2>/dev/null || true
escape_in "$about"
wait_gone "About Settings" 5 || fail "Esc did not close the About window"
pass "Help > About opens \"About Settings\" and Esc closes it"

# A viewable window of the tooltip type, as "X Y" of its top-left corner.
tooltip_at() {
  local w
  for w in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || continue
    xwininfo -id "$w" | grep -q IsViewable || continue
    xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}END{print x, y}'
    return 0
  done
  return 1
}

read -r left top <<<"$(photo_origin "$id")"
cx=$((left + 533 + 23))
cy=$((top + 63 + 20))
for step in 60 40 20 10 0; do xdotool mousemove $((cx - step)) "$cy"; sleep 0.05; done
tip=""
for _ in $(seq 50); do tip=$(tooltip_at) && break; sleep 0.1; done
[ -n "$tip" ] || fail "no tooltip appeared over the circle"
read -r tx ty <<<"$tip"
[ $((tx - cx)) -ge -40 ] && [ $((tx - cx)) -le 80 ] && [ $((ty - cy)) -ge -40 ] && [ $((ty - cy)) -le 80 ] \
  || fail "the tooltip opened at $tx,$ty, far from the circle at $cx,$cy"
shot "$WORK/tooltip.png"; cp "$WORK/tooltip.png" /tmp/e2e-tooltip.png 2>/dev/null || true
pass "a tooltip appears over the circle"
xdotool mousemove $((left + 100)) $((top + 380)); sleep 0.5

# The pinned popup: its panel lies at the client's top-left; IEN1 at (208, 24), 43 x 18, and
# the box "Group 1" at (104, 40).
popup=$(wait_window "Interrupt Enable" 2) || fail "the pinned popup went away"
xdotool windowactivate --sync "$popup" 2>/dev/null || true
read -r px py pw ph <<<"$(geometry "$popup")"
crop() { convert "$WORK/p.png" -crop "$1" +repage "$2"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" -gt "$3" ]; }
shot "$WORK/p.png"
crop "51x26+$((px + 204))+$((py + 20))" "$WORK/jumper0.png"
crop "16x17+$((px + 104))+$((py + 40))" "$WORK/box0.png"
focused=0
for _ in $(seq 8); do
  tap Tab; sleep 0.2
  shot "$WORK/p.png"
  crop "51x26+$((px + 204))+$((py + 20))" "$WORK/jumper.png"
  if differs "$WORK/jumper.png" "$WORK/jumper0.png" 10; then focused=1; break; fi
done
[ "$focused" = 1 ] || fail "Tab never put the focus frame on the jumper IEN1"
pass "Tab reaches the jumper IEN1 and shows the focus frame"
cp "$WORK/p.png" /tmp/e2e-jumper-focus.png 2>/dev/null || true
tap space; sleep 0.3
shot "$WORK/p.png"; cp "$WORK/p.png" /tmp/e2e-jumper-space.png 2>/dev/null || true
python3 "$E2E_DIR/cap_at_left.py" "$WORK/p.png" $((px + 208)) $((py + 24)) || fail "Space did not move IEN1's cap to the left"
crop "16x17+$((px + 104))+$((py + 40))" "$WORK/box.png"
differs "$WORK/box.png" "$WORK/box0.png" 5 || fail "Space on IEN1 did not tick \"Group 1\""
pass "Space moves IEN1's cap and ticks \"Group 1\""

tap ctrl+q
status=0; wait_exit "$SETTINGS_PID" 10 || status=$?
[ "$status" -eq 0 ] || fail "Ctrl+Q ended the program with status $status"
pass "Ctrl+Q in a popup ends the program with status 0"
