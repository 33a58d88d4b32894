#!/usr/bin/env bash
# `cmake --install` lays out a working program with its menu entry, icons and manual page.
source "$(dirname "$0")/lib.sh"
BUILD=$(cd "$(dirname "$SETTINGS")" && pwd)
INST=$WORK/inst

cmake --install "$BUILD" --prefix "$INST" >"$WORK/install.log" 2>&1 \
  || { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }
pass "cmake --install into a private prefix"

desktop=$INST/share/applications/tarn8812-settings.desktop
svg=$INST/share/icons/hicolor/scalable/apps/tarn8812-settings.svg
man=$INST/share/man/man1/Settings.1.gz
for f in "$INST/bin/Settings" "$desktop" "$svg" "$man" "$INST/share/doc/tarn8812-settings/copyright"; do
  [ -s "$f" ] || fail "not installed: ${f#"$INST"/}"
done
[ -x "$INST/bin/Settings" ] || fail "bin/Settings is not executable"
pass "program, desktop entry, scalable icon, manual page and licence are installed"

# Fixed-size icons are rendered only where the build found rsvg-convert.
if grep -q '^RSVG_CONVERT:FILEPATH=/' "$BUILD/CMakeCache.txt"; then
  for size in 48 128; do
    png=$INST/share/icons/hicolor/${size}x${size}/apps/tarn8812-settings.png
    [ -s "$png" ] || fail "no ${size}x${size} icon"
    got=$(identify -format '%wx%h' "$png")
    [ "$got" = "${size}x${size}" ] || fail "${size}x${size} icon is $got"
  done
  pass "48x48 and 128x128 icons have their sizes"
fi

desktop-file-validate "$desktop" || fail "desktop entry does not validate"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Name)" = "Tarn-8812 Settings" ] || fail "desktop Name is '$(key Name)'"
[ -x "$INST/bin/$(key Exec)" ] || fail "desktop Exec '$(key Exec)' is not the installed program"
[ "$(key Icon)" = "$(basename "$svg" .svg)" ] || fail "desktop Icon '$(key Icon)' names no installed icon"
[ "$(key Terminal)" = false ] || fail "desktop entry asks for a terminal"
pass "desktop entry validates and points at the installed program and icon"

# Docks match a window to its entry by WM_CLASS; the program names itself after the entry.
[ "$(key StartupWMClass)" = "$(basename "$desktop" .desktop)" ] \
  || fail "StartupWMClass '$(key StartupWMClass)' is not the desktop file's name"
metainfo=$INST/share/metainfo/com.ombrix.Tarn8812Settings.metainfo.xml
[ -s "$metainfo" ] || fail "no AppStream metadata installed"
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 \
  || { cat "$WORK/appstream.log" >&2; fail "AppStream metadata does not validate"; }
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" \
  || fail "AppStream metadata does not launch the installed desktop entry"
pass "AppStream metadata validates and names the desktop entry"

page=$(MANWIDTH=80 man -l "$man" 2>"$WORK/man.err") || fail "man cannot render the page: $(cat "$WORK/man.err")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
  grep -q "^$section\$" <<<"$page" || fail "manual page lacks $section"
done
version=$("$INST/bin/Settings" --version) || fail "installed program fails --version"
grep -q "Settings ${version#Settings }" <<<"$page" || fail "manual page does not carry '$version'"
pass "manual page renders with its sections and the program's version"

"$INST/bin/Settings" --screenshot "$WORK/shots" >"$WORK/shot.log" 2>&1 \
  || { cat "$WORK/shot.log" >&2; fail "installed program failed --screenshot"; }
for name in MainForm HelpForm; do
  [ -s "$WORK/shots/$name.png" ] || fail "installed program wrote no $name.png"
done
pass "installed program renders its windows"
