#!/usr/bin/env bash
# The program on a real desktop: the main window moved and un-maximised, the circle's popup where
# the form data puts it, a hand's pointer path into it, and the popup belonging to the main
# window when that is minimised.
source "$(dirname "$0")/lib.sh"
start_desktop
start_settings
id=$(wait_window "Setup" 15) || fail "no window titled Setup"
help=$(wait_window "Instructions for Settings utility" 5) || fail "the help window did not open"
[ "$(transient_for "$help")" = "$id" ] || fail "the help window is not owned by the main window"
pass "the help window belongs to the main window (WM_TRANSIENT_FOR)"
wmctrl -i -c "$help"
wait_gone "Instructions for Settings utility" 5 || fail "the help window's close box did not close it"
wmctrl -i -r "$id" -b remove,maximized_vert,maximized_horz
sleep 0.5
# Restored, the window fills the work area (Align = alClient); make it the size the form data
# stores, so that it can be moved around the desktop below.
xdotool windowsize "$id" 823 618
sleep 0.5

# Where the form data puts the panel, relative to the photograph's top-left corner: the panel's
# design place (200, 248) less the board's (166, 122).
PANEL_DX=34
PANEL_DY=126
POPUP="Interrupt Enable"

# Frame top-left corner of a window: X Y.
frame_origin() {
  local x y w h fl fr ft fb
  read -r x y w h <<<"$(geometry "$1")"
  read -r fl fr ft fb <<<"$(frame_extents "$1")"
  echo $((x - fl)) $((y - ft))
}

# Main window's frame place | a place on the desktop outside it
for case in "40 30|1200 1000" "420 330|60 980"; do
  read -r wx wy <<<"${case%%|*}"
  read -r dx dy <<<"${case##*|}"
  xdotool windowmove "$id" "$wx" "$wy"
  sleep 0.8
  read -r left top <<<"$(photo_origin "$id")"
  cx=$((left + 533 + 23)); cy=$((top + 63 + 20))
  xdotool mousemove "$dx" "$dy"; sleep 0.3
  glide $((left + 100)) $((top + 380)) 10
  glide "$cx" "$cy" 10
  popup=$(wait_window "$POPUP" 5) || fail "window at ($wx, $wy): pointing at the circle opened no popup"
  read -r px py <<<"$(frame_origin "$popup")"
  [ "$px" -eq $((left + PANEL_DX)) ] && [ "$py" -eq $((top + PANEL_DY)) ] \
    || fail "window at ($wx, $wy): popup at ($px, $py), expected ($((left + PANEL_DX)), $((top + PANEL_DY)))"
  pass "window at ($wx, $wy): the popup opens at the panel's design place beside the photograph"

  read -r gx gy gw gh <<<"$(geometry "$popup")"
  glide $((gx + gw / 2)) $((gy + gh / 2)) 20
  sleep 1
  window_visible "$POPUP" || fail "window at ($wx, $wy): the popup closed on the pointer's way into it"
  pass "window at ($wx, $wy): a pointer moved in 20 steps from the circle into the popup keeps it open"
  glide "$dx" "$dy" 20
  wait_gone "$POPUP" 5 || fail "window at ($wx, $wy): the popup stayed after the pointer left it for the desktop"
  pass "window at ($wx, $wy): leaving the popup for the desktop closes it"
done

# Pinned by a click, the popup is the main window's and goes and comes back with it.
glide "$cx" "$cy" 10
wait_window "$POPUP" 5 >/dev/null || fail "no popup before the click"
xdotool click 1
sleep 0.3
glide "$dx" "$dy" 10
sleep 0.8
popup=$(wait_window "$POPUP" 2) || fail "the clicked circle's popup did not stay"
[ "$(transient_for "$popup")" = "$id" ] || fail "the popup's WM_TRANSIENT_FOR is not the main window"
pass "the pinned popup belongs to the main window (WM_TRANSIENT_FOR)"
xdotool windowminimize "$id"
for _ in $(seq 30); do map_state "$popup" | grep -q IsUnMapped && break; sleep 0.1; done
map_state "$popup" | grep -q IsUnMapped || fail "the popup stayed on screen while the main window was minimised"
pass "the popup is unmapped while the main window is minimised"
xdotool windowactivate "$id"
for _ in $(seq 30); do map_state "$popup" | grep -q IsViewable && break; sleep 0.1; done
map_state "$popup" | grep -q IsViewable || fail "the popup did not come back with the main window"
pass "the popup comes back with the main window"

# Minimised by itself, the popup takes its main window along (they are one group); the main
# window brings it back in its normal state, still pinned, and its menu entry still works.
xdotool windowminimize "$popup"
sleep 1
xdotool windowactivate "$id"
for _ in $(seq 30); do map_state "$popup" | grep -q IsViewable && break; sleep 0.1; done
if ! map_state "$popup" | grep -q IsViewable; then
  menu_key "$id" s i
  sleep 0.5
fi
map_state "$popup" | grep -q IsViewable || fail "the minimised popup did not come back"
xprop -id "$popup" WM_STATE | grep -q "window state: Normal" || fail "the popup came back, but not normal"
pass "a minimised popup comes back normal"
menu_key "$id" s i
wait_gone "$POPUP" 5 || fail "its ticked menu entry did not close the popup"
menu_key "$id" s i
popup=$(wait_window "$POPUP" 5) || fail "its menu entry did not open the popup again"
xprop -id "$popup" WM_STATE | grep -q "window state: Normal" || fail "the popup opened from its entry is not normal"
pass "its menu entry closes the popup and opens it again, normal"

# Esc closes the popup wherever the focus is in it: here in the status memo.
read -r gx gy gw gh <<<"$(geometry "$popup")"
glide $((gx + gw / 2)) $((gy + gh - 60)) 10
xdotool click 1
sleep 0.3
xdotool key Escape
wait_gone "$POPUP" 5 || fail "Esc in the popup's memo did not close the popup"
pass "Esc closes the popup from its memo"
