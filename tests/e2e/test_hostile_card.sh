#!/usr/bin/env bash
# Cards made to stall, flood or fool the program: hostile pictures (many scans, a huge header,
# cut short, a FIFO), hostile descriptions (many maximal bitmaps, an endless popup, an 8 MB title,
# names the program keeps, handlers where a start would trip on them, forged names) through
# --check, each ending within a few seconds with status 1 and a message naming the file and the
# line; a card that takes longer than --time-limit ended by the watchdog in every mode; and the
# arguments that make no run.
source "$(dirname "$0")/lib.sh"
EXAMPLE="$ROOT/examples/analog-card"
FORM_LINE_PIC=$(grep -n -m1 "Picture = " "$EXAMPLE/MainForm.form" | cut -d: -f1)

# A copy of the example in $WORK/$1.
card() { rm -rf "$WORK/$1"; cp -r "$EXAMPLE" "$WORK/$1"; }
# Inserts the text $2 into card $1's description after the line that holds $3.
insert_after() {
  python3 "$E2E_DIR/hostile_files.py" insert-after "$WORK/$1/MainForm.form" "$2" "$3"
}
# The line of card $1's description that holds $2 first.
line_of() { grep -n -m1 -F -- "$2" "$WORK/$1/MainForm.form" | cut -d: -f1; }

# Runs --check on card $1 (further arguments after it) and expects status 1 within 10 seconds
# and the line "$WORK/$1/MainForm.form$2" on stderr.
refused() {
  local name=$1 expected=$2 rc=0 start end
  shift 2
  start=$(date +%s%N)
  timeout 60 "$SETTINGS" --check "$WORK/$name" "$@" >"$WORK/out" 2>&1 || rc=$?
  end=$(date +%s%N)
  [ "$rc" -eq 1 ] || { cat "$WORK/out"; fail "$name: --check ended with $rc, not 1"; }
  grep -qF -- "$WORK/$name/MainForm.form$expected" "$WORK/out" ||
    { cat "$WORK/out"; fail "$name: no line '$expected'"; }
  local ms=$(((end - start) / 1000000))
  [ "$ms" -lt 10000 ] || fail "$name: --check took $ms ms"
  pass "--check refuses $name in $ms ms"
}

# Pictures. The largest a card may have, 2048 x 2048 with every colour at full resolution, as a
# progressive picture whose first scan (the interleaved DC scan) is repeated: each repetition
# is read over the whole picture, from a few kilobytes of file.
python3 -c "import sys; sys.stdout.buffer.write(b'P6\n2048 2048\n255\n' + bytes([120, 90, 60]) * 2048 * 2048)" \
  >"$WORK/grey.ppm"
cjpeg -sample 1x1 -quality 90 "$WORK/grey.ppm" >"$WORK/grey.jpg"
printf '0,1,2: 0-0, 0, 0;\n0: 1-63, 0, 0;\n1: 1-63, 0, 0;\n2: 1-63, 0, 0;\n' >"$WORK/scans"
jpegtran -scans "$WORK/scans" "$WORK/grey.jpg" >"$WORK/four-scans.jpg"
# Writes $1 with the first scan of four-scans.jpg repeated until the picture has $2 scans.
many_scans() {
  python3 "$E2E_DIR/hostile_files.py" many-scans "$WORK/four-scans.jpg" "$2" "$1"
}
many_scans "$WORK/scans-150.jpg" 150
many_scans "$WORK/scans-96.jpg" 96

card many-scans; cp "$WORK/scans-150.jpg" "$WORK/many-scans/board.jpg"
refused many-scans ":$FORM_LINE_PIC: Picture: the picture 'board.jpg' cannot be read: JPEG image has more than 100 scans; at most 100 are read"
card huge-header
python3 "$E2E_DIR/hostile_files.py" huge-header "$WORK/grey.jpg" "$WORK/huge-header/board.jpg"
refused huge-header ":$FORM_LINE_PIC: Picture: the picture 'board.jpg' cannot be read: JPEG image is too large: 65500 x 65500 pixels"
card truncated; head -c 3000 "$WORK/grey.jpg" >"$WORK/truncated/board.jpg"
# A damaged photograph shows as far as it was read: a warning, and a failure only with --strict.
refused truncated ":$FORM_LINE_PIC: warning: Picture: the picture 'board.jpg' is damaged" --strict
card fifo; rm "$WORK/fifo/board.jpg"; mkfifo "$WORK/fifo/board.jpg"
refused fifo ":$FORM_LINE_PIC: Picture: the file 'board.jpg' is not a regular file"
card forged-name
sed -i "s|resource('board.jpg')|resource('x'#10'$WORK/forged-name/MainForm.form: no problems found'#10#27'[31m')|" \
  "$WORK/forged-name/MainForm.form"
