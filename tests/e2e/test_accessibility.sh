#!/usr/bin/env bash
# A screen reader's user does what a sighted one does, through the keyboard and the
# accessibility bus (AT-SPI) alone: each task below is done as Orca's user would do it, and
# passes when the bus carries what Orca speaks from (a focus event, a window that activates,
# a state or value that changes), and the tree reads right afterwards.
if [ -z "${SETTINGS_E2E_BUS:-}" ]; then
  SETTINGS_E2E_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
ATSPI="/usr/bin/python3 $E2E_DIR/atspi.py"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || fail "python3-pyatspi is not installed (tools/setup --tests installs it)"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is not installed (tools/setup --tests installs it)"
start_desktop
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
PIDS+=($!)
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_at_first_popup
sleep 0.5

tree() { $ATSPI tree >"$WORK/tree.txt" || fail "cannot read the accessibility tree"; }
# Field $3 (1-based) of the first object with this role and name.
field_of() { awk -F'|' -v r="$1" -v n="$2" -v f="$3" '$1 == r && $2 == n {print $f; exit}' "$WORK/tree.txt"; }
has_state() { [[ ",$(field_of "$1" "$2" 4)," == *",$3,"* ]]; }

# task WHAT EXPECTED... -- COMMAND...: runs COMMAND (keys, or an action through the bus) and
# fails unless every EXPECTED (an extended regular expression) matches a line of what was heard.
task() {
  local what=$1 expected=() e
  shift
  while [ "$1" != -- ]; do expected+=("$1"); shift; done
  shift
  $ATSPI events 1.5 "$@" >"$WORK/heard.txt" || fail "$what: cannot listen on the bus"
  for e in "${expected[@]}"; do
    grep -qE -- "$e" "$WORK/heard.txt" \
      || { sed 's/^/  heard: /' "$WORK/heard.txt" >&2; fail "$what: nothing heard like '$e'"; }
  done
  pass "$what"
}
# The objects that took the focus, in order, from what was heard.
focus_trail() { sed -n 's/^focus:|[^|]*|\([^|]*\)|.*/\1/p' "$WORK/heard.txt" | paste -sd, -; }

tree
has_state "push button" "Interrupt Enable" checked || fail "the circle does not show its popup as pinned"
for j in IEN1 IEN0; do
  [ "$(field_of "push button" "$j" 3)" = "DIS: cap on the right and middle pins. A three-pin jumper." ] \
    || fail "the jumper $j does not say its cap is at DIS: '$(field_of "push button" "$j" 3)'"
  [ "$(field_of "push button" "$j" 6)" = 2 ] || fail "the jumper $j has no value for its cap's place"
done
for box in "Group 0" "Group 1"; do
  [ "$(field_of "check box" "$box" 7)" = "Enable C3 IRQ on" ] \
    || fail "\"$box\" is not labelled by the caption that heads it"
done
pass "jumpers tell their cap's place in the panel's words; check boxes are labelled by their heading"
has_state "menu item" "Interrupt Enable" checked || fail "the pinned popup's menu entry is not ticked"
[ "$(field_of "menu item" Exit 8)" = Ctrl+Q ] || fail "File > Exit does not tell its key Ctrl+Q"
[ "$(field_of "menu item" "How to use this program" 8)" = F1 ] || fail "Help > How to use does not tell its key F1"
pass "menu entries tell their tick and their keys"

task "Esc closes the popup and the focus goes back to its circle" \
  '^window:deactivate\|dialog\|Interrupt Enable\|' '^focus:\|push button\|Interrupt Enable\|' \
  -- xdotool key Escape
task "Alt+S opens Settings and the focus names the entry Interrupt Enable" \
  '^focus:\|menu item\|Interrupt Enable\|' -- xdotool key alt+s
task "Enter on the entry opens a dialog with the focus on its first check box" \
  '^window:activate\|dialog\|Interrupt Enable\|' '^focus:\|check box\|Group 0\|' \
  -- xdotool key Return
task "The Toggle action ticks Group 0 and moves IEN0's cap, once each" \
  '^object:state-changed:checked\|check box\|Group 0\|1$' \
  '^object:property-change:accessible-value\|push button\|IEN0\|' \
  -- $ATSPI do "check box" "Group 0" Toggle
[ "$(grep -c '^object:state-changed:checked|check box|Group 0|' "$WORK/heard.txt")" = 1 ] \
  || fail "the Toggle action changed Group 0 more than once"
tree
[ "$(field_of "push button" IEN0 3)" = "EN: cap on the left and middle pins. A three-pin jumper." ] \
  || fail "IEN0 does not read EN after the toggle: '$(field_of "push button" IEN0 3)'"
