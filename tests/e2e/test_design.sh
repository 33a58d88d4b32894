#!/usr/bin/env bash
# The maker's design mode: a card made from a photograph, its circle and panel placed with the
# pointer at a hand's pace, Ctrl+S writing back only the lines of what moved; the saved card
# reads without problems, and its popup then opens where the designer showed it.
source "$(dirname "$0")/lib.sh"
MOTION=${E2E_MOTION:?E2E_MOTION names the timed-motion helper (e2e_motion)}
CARD="$WORK/card"
PHOTO="$ROOT/examples/analog-card/board.jpg"

"$SETTINGS" --new-card "$CARD" --photo "$PHOTO" --name "Test card" >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--new-card failed"; }
"$SETTINGS" --check "$CARD" >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--check refuses a new card"; }
cp "$CARD/MainForm.form" "$WORK/before.form"
rc=0; "$SETTINGS" --new-card "$CARD" --photo "$PHOTO" >"$WORK/out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] && grep -q "already exists" "$WORK/out" || { cat "$WORK/out"; fail "--new-card over a card ended with $rc"; }
cmp -s "$WORK/before.form" "$CARD/MainForm.form" || fail "--new-card changed an existing description"
pass "--new-card makes a card that passes --check, and refuses to replace one"

# Options that do not go together end with status 2 and say why.
refused() {
  local expected=$1 rc=0; shift
  "$SETTINGS" "$@" >"$WORK/out" 2>&1 || rc=$?
  [ "$rc" -eq 2 ] && grep -qF -- "$expected" "$WORK/out" || { cat "$WORK/out"; fail "$* ended with $rc"; }
}
refused "--new-card needs --photo FILE.jpg" --new-card "$WORK/other"
refused "--photo and --name go with --new-card DIR" --photo "$PHOTO"
refused "--new-card goes with --photo and --name only" --new-card "$WORK/other" --photo "$PHOTO" --design "$CARD"
refused "--design needs a desktop" --design "$CARD" --screenshot "$WORK/shots"
refused "give one of --card, --check and --design" --design "$CARD" --card "$CARD"
[ ! -e "$WORK/other" ] || fail "a refused --new-card made its folder"
pass "--new-card and --design refuse options that do not go with them"

# Where the new card writes its circle and panel.
value() { awk -v o="object $1:" -v p="$2 = " '$0 ~ o {f=1} f && index($0, p) {sub(/.*= /, ""); print; exit}' "$WORK/before.form"; }
line_of() { awk -v o="object $1:" -v p="$2 = " '$0 ~ o {f=1} f && index($0, p) {print NR; exit}' "$WORK/before.form"; }
board_left=$(value BoardImage1 Left); board_top=$(value BoardImage1 Top)
circle_left=$(value Highlight1 Left); circle_top=$(value Highlight1 Top); circle_size=$(value Highlight1 Width)
panel_left=$(value Panel1 Left); panel_top=$(value Panel1 Top)

start_desktop
"$SETTINGS" --design "$CARD" >"$WORK/settings.log" 2>&1 &
DESIGN=$!; PIDS+=($DESIGN)
id=$(wait_window "Setup" 15) || fail "--design opened no window"
# The photograph is found once the window manager has done placing and sizing the window.
settled_geometry "$id" >/dev/null
sleep 1
! window_visible "Instructions for Settings utility" || fail "the help window opened over the designer"
read -r left top <<<"$(photo_origin "$id")"

# A hand's drag: to the start, press, move there in 20 even steps over half a second, release.
drag() {
  "$MOTION" move "$1" "$2" 10 0.2 wait 0.2 down 1 move $(($1 + $3)) $(($2 + $4)) 20 0.5 wait 0.2 up 1 wait 0.3
}
# The circle by its middle, 40 pixels to the right.
drag $((left + circle_left + circle_size / 2)) $((top + circle_top + circle_size / 2)) 40 0
# The panel by its popup's caption, which stands beside the board where the popup will open:
# moved by as much as the board has moved from its written place.
drag $((left + panel_left - board_left + 60)) $((top + panel_top - board_top + 8)) 0 100
shot "$WORK/designed.png"
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key ctrl+s
for _ in $(seq 150); do cmp -s "$WORK/before.form" "$CARD/MainForm.form" || break; sleep 0.1; done

"$SETTINGS" --check "$CARD" >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--check refuses the saved card"; }
cl=$(line_of Highlight1 Left); pl=$(line_of Panel1 Top)
sed -e "${cl}s/Left = $circle_left\$/Left = $((circle_left + 40))/" \
    -e "${pl}s/Top = $panel_top\$/Top = $((panel_top + 100))/" "$WORK/before.form" >"$WORK/expected.form"
diff "$WORK/expected.form" "$CARD/MainForm.form" >"$WORK/diff" || { cat "$WORK/diff"; diff "$WORK/before.form" "$CARD/MainForm.form"; fail "the saved file differs from the moves"; }
[ "$(diff "$WORK/before.form" "$CARD/MainForm.form" | grep -c '^[<>]')" -eq 4 ] || fail "the save changed other lines"
pass "a drag of the circle 40 px right and of the panel 100 px down saved as exactly two lines"

kill "$DESIGN"; wait "$DESIGN" 2>/dev/null || true
wait_gone "Setup" 5 || fail "the designer did not end"

# Run as a user would, the moved circle opens its popup where the designer showed it.
start_at_first_popup "First setting" --card "$CARD"
read -r left top <<<"$(photo_origin "$id")"
read -r px py pw ph <<<"$(geometry "$popup")"
read -r fl fr ft fb <<<"$(frame_extents "$popup")"
want_x=$((left + panel_left - board_left)); want_y=$((top + panel_top + 100 - board_top))
near $((px - fl)) "$want_x" && near $((py - ft)) "$want_y" \
  || fail "the popup opened at $((px - fl)),$((py - ft)), the designer showed $want_x,$want_y"
pass "the popup opens where the designer showed it"