refused forged-name ":$FORM_LINE_PIC: Picture: the file 'x\\n$WORK/forged-name/MainForm.form: no problems found\\n\\x1b[31m' is missing"
grep -q "^$WORK/forged-name/MainForm.form: no problems found" "$WORK/out" && fail "a picture name forged a line"
printf '\033' | grep -qF -f - "$WORK/out" && fail "a picture name put an escape byte into the report"
pass "a name from the card cannot forge a line or colour the report"
card nul-name; sed -i "s|resource('board.jpg')|resource('board.jpg'#0'.evil')|" "$WORK/nul-name/MainForm.form"
refused nul-name ":$FORM_LINE_PIC: Picture: the file 'board.jpg\\x00.evil' holds a NUL byte, which no file name can hold"

# Descriptions.
circles=""
for i in $(seq 10); do
  circles+="    object Big$i: TBoardHighlight"$'\n'"      Width = 2048"$'\n'"      Height = 2048"$'\n'"      Title = 'Big $i'"$'\n'"    end"$'\n'
done
card maximal-circles; insert_after maximal-circles "$circles" "Picture = "
refused maximal-circles ":$(($(line_of maximal-circles "object Big6:") + 2)): Big6 brings the card's pixels to 292 MB; a card may keep at most 256 MB of windows, bitmaps and pictures"
card endless-popup
insert_after endless-popup $'  object HugePanel: TRadioPanel\n    Width = 4096\n    Height = 4096\n    MemoHeight = 32767\n  end' "OnCreate = FormCreate"
refused endless-popup ":$(line_of endless-popup "MemoHeight = 32767"): HugePanel shows in a window of 4096 x 36914 pixels; a window may cover at most 16777216 pixels (4096 x 4096)"
card long-title
python3 "$E2E_DIR/hostile_files.py" long-title "$WORK/long-title/MainForm.form"
refused long-title ":$(line_of long-title "Title = 'xxxx"): Title is 8388608 characters long; it may have at most 1000"
card reserved-name; sed -i 's/object ConnectorLabel: TLabel/object HelpForm: TLabel/' "$WORK/reserved-name/MainForm.form"
refused reserved-name ":$(line_of reserved-name "object HelpForm:"): the name HelpForm is reserved: the program gives it to its help window"
card root-named-screen; sed -i 's/^object MainForm: TMainForm/object Screen: TMainForm/' "$WORK/root-named-screen/MainForm.form"
refused root-named-screen ":4: the name Screen is reserved: the program gives it to the picture of the whole screen that --screenshot writes"
card create-on-resize; insert_after create-on-resize "  OnResize = FormCreate" "OnCreate = FormCreate"
refused create-on-resize ":18: OnResize FormCreate cannot serve this event; it serves OnCreate"
card exit-on-show; insert_after exit-on-show "  OnShow = Exit2Click" "OnCreate = FormCreate"
refused exit-on-show ":18: OnShow Exit2Click cannot serve this event; it serves OnClick"
card empty-window
sed -i '/^  Align = alClient$/d; /^  WindowState = wsMaximized$/d; s/^  Width = 831$/  Width = 0/; s/^  Height = 645$/  Height = 0/' \
  "$WORK/empty-window/MainForm.form"
refused empty-window ":8: MainForm is 0 x 0 pixels, with no room inside for anything to show"

# A card that takes longer than its time: twelve boards with the slowest picture a card may
# have (half a second to a second each, by machine). --check, --card and --screenshot are each
# ended with a message.
slow=""
for i in $(seq 12); do
  slow+="  object Slow$i: TBoardImage"$'\n'"    AutoSize = False"$'\n'"    Picture = resource('slow.jpg')"$'\n'"  end"$'\n'
