#!/usr/bin/env bash
# The help window opens by itself shortly after start; Start leads to the circle's popup; the
# technical-support window opens from the Help menu and Esc hides it.
source "$(dirname "$0")/lib.sh"
start_desktop
start_settings
id=$(wait_window "Setup" 15) || fail "no window titled Setup"
t0=$(date +%s%N)
help=$(wait_window "Instructions for Settings utility" 5) || fail "the help window did not open by itself"
elapsed=$((($(date +%s%N) - t0) / 1000000))
[ "$elapsed" -le 1000 ] || fail "the help window took ${elapsed} ms to open"
pass "the help window opens by itself (${elapsed} ms after the main window)"
sleep 0.3
shot "$WORK/help.png"; cp "$WORK/help.png" /tmp/e2e-help.png 2>/dev/null || true

read -r hx hy hw hh <<<"$(geometry "$help")"
xdotool mousemove $((hx + hw / 2)) $((hy + hh - 20)) click 1   # Start, centred at the bottom
wait_gone "Instructions for Settings utility" 5 || fail "Start did not hide the help window"
wait_window "Interrupt Enable" 5 >/dev/null || fail "Start did not open the circle's popup"
pass "Start hides the help window and opens \"Interrupt Enable\""

menu_key "$id" h o
wait_window "Instructions for Settings utility" 5 >/dev/null || fail "Help > How to use this program did not show the help window"
pass "Help > How to use this program shows the help window again"
help=$(wait_window "Instructions for Settings utility" 2)
xdotool windowactivate --sync "$help" 2>/dev/null || true
xdotool key --window "$help" Return
wait_gone "Instructions for Settings utility" 5 || fail "Enter did not press Start"

menu_key "$id" h t
tech=$(wait_window "Technical Support" 5) || fail "Help > Technical Support showed nothing"
pass "Help > Technical Support shows \"Technical Support\""
sleep 0.3
shot "$WORK/tech.png"; cp "$WORK/tech.png" /tmp/e2e-tech.png 2>/dev/null || true
escape_in "$tech"
wait_gone "Technical Support" 5 || fail "Esc did not hide the technical-support window"
pass "Esc hides the technical-support window"
