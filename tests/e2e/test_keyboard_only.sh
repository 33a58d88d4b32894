#!/usr/bin/env bash
# Everything from the keyboard, the pointer parked outside every window: Tab reaches the
# circle, which shows its focus glyph; Space pins its popup, whose first control has the focus;
# Space and Tab set every jumper, through its box and through its own picture; Esc closes the
# popup and the focus is back on the circle; Ctrl+Q ends the program.
source "$(dirname "$0")/lib.sh"
start_desktop
xdotool mousemove 1270 1015
start_at_first_popup
escape_in "$popup"
wait_gone "Interrupt Enable" 5 || fail "Esc did not close the first popup"

xdotool windowactivate --sync "$id" 2>/dev/null || true
read -r left top <<<"$(photo_origin "$id")"
# The circle IENHighlight: 46 x 41 at (533, 63) of the photograph.
circle() { convert "$WORK/s.png" -crop "46x41+$((left + 533))+$((top + 63))" +repage "$1"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" -gt "$3" ]; }
# The main window has the focus back on its one circle, which Tab keeps reaching. Its focus
# glyph is what changes when the focus goes into the menu bar and comes back.
tap Tab; sleep 0.3
shot "$WORK/s.png"; circle "$WORK/circle-focused.png"
tap alt+f; sleep 0.5
shot "$WORK/s.png"; circle "$WORK/circle-menu.png"
tap Escape; tap Escape; tap Escape; sleep 0.3
shot "$WORK/s.png"; circle "$WORK/circle.png"
differs "$WORK/circle-focused.png" "$WORK/circle-menu.png" 50 \
  || fail "the circle looks the same with the focus on it and in the menu bar"
differs "$WORK/circle.png" "$WORK/circle-focused.png" 50 \
  && fail "the focus did not come back to the circle from the menu bar"
pass "Tab keeps the focus on the circle, which shows its focus glyph"

tap space
popup=$(wait_window "Interrupt Enable" 5) || fail "Space on the circle opened no popup"
sleep 0.5
read -r px py _ _ <<<"$(geometry "$popup")"
# In the popup's panel: IEN1 at (208, 24) and IEN0 at (208, 43), 43 x 18; "Group 0" at (8, 40)
# and "Group 1" at (104, 40), their boxes 16 pixels wide.
cap_at_en() {
  python3 "$E2E_DIR/cap_at_left.py" "$WORK/s.png" $((px + 208)) $((py + $1))
}
# A ticked box has the dark strokes of its check mark inside; its frame, whatever the focus
# does to it, lies outside the part looked at.
ticked() {
  python3 "$E2E_DIR/box_ticked.py" "$WORK/s.png" $((px + $1)) $((py + 40))
}
# state IEN1 IEN0 BOX0 BOX1: EN or DIS for each jumper, on or off for each box.
expect() {
  sleep 0.4; shot "$WORK/s.png"
  local want got
  for j in "24 $1 IEN1" "43 $2 IEN0"; do
    read -r row want name <<<"$j"
    if cap_at_en "$row"; then got=EN; else got=DIS; fi
    [ "$got" = "$want" ] || fail "$5: $name shows $got, not $want"
  done
  if ticked 8; then got=on; else got=off; fi
  [ "$got" = "$3" ] || fail "$5: Group 0 is $got, not $3"
  if ticked 104; then got=on; else got=off; fi
  [ "$got" = "$4" ] || fail "$5: Group 1 is $got, not $4"
  pass "$5"
}
expect DIS DIS off off "Space on the circle opens its popup with both jumpers at DIS"
tap space
expect DIS EN on off "Space on Group 0, which has the focus, moves IEN0 to EN"
tap Tab; tap space
expect EN EN on on "Tab and Space on Group 1 move IEN1 to EN"
tap Tab; tap space
expect DIS EN on off "Tab and Space on the picture IEN1 move it back to DIS and clear Group 1"
tap Tab; tap space
expect DIS DIS off off "Tab and Space on the picture IEN0 move it back to DIS and clear Group 0"

tap Escape
wait_gone "Interrupt Enable" 5 || fail "Esc did not close the popup"
sleep 0.3; shot "$WORK/s.png"; circle "$WORK/circle.png"
differs "$WORK/circle.png" "$WORK/circle-focused.png" 50 \
  && fail "after Esc the circle no longer shows its focus glyph"
pass "Esc closes the popup and the focus is back on the circle"

tap ctrl+q
status=0; wait_exit "$SETTINGS_PID" 10 || status=$?
[ "$status" -eq 0 ] || fail "Ctrl+Q ended the program with status $status"
pass "Ctrl+Q ends the program with status 0"
