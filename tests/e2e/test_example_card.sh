#!/usr/bin/env bash
# A card described at run time: --check on the built-in card, on the example and on broken
# copies of it; --card with a broken description; and the example card on a real desktop.
source "$(dirname "$0")/lib.sh"
EXAMPLE="$ROOT/examples/analog-card"

"$SETTINGS" --check "$ROOT/resources" >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--check refuses the built-in card"; }
"$SETTINGS" --check "$EXAMPLE" >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--check refuses the example card"; }
pass "--check accepts the built-in card and the example"

# Each case: a name, a change to a copy of the example, and the message expected (the form
# file's path is prefixed; a trailing line number is part of the message).
broken() {
  local name=$1 change=$2 expected=$3 dir="$WORK/broken-$1" rc=0
  rm -rf "$dir"; cp -r "$EXAMPLE" "$dir"
  (cd "$dir" && eval "$change")
  "$SETTINGS" --check "$dir" >"$WORK/out" 2>&1 || rc=$?
  [ "$rc" -eq 1 ] || { cat "$WORK/out"; fail "$name: --check ended with $rc, not 1"; }
  grep -qF -- "$dir/MainForm.form$expected" "$WORK/out" || { cat "$WORK/out"; fail "$name: no line '$expected'"; }
  pass "--check refuses $name"
}
# Pointer glides here take 15 steps.
GLIDE_STEPS=15
form_line() { grep -n -m1 -F -- "$1" "$EXAMPLE/MainForm.form" | cut -d: -f1; }
pic=$(form_line "Picture = ")
ref=$(form_line "First = ")
wid=$(form_line "Width = 56")
cap=$(form_line "Caption = 'JP1 polarity'")
lbl=$(form_line "object RangeLabel1: TLabel")

broken no-description "rm MainForm.form" ": the file is missing"
broken missing-picture "rm board.jpg" ":$pic: Picture: the file 'board.jpg' is missing"
broken picture-not-jpeg "echo 'not a picture' > board.jpg" ":$pic: Picture: the picture 'board.jpg' is not a JPEG file; a JPEG file is required"
broken picture-png "printf '\\211PNG\\r\\n\\032\\n' > board.jpg" ":$pic: Picture: the picture 'board.jpg' is a PNG file; a JPEG file is required"
broken picture-above "sed -i \"s|resource('board.jpg')|resource('../board.jpg')|\" MainForm.form" ":$pic: Picture: the file '../board.jpg' must not leave the card's folder"
broken picture-absolute "sed -i \"s|resource('board.jpg')|resource('/etc/passwd')|\" MainForm.form" ":$pic: Picture: the file '/etc/passwd' must be named relative to the card's folder"
broken picture-symlink "rm board.jpg && ln -s '$ROOT/resources/board.jpg' board.jpg" ":$pic: Picture: the file 'board.jpg' leads out of the card's folder"
broken unknown-property "sed -i \"s/Caption = 'JP1 polarity'/Captoin = 'JP1 polarity'/\" MainForm.form" ":$cap: TLabel has no property Captoin"
broken unknown-class "sed -i 's/object RangeLabel1: TLabel/object RangeLabel1: TLable/' MainForm.form" ":$lbl: class TLable is not known"
broken wrong-type "sed -i \"${wid}s/Width = 56/Width = 'wide'/\" MainForm.form" ":$wid: Width 'wide' is not an integer"
broken huge-number "sed -i '${wid}s/Width = 56/Width = 99999999999999999999/' MainForm.form" ":$wid: Width 99999999999999999999 is too large"
broken out-of-range "sed -i '${wid}s/Width = 56/Width = 40000/' MainForm.form" ":$wid: Width 40000 is outside the range 0..2048"
broken no-such-component "sed -i 's/First = ConnectorHighlight/First = Nobody/' MainForm.form" ":$ref: First: there is no component named Nobody"
broken not-text "printf 'object MainForm: TMainForm\n\0end\n' > MainForm.form" ":2: the file is not text: it holds the byte 0x00"
broken deep-nesting "{ echo 'object MainForm: TMainForm'; for i in \$(seq 80); do echo \"object P\$i: TPanel\"; done; } > MainForm.form" ":65: objects are nested too deeply"
broken no-supporter "python3 -c \"import re,sys; t=open('MainForm.form').read(); open('MainForm.form','w').write(re.sub(r'  object SetSup: TSetupSupporter.*?\n  end\n', '', t, flags=re.S))\"" ":4: TMainForm needs a TSetupSupporter named SetSup, which is missing"

