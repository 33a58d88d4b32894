#!/usr/bin/env bash
# `cmake --install` lays out a working program with its menu entry, icons and manual page, whose
# statements agree with the program; the Debian package passes lintian.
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
grep -q "<project_license>MIT</project_license>" "$metainfo" \
  || fail "AppStream metadata does not give the program's licence, MIT"
grep -q "^MIT License" "$INST/share/doc/tarn8812-settings/copyright" \
  || fail "the installed copyright file is not the MIT licence"
"$INST/bin/Settings" --version | grep -q "MIT licence" || fail "--version does not name the MIT licence"
pass "AppStream metadata validates, names the desktop entry and the MIT licence, as the program does"

page=$(MANWIDTH=80 man -l "$man" 2>"$WORK/man.err") || fail "man cannot render the page: $(cat "$WORK/man.err")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
  grep -q "^$section\$" <<<"$page" || fail "manual page lacks $section"
done
version=$("$INST/bin/Settings" --version) || fail "installed program fails --version"
grep -q "Settings ${version#Settings }" <<<"$page" || fail "manual page does not carry '$version'"
pass "manual page renders with its sections and the program's version"

# The page's exit statuses and time limits are the program's own, as its --help states them.
help=$("$INST/bin/Settings" --help)
statuses=$(sed -n 's/^Exit status: //p' <<<"$help" | grep -oE '\b[0-9]+\b' | sort -n | paste -sd' ' -)
[ -n "$statuses" ] || fail "--help names no exit status"
page_statuses=$(sed -n '/^EXIT STATUS$/,/^[A-Z]/p' <<<"$page" | grep -oE '^       [0-9]+ ' | tr -d ' ' \
  | sort -n | paste -sd' ' -)
[ "$page_statuses" = "$statuses" ] \
  || fail "the manual page lists exit statuses '$page_statuses', the program '$statuses'"
limit=$(grep -oE '[0-9]+ seconds' <<<"$help" | head -n1)
[ -n "$limit" ] || fail "--help names no time limit"
exit_section=$(sed -n '/^EXIT STATUS$/,/^[A-Z]/p' <<<"$page" | tr -s ' \n' ' ')
grep -q "within $limit" <<<"$exit_section" || fail "the manual page does not give the program's $limit"
released=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$metainfo")
zcat "$man" | grep -q "^\.TH SETTINGS 1 \"$released\" " \
  || fail "the manual page is not dated $released, the release's date"
pass "the manual page gives the program's exit statuses ($statuses) and its $limit"

"$INST/bin/Settings" --screenshot "$WORK/shots" >"$WORK/shot.log" 2>&1 \
  || { cat "$WORK/shot.log" >&2; fail "installed program failed --screenshot"; }
for name in MainForm HelpForm; do
  [ -s "$WORK/shots/$name.png" ] || fail "installed program wrote no $name.png"
done
pass "installed program renders its windows"

# The Debian package, as cpack makes it, is lintian clean: no error, warning or note of any kind
# that the package does not answer in its overrides.
command -v lintian >/dev/null || fail "lintian is not installed (tools/setup --tests installs it)"
cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log" >&2; fail "cpack could not make the Debian package"; }
deb=$(ls "$WORK"/deb/*.deb)
status=0
lintian --fail-on error,warning,info,pedantic,experimental --display-level '>=pedantic' \
  --display-experimental "$deb" >"$WORK/lintian.log" 2>&1 || status=$?
# Its status: 0 when it has nothing to say, 2 when it has, 1 when it could not check.
[ "$status" != 1 ] || { cat "$WORK/lintian.log" >&2; fail "lintian could not check the package"; }
# Whether the embedded photograph's bytes spell a word lintian knows depends on where the
# linker puts them, so its override may go unused in one build and be needed in the next.
if grep -E '^[EWIPX]: ' "$WORK/lintian.log" | grep -vE '^I: [^ ]+: unused-override spelling-error-in-binary '; then
  fail "lintian finds fault with $(basename "$deb")"
fi
pass "lintian finds nothing to say about $(basename "$deb")"
