#!/usr/bin/env bash
# A display that cannot be reached, or that goes away under the running program, ends it with
# status 1 and a message of its own, never with the toolkit's abort or a crash.
source "$(dirname "$0")/lib.sh"

free_display() {
  local n
  for n in $(seq 200 260); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { echo ":$n"; return; }; done
}

# What is set | what the message must say
while IFS='|' read -r env expect; do
  [ -n "$env" ] || continue
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK" $env \
    timeout 20 "$SETTINGS" >"$WORK/out.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || { cat "$WORK/out.log" >&2; fail "$env: status $status, expected 1"; }
  grep -q "^Settings: .*$expect" "$WORK/out.log" || { cat "$WORK/out.log" >&2; fail "$env: not the program's message"; }
  pass "$env: status 1 with \"$(grep '^Settings:' "$WORK/out.log" | head -n1 | cut -c1-70)...\""
done <<CASES
DISPLAY=$(free_display)|cannot open the X display
WAYLAND_DISPLAY=no-such-compositor|cannot connect to the Wayland display
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-compositor|cannot connect to the Wayland display
CASES

start_desktop
start_settings
wait_window "Setup" 15 >/dev/null || fail "no window titled Setup"
sleep 1
kill "${PIDS[0]}"   # the X server
status=0
wait_exit "$SETTINGS_PID" 15 || status=$?
[ "$status" -eq 1 ] || { cat "$WORK/settings.log" >&2; fail "after the X server stopped: status $status, expected 1"; }
grep -q "^Settings: the connection to the display was lost" "$WORK/settings.log" \
  || { cat "$WORK/settings.log" >&2; fail "after the X server stopped: not the program's message"; }
pass "the X server stopping under the running program ends it with status 1 and its message"
