#!/usr/bin/env bash
# The second example card, as a card maker builds one from data alone: it passes --check, shows
# its own help text, lists the cards of the stand-in driver library in its own words, keeps its
# three jumper/check-box pairs in step whichever side is clicked, and its popups can be
# pictured one by one with the board unobscured.
if [ -z "${SETTINGS_E2E_BUS:-}" ]; then
  SETTINGS_E2E_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
CARD="$ROOT/examples/relay-card"
ATSPI="/usr/bin/python3 $E2E_DIR/atspi.py"
FIXTURES=${TRNWDM_FIXTURES:?the stand-in driver libraries (tests/fixtures) are not named}
[ -e "$FIXTURES/dll/TRNWDM.dll" ] || fail "no stand-in driver library in $FIXTURES/dll"

"$SETTINGS" --check "$CARD" --strict >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--check --strict refuses the relay card"; }
grep -q "MainForm.form: no problems found" "$WORK/out" || { cat "$WORK/out"; fail "--check found something in the relay card"; }
pass "--check --strict accepts the relay card"

# Pictures: one named popup, the help window closed; the centre of the main window shows the
# board, where the help window would otherwise lie.
shots() {
  rm -rf "$WORK/$1"
  env -u DISPLAY "$SETTINGS" --card "$CARD" --screenshot "$WORK/$1" --screen 1366x768 "${@:2}" \
    2>"$WORK/$1.err" || { cat "$WORK/$1.err"; fail "--screenshot ${*:2} failed"; }
}
centre_shows_through() {
  local d="$WORK/$1" w h
  read -r w h <<<"$(identify -format '%w %h' "$d/MainForm.png")"
  convert "$d/MainForm.png" -crop "160x80+$((w / 2 + 40))+$((h / 2 - 20))" +repage "$d/centre.png"
  python3 "$E2E_DIR/contains.py" "$d/Screen.png" "$d/centre.png"
}
shots named --with-popup TerminalHighlight --no-help
[ -s "$WORK/named/Popup-TerminalHighlight.png" ] || fail "no Popup-TerminalHighlight.png: $(ls "$WORK/named")"
[ -e "$WORK/named/HelpForm.png" ] && fail "--no-help wrote the help window"
[ "$(ls "$WORK/named" | grep -c '^Popup-')" -eq 1 ] || fail "more than one popup pictured"
centre_shows_through named || fail "the board does not show in the middle of Screen.png"
shots helped --with-popup TerminalHighlight
[ -s "$WORK/helped/HelpForm.png" ] || fail "without --no-help there is no HelpForm.png"
centre_shows_through helped && fail "the help window does not cover the middle (the check above proves nothing)"
pass "--with-popup TerminalHighlight --no-help writes Popup-TerminalHighlight.png, the board unobscured"
status=0; env -u DISPLAY "$SETTINGS" --card "$CARD" --screenshot "$WORK/bad" --with-popup Nobody 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] || fail "--with-popup with an unknown circle ended with $status"
grep -q "there is no circle named Nobody; the circles are JumperHighlight, TerminalHighlight, RelayHighlight" "$WORK/err" \
  || fail "the unknown circle's message: $(cat "$WORK/err")"
pass "--with-popup with an unknown name exits 2 and lists the circles"

start_desktop
# The pointer rests in a corner, away from the circles: at the screen's centre it would lie on
# the relays' circle once the help window closes, and open that circle's popup.
xdotool mousemove 1270 1015
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
PIDS+=($!)
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
LD_LIBRARY_PATH="$FIXTURES/dll" TRNWDM_TEST_CARDS=3 "$SETTINGS" --card "$CARD" >"$WORK/settings.log" 2>&1 &
PIDS+=($!)
id=$(wait_window "Setup" 15) || fail "--card opened no main window"
wait_window "Tarn-4430 Cards installed" 5 >/dev/null || fail "the card list did not open"
help=$(wait_window "Instructions for Settings utility" 5) || fail "the help window did not open"
sleep 0.5
$ATSPI text >"$WORK/text.txt" || fail "cannot read the texts on the accessibility bus"
grep -qx "text|Setting up the Tarn-4430 relay card" "$WORK/text.txt" || { cat "$WORK/text.txt"; fail "the help window does not begin with the card's own first line"; }
pass "the help window shows the card's own text, its first line first"
for n in 1 2 3; do
  grep -qx "text|Tarn-4430 relay card in slot $n" "$WORK/text.txt" || { cat "$WORK/text.txt"; fail "the card list lacks slot $n"; }
done
grep -q "slot 4" "$WORK/text.txt" && fail "the card list shows more cards than the library counts"
pass "the card list shows the stand-in library's three cards in the card's own words"

escape_in "$help"
popup=$(wait_window "Option jumpers" 5) || fail "Start did not open the jumpers' popup"
read -r px py pw ph <<<"$(settled_geometry "$popup")"

tree() { $ATSPI tree >"$WORK/tree.txt" || fail "cannot read the accessibility tree"; }
ticked() { awk -F'|' -v n="$1" '$1 == "check box" && $2 == n {print $4; exit}' "$WORK/tree.txt" | grep -qw checked; }
cap() { awk -F'|' -v n="$1" '$1 == "push button" && $2 == n {print $3; exit}' "$WORK/tree.txt"; }
# Box, jumper, label of each pair, and its row in the panel.
boxes=("Watchdog opens the relays" "Relays closed at power-on" "Interrupt on every change")
jumpers=("JP1 WDOG" "JP2 PWR-ON" "JP3 IRQ")
click_box() { xdotool mousemove $((px + 20)) $((py + 18 + 30 * $1)) click 1; sleep 0.4; }
click_jumper() { xdotool mousemove $((px + 209)) $((py + 18 + 30 * $1)) click 1; sleep 0.4; }
# A loaded machine may take a while to pass a click on to the bus: the tree is read again
# until it shows the expected state, for up to 3 seconds.
expect() { # row, ticked (1/0), cap text
  local t
  for _ in $(seq 15); do
    tree
    t=0; ticked "${boxes[$1]}" && t=1
    [ "$t" -eq "$2" ] && [[ "$(cap "${jumpers[$1]}")" == *"$3"* ]] && return 0
    sleep 0.2
  done
  [ "$t" -eq "$2" ] || fail "${boxes[$1]}: ticked is $t, not $2 ($4)"
  fail "${jumpers[$1]}: '$(cap "${jumpers[$1]}")', not '$3' ($4)"
}
expect 0 0 "right and middle" "at the start"
expect 1 1 "right and middle" "at the start"
expect 2 0 "No cap" "at the start"
click_jumper 0; expect 0 1 "left and middle" "clicking JP1"
expect 1 1 "right and middle" "JP2 after clicking JP1"
click_box 0; expect 0 0 "right and middle" "clearing the watchdog box"
click_box 1; expect 1 0 "left and middle" "clearing the power-on box"
click_jumper 1; expect 1 1 "right and middle" "clicking JP2"
click_jumper 2; expect 2 1 "left and middle" "clicking the open JP3"
click_jumper 2; expect 2 0 "right and middle" "clicking JP3 again"
click_jumper 2; expect 2 0 "No cap" "clicking JP3 a third time takes the cap off"
click_box 2; expect 2 1 "left and middle" "ticking the interrupt box"
expect 0 0 "right and middle" "JP1 after the other pairs"
pass "three pairs with names of their own stay in step, clicked on either side"