# A damaged photograph is shown as far as it could be read: a warning, which only --strict
# counts.
dir="$WORK/broken-truncated"; rm -rf "$dir"; cp -r "$EXAMPLE" "$dir"
head -c 3000 "$EXAMPLE/board.jpg" >"$dir/board.jpg"
"$SETTINGS" --check "$dir" >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--check refuses a damaged photograph"; }
grep -qF "$dir/MainForm.form:$pic: warning: Picture: the picture 'board.jpg' is damaged" "$WORK/out" || { cat "$WORK/out"; fail "no warning for the damaged photograph"; }
grep -qF "no errors, 1 warning" "$WORK/out" || { cat "$WORK/out"; fail "--check does not count the warning"; }
rc=0; "$SETTINGS" --check "$dir" --strict >"$WORK/out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "--check --strict ended with $rc for a damaged photograph"
pass "--check warns of a damaged photograph; --strict makes it fail"

# Every problem is reported, not just the first.
dir="$WORK/broken-many"; rm -rf "$dir"; cp -r "$EXAMPLE" "$dir"
sed -i "s/Caption = 'JP1 polarity'/Captoin = 'JP1 polarity'/; ${wid}s/Width = 56/Width = 40000/" "$dir/MainForm.form"
"$SETTINGS" --check "$dir" >"$WORK/out" 2>&1 && fail "--check accepted two problems"
[ "$(grep -c "^$dir/MainForm.form:" "$WORK/out")" -eq 2 ] || { cat "$WORK/out"; fail "--check did not report both problems"; }
pass "--check reports every problem"

start_desktop
# --card with a broken description says why in a message box as well as on stderr, with the
# same messages as --check, opens no main window and ends with status 1 once it is answered.
"$SETTINGS" --card "$dir" >"$WORK/card.out" 2>&1 &
card_pid=$!
PIDS+=($card_pid)
box=$(wait_window "Settings" 15) || fail "--card with a broken description showed no message box"
! window_visible "Setup" || fail "a broken description opened a window"
xdotool windowactivate --sync "$box" 2>/dev/null || true
tap Return
rc=0; wait_exit "$card_pid" 10 || rc=$?
[ "$rc" -eq 1 ] || fail "--card with a broken description ended with $rc"
diff <(grep "^$dir" "$WORK/out") <(grep "^$dir" "$WORK/card.out") >/dev/null || fail "--card and --check report differently"
pass "--card with a broken description shows a message box, nothing else, and exits 1"

# So does a folder without a description.
"$SETTINGS" --card "$WORK/broken-no-description" >"$WORK/card.out" 2>&1 &
card_pid=$!
PIDS+=($card_pid)
box=$(wait_window "Settings" 15) || fail "--card without a description showed no message box"
xdotool windowactivate --sync "$box" 2>/dev/null || true
tap Return
rc=0; wait_exit "$card_pid" 10 || rc=$?
[ "$rc" -eq 1 ] || fail "--card without a description ended with $rc"
grep -q "MainForm.form: the file is missing" "$WORK/card.out" || fail "--card without a description: $(cat "$WORK/card.out")"
pass "--card without a description says so in a message box and exits 1"

# A damaged photograph shows as far as it could be read, with the warning on stderr.
"$SETTINGS" --card "$WORK/broken-truncated" >"$WORK/card.out" 2>&1 &
PIDS+=($!)
wait_window "Setup" 15 >/dev/null || fail "--card with a damaged photograph opened no main window"
grep -q "warning: Picture: the picture 'board.jpg' is damaged" "$WORK/card.out" || fail "no warning on stderr: $(cat "$WORK/card.out")"
kill "${PIDS[-1]}" 2>/dev/null || true
wait_gone "Setup" 5 || fail "the damaged card's window stayed"
pass "--card shows a damaged photograph with a warning"

