#!/usr/bin/env bash
# A card shown with --card follows its folder: an edit written by another process brings the
# new card within a second with its popup still open; an edit with a problem keeps the card on
# screen and shows the message (FILE:LINE) until the file is mended.
source "$(dirname "$0")/lib.sh"
CARD="$WORK/card"
cp -r "$ROOT/examples/analog-card" "$CARD"
FORM="$CARD/MainForm.form"

start_desktop
start_at_first_popup "Digital I/O connector" --card "$CARD"

# Another program saves as careful editors do: a new file renamed over the old one.
edit() {
  python3 "$E2E_DIR/replace_in_file.py" "$FORM" "$1" "$2"
}
now() { date +%s%N; }
start=$(now)
edit "Caption = 'Setup'" "Caption = 'Setup again'"
for _ in $(seq 100); do window_visible "Setup again" && break; sleep 0.02; done
ms=$(( ($(now) - start) / 1000000 ))
window_visible "Setup again" || fail "the edit was not read again"
[ "$ms" -le 1000 ] || fail "the card came back after $ms ms"
pass "an edit by another process showed the new card after $ms ms"
wait_window "Digital I/O connector" 5 >/dev/null || fail "the open popup did not come back"
pass "the popup that was open is open again"

# A problem: the card stays, the message shows in the window and on stderr.
edit "Caption = 'JP1 polarity'" "Captoin = 'JP1 polarity'"
line=$(grep -n -F "Captoin = 'JP1 polarity'" "$FORM" | cut -d: -f1)
for _ in $(seq 30); do grep -q "MainForm.form:$line: " "$WORK/settings.log" && break; sleep 0.1; done
grep -q "$FORM:$line: TLabel has no property Captoin" "$WORK/settings.log" || { cat "$WORK/settings.log"; fail "no message for the problem"; }
window_visible "Setup again" || fail "the card did not stay on screen"
# The card read again is shown in a window made anew.
id=$(wait_window "Setup again" 5) || fail "no window titled Setup again"
read -r x y w h <<<"$(geometry "$id")"
problems_shown() {
  shot "$WORK/problems.png"
  python3 "$E2E_DIR/problems_panel.py" "$WORK/problems.png" "$x" "$((y + h))"
}
for _ in $(seq 20); do problems_shown && break; sleep 0.1; done
problems_shown || fail "the window shows no panel with the problem"
pass "an edit with a problem keeps the card and shows the message ($FORM:$line)"

edit "Captoin = 'JP1 polarity'" "Caption = 'JP1 polarity'"
for _ in $(seq 30); do problems_shown || break; sleep 0.1; done
! problems_shown || fail "the panel stayed after the problem was mended"
pass "mending the file takes the panel away"
