#!/usr/bin/env bash
# What a screen reader finds on the accessibility bus (AT-SPI): the circle and the jumper
# pictures with their names, states and actions, and what running those actions does.
if [ -z "${SETTINGS_E2E_BUS:-}" ]; then
  SETTINGS_E2E_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
ATSPI="/usr/bin/python3 $E2E_DIR/atspi.py"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || fail "python3-pyatspi is not installed (tools/setup installs it)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is not installed (tools/setup installs it)"
start_desktop
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
PIDS+=($!)
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_at_first_popup
sleep 0.5

tree() { $ATSPI tree >"$WORK/tree.txt" || fail "cannot read the accessibility tree"; }
# The states of the first object with this role and name.
states_of() { awk -F'|' -v r="$1" -v n="$2" '$1 == r && $2 == n {print $4; exit}' "$WORK/tree.txt"; }
has_state() { [[ ",$(states_of "$1" "$2")," == *",$3,"* ]]; }

tree
grep -q '^frame|Setup|' "$WORK/tree.txt" || fail "the main window is not a frame named Setup"
grep -q '^push button|Interrupt Enable|Yellow circle' "$WORK/tree.txt" || fail "no button for the circle"
has_state "push button" "Interrupt Enable" expanded || fail "the circle does not show its popup as open"
has_state "push button" "Interrupt Enable" checked || fail "the circle does not show its popup as pinned"
for j in IEN1 IEN0; do
  grep -q "^push button|$j|Three-pin jumper. Cap on the right and middle pins." "$WORK/tree.txt" \
    || fail "no jumper $j with its cap on the right"
  has_state "push button" "$j" focusable || fail "the jumper $j cannot take the focus"
done
pass "the circle and both jumpers are on the accessibility bus with their names and states"

$ATSPI do "push button" "Done" press || fail "cannot press Done"
wait_gone "Interrupt Enable" 5 || fail "Done pressed through the bus did not close the popup"
sleep 0.3; tree
has_state "push button" "Interrupt Enable" collapsed || fail "the closed popup is not shown as closed"
has_state "push button" "Interrupt Enable" checked && fail "the closed popup still shows as pinned"
$ATSPI do "push button" "Interrupt Enable" Pin || fail "cannot run the circle's Pin action"
wait_window "Interrupt Enable" 5 >/dev/null || fail "Pin opened no popup"
sleep 0.3; tree
has_state "push button" "Interrupt Enable" checked || fail "Pin did not mark the circle as pinned"
xdotool mousemove 5 600; sleep 0.8
window_visible "Interrupt Enable" || fail "the popup opened by Pin is not pinned"
pass "the circle's Pin action opens and pins its popup"

$ATSPI do "push button" "IEN0" "Move cap" || fail "cannot run the jumper's action"
sleep 0.5; tree
grep -q "^push button|IEN0|Three-pin jumper. Cap on the left and middle pins." "$WORK/tree.txt" \
  || fail "Move cap did not move IEN0's cap to the left"
has_state "check box" "Group 0" checked || fail "Move cap on IEN0 did not tick Group 0"
pass "the jumper's Move cap action moves its cap and ticks its box"