"$SETTINGS" --card "$EXAMPLE" >"$WORK/settings.log" 2>&1 &
PIDS+=($!)
id=$(wait_window "Setup" 15) || fail "--card opened no main window"
help=$(wait_window "Instructions for Settings utility" 5) || fail "the help window did not open"
escape_in "$help"
popup=$(wait_window "Digital I/O connector" 5) || fail "Start did not open the First circle's popup"
read -r px py pw ph <<<"$(geometry "$popup")"
glide $((px + pw - 30)) $((py + ph - 25)); xdotool click 1   # Done
wait_gone "Digital I/O connector" 5 || fail "Done did not close the popup"
pass "--card shows the example card; its First circle opens from the help window"

read -r left top <<<"$(photo_origin "$id")"
away_x=$((left + 300)); away_y=$((top + 400))
glide "$away_x" "$away_y"; sleep 0.5
shot "$WORK/idle.png"
# Glyph colours: the idle glyphs change the photograph towards their type's colour.
python3 "$E2E_DIR/glow_colours.py" "$WORK/idle.png" "$EXAMPLE/board.jpg" "$left" "$top" || fail "the circles do not glow in their type's colour"
pass "yellow, blue and red circles glow in their colours"

# The linked set: either converter circle shows the one popup of the set.
glide $((left + 359)) $((top + 229))
if ! wait_window "A/D converters" 3 >/dev/null; then
  # Under a heavily loaded machine the first entry is sometimes missed; a hand would move
  # out and back in. Say so, and fail only if that does not open the popup either.
  echo "note: the first entry into the second converter circle opened no popup; trying again"
  glide "$away_x" "$away_y"; sleep 0.5
  glide $((left + 359)) $((top + 229))
  wait_window "A/D converters" 5 >/dev/null || fail "the second converter circle opened no popup"
fi
glide $((left + 359)) $((top + 139)); sleep 0.8
[ "$(xdotool search --onlyvisible --name '^A/D converters$' | wc -l)" -eq 1 ] || fail "the linked set shows more than one popup"
pass "the two linked circles share one popup"
glide "$away_x" "$away_y"
wait_gone "A/D converters" 5 || fail "leaving the linked circles did not close their popup"

# Previous and Next walk the circles of the Options menu.
# The menu opens from the keyboard once the main window has the focus; give it three tries.
popup=""
for _ in 1 2 3; do
  menu_key "$id" o d
  popup=$(wait_window "Digital I/O connector" 3) && break
  xdotool key Escape Escape
done
[ -n "$popup" ] || fail "Options > Digital I/O connector opened no popup"
next_button() { read -r px py pw ph <<<"$(geometry "$1")"; echo $((px + pw / 2)) $((py + ph - 32)); }
prev_button() { read -r px py pw ph <<<"$(geometry "$1")"; echo $((px + 35)) $((py + ph - 32)); }
glide $(next_button "$popup"); xdotool click 1
popup=$(wait_window "A/D converters" 5) || fail "Next did not open the converters' popup"
wait_gone "Digital I/O connector" 2 || fail "Next left the first popup open"
glide $(next_button "$popup"); xdotool click 1
popup=$(wait_window "Power LED" 5) || fail "Next did not reach the circle without a panel"
read -r px py pw ph <<<"$(geometry "$popup")"
[ "$pw" -ge 186 ] && [ "$pw" -le 194 ] || fail "the panel-less popup is $pw wide"
pass "Next walks the Options circles and opens the panel-less popup ($pw x $ph)"
glide $(prev_button "$popup"); xdotool click 1
wait_window "A/D converters" 5 >/dev/null || fail "Previous did not go back to the converters"
wait_gone "Power LED" 2 || fail "Previous left the LED popup open"
pass "Previous walks back"

# Restored, the main window fills the desktop's work area.
wmctrl -i -r "$id" -b remove,maximized_vert,maximized_horz; sleep 1
read -r wx wy ww wh <<<"$(xprop -root _NET_WORKAREA | sed -e 's/.*= //' -e 's/,//g' | awk '{print $1, $2, $3, $4}')"
read -r x y w h <<<"$(geometry "$id")"
read -r fl fr ft fb <<<"$(frame_extents "$id")"
near $((x - fl)) "$wx" && near $((y - ft)) "$wy" && near $((w + fl + fr)) "$ww" && near $((h + ft + fb)) "$wh" \
  || fail "restored window is $((w + fl + fr))x$((h + ft + fb))+$((x - fl))+$((y - ft)), work area ${ww}x${wh}+$wx+$wy"
pass "the restored main window fills the work area"
