#!/usr/bin/env bash
# Natively on Wayland, under a real hand: hovering from the circle into its popup keeps the popup
# open, and Next (the card's lone entry) keeps it where it is. Weston draws into a private X
# server, so that the pointer moves by XTest at a hand's pace; weston places the windows, and
# they are found on the screen by parts of the program's own pictures.
source "$(dirname "$0")/lib.sh"
command -v weston >/dev/null || fail "weston is not installed (tools/setup installs it)"
POPUP="Interrupt Enable"

start_x 1600x1000
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
SOCKET=wl-settings-hand
weston --backend=x11-backend.so --socket=$SOCKET --width=1600 --height=1000 --idle-time=0 \
  >"$WORK/weston.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$SOCKET" ] || { cat "$WORK/weston.log" >&2; fail "weston did not start"; }

cut_reference_parts

: >"$WORK/run.log"
env -u DISPLAY WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$SETTINGS" >>"$WORK/run.log" 2>&1 &
PIDS+=($!)
titled() { grep -c "set_title(\"$1\")" "$WORK/run.log" || true; }
popup_toplevels() { titled "$POPUP"; }
# Whether the popup's last window is still there (not destroyed since it was made).
popup_open() {
  local id line
  line=$(grep -n "set_title(\"$POPUP\")" "$WORK/run.log" | tail -n1)
  id=$(sed -n 's/.*-> \(xdg_toplevel@[0-9]*\)\.set_title.*/\1/p' <<<"$line")
  [ -n "$id" ] || return 1
  ! tail -n +"${line%%:*}" "$WORK/run.log" | grep -q "$id\.destroy()"
}
for _ in $(seq 150); do [ "$(titled "Instructions for Settings utility")" -gt 0 ] && break; sleep 0.1; done
[ "$(titled "Instructions for Settings utility")" -gt 0 ] || { tail "$WORK/run.log" >&2; fail "no help window"; }
sleep 1
# Esc in the help window: Start, which opens the popup; Esc again closes the popup.
xdotool mousemove 800 960
xdotool key Escape
for _ in $(seq 50); do [ "$(popup_toplevels)" -gt 0 ] && break; sleep 0.1; done
[ "$(popup_toplevels)" -gt 0 ] || fail "Start opened no popup"
sleep 0.5
xdotool key Escape
for _ in $(seq 50); do popup_open || break; sleep 0.1; done
! popup_open || fail "Esc did not close the popup"
sleep 0.5

read -r bx by <<<"$(locate board-part 100 200)" || fail "the card is not on the screen"
cx=$((bx + 533 + 23))
cy=$((by + 63 + 20))
pass "the card lies at ($bx, $by)"

# The way there starts away from the circle. On a loaded machine weston may pass the pointer's
# arrival on late or not at all: the hand goes away and back again, up to three times.
for _ in 1 2 3; do
  made=$(popup_toplevels)
  hand $((bx + 100)) $((by + 380)) 10 0.2
  hand "$cx" "$cy" 12 0.2
  for _ in $(seq 50); do [ "$(popup_toplevels)" -gt "$made" ] && break; sleep 0.1; done
  popup_open && break
done
popup_open || fail "pointing at the circle opened no popup"
sleep 0.5
read -r px py <<<"$(locate popup-part 54 23)" || fail "the popup is not on the screen"
hand $((px + 152)) $((py + 100)) 60 1.0
sleep 1
popup_open || fail "a move from the circle into the popup over 1.0 s lost it"
pass "a move from the circle into the popup over 1.0 s keeps it open (popup at ($px, $py))"

made=$(popup_toplevels)
hand $((px + 152)) $((py + 166)) 10 0.2
xdotool click 1
sleep 1
popup_open || fail "Next closed the popup"
[ "$(popup_toplevels)" -eq "$made" ] || fail "Next made the popup a new window, which the compositor places anew"
read -r nx ny <<<"$(locate popup-part 54 23)" || fail "after Next the popup is not on the screen"
[ "$nx" -eq "$px" ] && [ "$ny" -eq "$py" ] || fail "Next moved the popup from ($px, $py) to ($nx, $ny)"
pass "Next keeps the popup where it is"
