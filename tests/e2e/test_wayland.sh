#!/usr/bin/env bash
# On a Wayland desktop (weston, headless, with Xwayland): with both displays the program runs
# through Xwayland; asked for Wayland, or with Wayland alone, it runs natively, and its help
# window has the main window as parent.
source "$(dirname "$0")/lib.sh"
command -v weston >/dev/null || fail "weston is not installed (tools/setup --tests installs it)"

export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
SOCKET=wl-settings-test
weston --backend=headless-backend.so --socket=$SOCKET --xwayland --idle-time=0 \
  >"$WORK/weston.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do
  grep -q "xserver listening on display" "$WORK/weston.log" && [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break
  sleep 0.1
done
XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log" | head -n1)
[ -n "$XWAYLAND" ] || { cat "$WORK/weston.log" >&2; fail "weston started no Xwayland"; }
pass "weston runs headless with Xwayland on $XWAYLAND"

# Starts the program with the given environment, logging its Wayland requests, and waits until
# its help window is up, natively or on Xwayland.
start_with() {
  # Emptied here, not by the background start's own redirection, which may come after the
  # first look below and leave the last run's log to be read.
  : >"$WORK/run.log"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$@" \
    "$SETTINGS" >>"$WORK/run.log" 2>&1 &
  RUN_PID=$!
  PIDS+=($RUN_PID)
  for _ in $(seq 150); do
    grep -q 'set_title("Instructions for Settings utility")' "$WORK/run.log" && return
    DISPLAY=$XWAYLAND xdotool search --onlyvisible --name '^Instructions for Settings utility$' >/dev/null 2>&1 && return
    sleep 0.1
  done
}

stop_run() {
  kill "$RUN_PID" 2>/dev/null || true
  wait "$RUN_PID" 2>/dev/null || true
}

# The xdg_toplevel that carries a title, from the program's Wayland log.
toplevel_titled() {
  sed -n "s/.*-> \(xdg_toplevel@[0-9]*\)\.set_title(\"$1\").*/\1/p" "$WORK/run.log" | head -n1
}

# Environment | how the program must run
while IFS='|' read -r env mode; do
  [ -n "$env" ] || continue
  start_with $env
  case $mode in
    xwayland)
      ! grep -q "xdg_toplevel" "$WORK/run.log" || fail "$env: the program opened native Wayland windows"
      main=$(DISPLAY=$XWAYLAND wait_window "Setup" 5) || fail "$env: no Setup window on Xwayland"
      help=$(DISPLAY=$XWAYLAND wait_window "Instructions for Settings utility" 5) || fail "$env: no help window on Xwayland"
      [ "$(DISPLAY=$XWAYLAND transient_for "$help")" = "$main" ] || fail "$env: the help window is not owned by the main window"
      ;;
    native)
      main=$(toplevel_titled "Setup")
      help=$(toplevel_titled "Instructions for Settings utility")
      [ -n "$main" ] && [ -n "$help" ] || { tail -20 "$WORK/run.log" >&2; fail "$env: no native Setup and help windows"; }
      grep -q "$help\.set_parent($main)" "$WORK/run.log" || fail "$env: the help window's parent is not the main window"
      grep -q "$main\.set_app_id(\"tarn8812-settings\")" "$WORK/run.log" || fail "$env: the app id is not the desktop entry's name"
      ;;
  esac
  stop_run
  pass "$env: runs $mode, the help window owned by the main window"
done <<CASES
DISPLAY=$XWAYLAND WAYLAND_DISPLAY=$SOCKET|xwayland
DISPLAY=$XWAYLAND WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland|native
WAYLAND_DISPLAY=$SOCKET|native
CASES
