#!/usr/bin/env bash
# Pointing at the circle, moving into and out of its popup, pinning it by a click and from the
# menu, and the popup's Done button, on the real program.
source "$(dirname "$0")/lib.sh"
start_desktop
start_at_first_popup
pass "Esc on the help window opens the circle's popup"
read -r px py pw ph <<<"$(geometry "$popup")"
xdotool mousemove $((px + pw - 30)) $((py + ph - 25)) click 1   # Done
wait_gone "Interrupt Enable" 5 || fail "Done did not close the popup"
pass "Done closes the popup"

read -r left top <<<"$(photo_origin "$id")"
cx=$((left + 533 + 23))
cy=$((top + 63 + 20))
away_x=$((left + 100))
away_y=$((top + 380))

xdotool mousemove "$away_x" "$away_y"; sleep 0.3
xdotool mousemove "$cx" "$cy"
popup=$(wait_window "Interrupt Enable" 5) || fail "pointing at the circle opened no popup"
pass "pointing at the circle opens \"Interrupt Enable\""
shot "$WORK/popup.png"
cp "$WORK/popup.png" /tmp/e2e-popup.png 2>/dev/null || true

read -r px py pw ph <<<"$(geometry "$popup")"
# Into the popup along a path, as a hand would move.
xdotool mousemove $((px + pw / 2)) $((py + 10)); sleep 0.2
xdotool mousemove $((px + pw / 2)) $((py + ph / 3)); sleep 0.8
window_visible "Interrupt Enable" || fail "the popup closed when the pointer moved into it"
pass "the popup stays while the pointer is inside it"
xdotool mousemove "$away_x" "$away_y"
wait_gone "Interrupt Enable" 5 || fail "the popup stayed after the pointer left it"
pass "leaving the popup closes it"

xdotool mousemove "$cx" "$cy"
wait_window "Interrupt Enable" 5 >/dev/null || fail "pointing again opened no popup"
xdotool mousemove "$away_x" "$away_y"
wait_gone "Interrupt Enable" 5 || fail "leaving the circle elsewhere did not close the popup"
pass "leaving the circle anywhere else closes the popup"

xdotool mousemove "$cx" "$cy"
wait_window "Interrupt Enable" 5 >/dev/null || fail "no popup before the click"
xdotool click 1
sleep 0.3
xdotool mousemove "$away_x" "$away_y"; sleep 1
window_visible "Interrupt Enable" || fail "a clicked circle's popup closed when the pointer left"
pass "clicking the circle pins its popup"
popup=$(wait_window "Interrupt Enable" 2)
read -r px py pw ph <<<"$(geometry "$popup")"
xdotool mousemove $((px + pw - 30)) $((py + ph - 25)) click 1
wait_gone "Interrupt Enable" 5 || fail "Done did not close the pinned popup"

menu_key "$id" s i
wait_window "Interrupt Enable" 5 >/dev/null || fail "Settings > Interrupt Enable by keyboard opened no popup"
xdotool mousemove "$away_x" "$away_y"; sleep 0.8
window_visible "Interrupt Enable" || fail "the popup opened from the menu is not pinned"
pass "the menu entry opens and pins the popup"
menu_key "$id" s i
wait_gone "Interrupt Enable" 5 || fail "choosing the ticked entry again did not close the popup"
pass "choosing the ticked entry closes the popup"