[ "$(field_of "push button" IEN0 6)" = 1 ] || fail "IEN0's value did not follow its cap"
has_state "check box" "Group 0" checked || fail "Group 0 is not ticked"
pass "IEN0 reads EN, and Group 0 is ticked"
task "The keyboard's Space on Group 0 moves IEN0's cap back" \
  '^object:state-changed:checked\|check box\|Group 0\|0$' \
  '^object:property-change:accessible-description\|push button\|IEN0\|' -- xdotool key space
task "Tab walks the popup in reading order" '^focus:\|push button\|Next\|' \
  -- xdotool key Tab sleep 0.1 key Tab sleep 0.1 key Tab sleep 0.1 key Tab sleep 0.1 key Tab \
  sleep 0.1 key Tab
[ "$(focus_trail)" = "Group 1,IEN1,IEN0,,Previous,Next" ] \
  || fail "Tab went $(focus_trail), not Group 1, IEN1, IEN0, the explanation, Previous, Next"
# The built-in card's Settings menu has one entry: Next walks back to the same popup, which stays
# on the screen (it is not closed and opened again), so no window is announced anew.
task "Space on Next walks on, and the focus stays on Next" \
  '^focus:\|push button\|Next\|' -- xdotool key space
tree
has_state "push button" Next focused || fail "Next lost the focus after walking on"
task "Esc again, and Space on the focused circle pins its popup" \
  '^window:activate\|dialog\|Interrupt Enable\|' \
  '^object:state-changed:checked\|push button\|Interrupt Enable\|1$' \
  -- xdotool key Escape sleep 0.5 key space
task "Esc closes it; F1 opens the instructions" \
  '^window:activate\|dialog\|Instructions for Settings utility\|' \
  -- xdotool key Escape sleep 0.5 key F1
# A popup shown again keeps the control that had the focus when it closed.
task "Esc in the instructions presses Start, which opens the first circle's popup again" \
  '^window:activate\|dialog\|Interrupt Enable\|' '^focus:\|push button\|Next\|' \
  -- xdotool key Escape
task "Esc closes it; Help > Technical Support opens a dialog" \
  '^window:activate\|dialog\|Technical Support\|' '^focus:\|push button\|Close\|' \
  -- xdotool key Escape sleep 0.5 key alt+h sleep 0.3 key t
task "Esc closes it; Help > About opens a dialog" '^window:activate\|dialog\|About Settings\|' \
  -- xdotool key Escape sleep 0.5 key alt+h sleep 0.3 key a

tree
for window in "frame|Setup" "dialog|Interrupt Enable" "dialog|Instructions for Settings utility" \
  "dialog|Technical Support" "dialog|About Settings"; do
  grep -q "^$window|" "$WORK/tree.txt" || fail "no window $window"
done
pass "the main window is a frame, every other window a dialog"
about=$(awk -F'|' '$5 == "About Settings" && $1 == "label" {print $2}' "$WORK/tree.txt" | paste -sd';' -)
for line in "Settings" "Version $("$SETTINGS" --version | sed -n '1s/^Settings //p')" \
  "Free software under the MIT licence."; do
  [[ ";$about;" == *";$line;"* ]] || fail "About does not read '$line' (it reads: $about)"
done
pass "About's text is readable, in order: $about"

task "Esc closes About; Alt+F names File > Exit in a focus event" '^focus:\|menu item\|Exit\|' \
  -- xdotool key Escape sleep 0.5 key alt+f
xdotool key Return
status=0; wait_exit "$SETTINGS_PID" 10 || status=$?
[ "$status" -eq 0 ] || fail "File > Exit ended the program with status $status"
pass "File > Exit ends the program"

# The calibration cycle of the example card rewrites its memo ten times a second: a screen
# reader hears of the lines whose text changed, each where it is, and of nothing once the
# readings have settled.
"$SETTINGS" --card "$ROOT/examples/analog-card" >"$WORK/card.log" 2>&1 &
SETTINGS_PID=$!
PIDS+=($SETTINGS_PID)
wait_window "Setup" 15 >/dev/null || fail "the example card shows no main window"
sleep 1
$ATSPI do "push button" "Calibrate the inputs" Pin || fail "cannot pin the calibration circle"
wait_window "Calibrate the inputs" 5 >/dev/null || fail "the calibration circle opened no window"
task "Start runs the calibration, and the memo's lines change one by one" \
  '^object:text-changed:insert\|text\|\|(55|110|165)$' \
  -- $ATSPI do "push button" Start Press "Calibrate the inputs"
sleep 4
$ATSPI events 2 true >"$WORK/heard.txt" || fail "cannot listen on the bus"
tree
awk -F'|' '$1 == "push button" && $5 == "Calibrate the inputs" {print $2}' "$WORK/tree.txt" \
  | grep -qx Stop || fail "the calibration is no longer running"
if grep -q '^object:text-changed' "$WORK/heard.txt"; then
  fail "the settled calibration still changes its memo: $(grep -c '^object:text-changed' "$WORK/heard.txt") text events in 2 seconds"
fi
pass "once the readings have settled, the running calibration changes nothing that is heard"