done
card slow; cp "$WORK/scans-96.jpg" "$WORK/slow/slow.jpg"; insert_after slow "$slow" "OnCreate = FormCreate"
start=$(date +%s%N)
"$SETTINGS" --check "$WORK/slow" --time-limit 60 >"$WORK/out" 2>&1 || { cat "$WORK/out"; fail "--time-limit 60 did not let the slow card be checked"; }
full_ms=$((($(date +%s%N) - start) / 1000000))
pass "--time-limit lets the slow card be checked (in $full_ms ms)"
# --screenshot bounds its whole run by the limit and 5 seconds for writing. How long reading this
# card takes depends on the machine: a slow one meets that bound while reading, a fast one reads
# it in time and then finds that the help window did not open within the limit.
screenshot_late="Settings: --screenshot did not finish within 6 seconds (--time-limit SECONDS allows longer)"
screenshot_no_help="Settings: the help window did not open within 1 seconds"
for mode in --check --card --screenshot; do
  rc=0; start=$(date +%s%N)
  case $mode in
  --check) timeout 60 "$SETTINGS" --check "$WORK/slow" --time-limit 1 >"$WORK/out" 2>&1 || rc=$? ;;
  --card) QT_QPA_PLATFORM=offscreen timeout 60 "$SETTINGS" --card "$WORK/slow" --time-limit 1 >"$WORK/out" 2>&1 || rc=$? ;;
  --screenshot) timeout 60 "$SETTINGS" --card "$WORK/slow" --screenshot "$WORK/slow-shots" --time-limit 1 >"$WORK/out" 2>&1 || rc=$? ;;
  esac
  ms=$((($(date +%s%N) - start) / 1000000))
  [ "$rc" -eq 1 ] || { cat "$WORK/out"; fail "$mode of a slow card ended with $rc, not 1"; }
  case $mode in
  --check) said="Settings: checking $WORK/slow did not finish within 1 seconds (--time-limit SECONDS allows longer)" ;;
  --card) said="Settings: the card in $WORK/slow did not start within 1 seconds (--time-limit SECONDS allows longer)" ;;
  --screenshot)
    if [ "$full_ms" -ge 9000 ]; then said=$screenshot_late
    elif [ "$full_ms" -le 4000 ]; then said=$screenshot_no_help
    elif grep -qxF -- "$screenshot_late" "$WORK/out"; then said=$screenshot_late
    else said=$screenshot_no_help
    fi ;;
  esac
  grep -qxF -- "$said" "$WORK/out" || { cat "$WORK/out"; fail "$mode of a slow card: no '$said'"; }
  [ "$ms" -lt 15000 ] || fail "$mode of a slow card took $ms ms"
  pass "$mode of a card slower than --time-limit 1 is ended after $ms ms"
done

# Once started, a card runs for as long as its user likes.
QT_QPA_PLATFORM=offscreen "$SETTINGS" --card "$EXAMPLE" --time-limit 5 >"$WORK/started.log" 2>&1 &
pid=$!
PIDS+=($pid)
sleep 8
kill -0 "$pid" 2>/dev/null || { cat "$WORK/started.log"; fail "a started card was ended by its time limit"; }
kill "$pid"
pass "the time limit ends with the start"

# A screenshot run whose card never opens its help window fails, with the pictures it has and no
# half-written file.
card no-help; sed -i '/^  OnCreate = FormCreate$/d' "$WORK/no-help/MainForm.form"
rc=0; "$SETTINGS" --card "$WORK/no-help" --screenshot "$WORK/no-help-shots" --time-limit 2 >"$WORK/out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || { cat "$WORK/out"; fail "a run without the help window ended with $rc"; }
grep -qF "Settings: the help window did not open within 2 seconds" "$WORK/out" || { cat "$WORK/out"; fail "no word of the help window"; }
[ -s "$WORK/no-help-shots/MainForm.png" ] && [ -s "$WORK/no-help-shots/Screen.png" ] || fail "no pictures written"
[ "$(ls "$WORK/no-help-shots" | grep -vc '\.png$')" -eq 0 ] || { ls -a "$WORK/no-help-shots"; fail "a temporary file was left"; }
pass "--screenshot without the help window ends with 1 and writes what it has, whole"

# Arguments that make no run.
for bad in '--check ""' '--card ""' '--screenshot ""' "--check '' --check $EXAMPLE" \
  "--check $EXAMPLE --check $EXAMPLE" "--check $EXAMPLE --card $EXAMPLE" \
  "--check $EXAMPLE --screenshot $WORK/x" "--screenshot $WORK/x --screen 16384x16384" \
  "--screenshot $WORK/x --screen 8192x4096" "--check $EXAMPLE --time-limit 0" "--time-limit 10"; do
  rc=0; eval "timeout 20 \"\$SETTINGS\" $bad" >"$WORK/out" 2>&1 || rc=$?
  [ "$rc" -eq 2 ] || { cat "$WORK/out"; fail "$bad ended with $rc, not 2"; }
  grep -q "^Settings: .*" "$WORK/out" || fail "$bad: no message"
done
[ ! -e "$WORK/x" ] || fail "a refused run created its screenshot folder"
pass "empty folders, repeated or mixed modes, a screen too large and bad time limits exit 2"
