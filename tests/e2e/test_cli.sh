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
env -u DISPLAY "$SETTINGS" --screenshot "$WORK/shots" 2>/dev/null || fail "--screenshot failed"
for f in MainForm HelpForm; do [ -s "$WORK/shots/$f.png" ] || fail "--screenshot wrote no $f.png"; done
pass "--screenshot writes MainForm.png and HelpForm.png"
