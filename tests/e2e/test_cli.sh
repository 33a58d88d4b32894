#!/usr/bin/env bash
# The command line: help, version, unknown arguments, no display, and --screenshot.
source "$(dirname "$0")/lib.sh"
"$SETTINGS" --help | grep -q -- "--screenshot DIR" || fail "--help does not describe --screenshot"
"$SETTINGS" --version | grep -Eq '^Settings [0-9]+\.[0-9]+' || fail "--version prints no version"
pass "--help and --version"
status=0; "$SETTINGS" --bogus 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown argument ended with status $status, not 2"
grep -q "unknown argument '--bogus'" "$WORK/err" || fail "the unknown argument is not named"
status=0; "$SETTINGS" --screenshot 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--screenshot without a folder ended with status $status"
pass "unknown arguments exit 2 with a clear message"
status=0; env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$SETTINGS" 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] || fail "without a display the program ended with status $status"
grep -q -- "--screenshot" "$WORK/err" || fail "without a display the message does not point to --screenshot"
pass "without a display the program says so and points to --screenshot"
# Run from a shell without a desktop session (no XDG_RUNTIME_DIR), a normal run prints nothing.
env -u DISPLAY -u XDG_RUNTIME_DIR "$SETTINGS" --screenshot "$WORK/shots" >"$WORK/out" 2>&1 \
  || fail "--screenshot failed: $(cat "$WORK/out")"
for f in MainForm HelpForm; do [ -s "$WORK/shots/$f.png" ] || fail "--screenshot wrote no $f.png"; done
[ ! -s "$WORK/out" ] || fail "--screenshot printed: $(cat "$WORK/out")"
env -u DISPLAY -u XDG_RUNTIME_DIR "$SETTINGS" --check "$ROOT/examples/analog-card" >"$WORK/out" 2>"$WORK/err" \
  || fail "--check failed: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "--check of a sound card warned: $(cat "$WORK/err")"
pass "--screenshot writes MainForm.png and HelpForm.png, and it and --check print no warning"
for f in Screen; do [ -s "$WORK/shots/$f.png" ] || fail "--screenshot wrote no $f.png"; done
[ "$(identify -format '%wx%h' "$WORK/shots/Screen.png")" = 1920x1080 ] || fail "Screen.png is not 1920x1080 by default"
pass "--screenshot writes Screen.png, 1920x1080 by default"
# Every run shows the same window active: the help window, which takes the focus as it opens.
for run in 1 2 3; do
  rm -rf "$WORK/again"
  env -u DISPLAY "$SETTINGS" --screenshot "$WORK/again" 2>/dev/null || fail "--screenshot failed"
  [ "$(compare -metric AE "$WORK/shots/Screen.png" "$WORK/again/Screen.png" null: 2>&1)" = 0 ] ||
    fail "run $run wrote a different Screen.png"
done
pass "--screenshot writes the same Screen.png every time"

# Screen size | scale: the picture has the screen's pixels, and shows each window where it lies.
for case in "1366x768 1" "1280x800 2" "1600x1000 1.5"; do
  read -r size scale <<<"$case"
  rm -rf "$WORK/scaled"
  env -u DISPLAY "$SETTINGS" --screenshot "$WORK/scaled" --screen "$size" --scale "$scale" --with-popup \
    2>/dev/null || fail "--screen $size --scale $scale failed"
  [ "$(identify -format '%wx%h' "$WORK/scaled/Screen.png")" = "$size" ] || fail "Screen.png is not $size"
  popup=$(ls "$WORK/scaled" | grep -v -e '^MainForm.png$' -e '^HelpForm.png$' -e '^Screen.png$' | head -n1)
  [ -n "$popup" ] || fail "--with-popup wrote no picture of the popup"
  python3 "$E2E_DIR/contains.py" "$WORK/scaled/Screen.png" "$WORK/scaled/$popup" || fail "$size at $scale: the popup is not shown whole in Screen.png"
  # The maximised main window's caption (inactive, as the help window has the focus) lies along
  # the top of the screen, not above it.
  caption=$(convert "$WORK/scaled/Screen.png" -format '%[pixel:p{'"$((${size%x*} * 3 / 4))"',10}]' info:)
  [ "$caption" = "srgb(128,128,128)" ] || [ "$caption" = "gray(128)" ] ||
    fail "$size at $scale: no caption along the top of Screen.png ($caption)"
  pass "--screen $size --scale $scale: Screen.png is $size and shows the popup on top, the main window's caption at the top"
done
for bad in "--screen 10x10" "--screen wide" "--scale 0" "--scale 9"; do
  status=0; env -u DISPLAY "$SETTINGS" --screenshot "$WORK/bad" $bad 2>/dev/null || status=$?
  [ "$status" -eq 2 ] || fail "$bad ended with status $status, not 2"
done
status=0; "$SETTINGS" --scale 2 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--scale without --screenshot ended with status $status, not 2"
pass "bad --screen and --scale values, or either without --screenshot, exit 2"

# Without any font fontconfig could offer, the program says so once and names the package.
cat >"$WORK/no-fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>NOFONTS_CACHE</cachedir></fontconfig>
CONF
sed -i "s|NOFONTS_CACHE|$WORK/no-fonts-cache|" "$WORK/no-fonts.conf"
FONTCONFIG_FILE="$WORK/no-fonts.conf" env -u DISPLAY "$SETTINGS" --screenshot "$WORK/no-fonts" \
  2>"$WORK/err" || fail "--screenshot without fonts failed"
[ "$(grep -c "fonts-dejavu-core" "$WORK/err")" -eq 1 ] || fail "no single word about the missing fonts: $(cat "$WORK/err")"
env -u DISPLAY "$SETTINGS" --screenshot "$WORK/fonts" 2>"$WORK/err" || fail "--screenshot failed"
grep -q "fonts-dejavu-core" "$WORK/err" && fail "a warning about fonts although they are installed"
pass "missing fonts are named once, with the package to install"
