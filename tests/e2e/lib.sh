# The desktop helper library of the end-to-end tests, bench/soak and bench/run: a private X
# desktop with a window manager, the program under test, timed pointer motion and screenshots.
# Source it with the program's path as its argument; it cleans up on exit.
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$E2E_DIR/../.." && pwd)
SETTINGS=${1:?usage: test.sh path/to/Settings}
WORK=$(mktemp -d)
PIDS=()

cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A key pressed and released as a hand does.
tap() { xdotool keydown "$1"; sleep 0.05; xdotool keyup "$1"; sleep 0.1; }

# Starts the program (with the arguments after TITLE) and waits for its main window (sets id);
# Esc in the help window that opens by itself presses its Start, which opens the first circle's
# popup, titled TITLE ("Interrupt Enable" on the built-in card) (sets popup).
start_at_first_popup() {
  local title=${1:-Interrupt Enable}
  [ $# -eq 0 ] || shift
  start_settings "$@"
  id=$(wait_window "Setup" 15) || fail "no window titled Setup"
  local help
  help=$(wait_window "Instructions for Settings utility" 5) || fail "the help window did not open"
  escape_in "$help"
  wait_gone "Instructions for Settings utility" 5 || fail "Esc did not close the help window"
  popup=$(wait_window "$title" 5) || fail "Esc on the help window opened no popup"
}

# Whether two numbers lie within TOLERANCE (default 8) of each other: a window manager's frame
# may differ by a few pixels from the one the program sized a window with.
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le "${3:-8}" ]; }

# Whether one of the program's menus is open on the screen: a menu is a window of the
# program's own that the window manager does not manage (override-redirect), and not a tooltip.
menu_open() {
  local w
  for w in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
    xwininfo -id "$w" | grep -q "Override Redirect State: yes" || continue
    xwininfo -id "$w" | grep -q IsViewable || continue
    xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"Settings"' || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
    return 0
  done
  return 1
}

# Waits up to $2 seconds (default 5) for a menu to open; fails, saying what opened none ($1),
# if none does.
wait_menu() {
  local _
  for _ in $(seq $((${2:-5} * 10))); do
    menu_open && return 0
    sleep 0.1
  done
  fail "$1 opened no menu"
}

# Brings window $1 to the front and waits up to 2 seconds until it has the keyboard (a window
# manager activates a window before the X server moves the focus to it, and the program may
# still be activating a window it has just shown).
focus_window() {
  local _
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  for _ in $(seq 20); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Opens a menu of window $1 with Alt+$2 and, once the menu is on the screen, presses $3 in it
# (a key pressed before the menu is open goes to the window instead). The window is brought to
# the front first, up to three times while the menu does not open.
menu_key() {
  local _
  for _ in 1 2 3; do
    focus_window "$1" || true
    xdotool key --window "$1" "alt+$2"
    (wait_menu "Alt+$2" 2) 2>/dev/null && break
  done
  wait_menu "Alt+$2" 1
  xdotool key "$3"
}

# Brings window $1 to the front and presses Esc in it.
escape_in() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  tap Escape
}

# Moves the pointer to X Y in STEPS steps (default $GLIDE_STEPS or 20), 12 ms apart, in one
# xdotool run so that the machine's load does not change the pace.
glide() {
  local x1=$1 y1=$2 steps=${3:-${GLIDE_STEPS:-20}} x0 y0 i args=()
  eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=')"
  x0=$X; y0=$Y
  for i in $(seq 1 "$steps"); do
    args+=(mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps)) sleep 0.012)
  done
  xdotool "${args[@]}"
}
pass() { echo "ok: $*"; }

# Moves the pointer to X Y in STEPS evenly timed steps over SECONDS, as a hand does (the XTest
# helper built with the tests).
hand() {
  "${E2E_MOTION:-$(dirname "$SETTINGS")/tests/e2e_motion}" move "$@" ||
    fail "the timed-motion helper failed (E2E_MOTION)"
}

# A private X desktop with a window manager: openbox (the default), i3, icewm, xfwm4 or fluxbox.
start_desktop() {
  start_x 1280x1024
  start_wm "${1:-openbox}"
  unset QT_QPA_PLATFORM
}

# A private X server of the given size (further arguments go to Xvfb), without a window
# manager; sets DISPLAY and XVFB_PID. The server picks a free display itself: tests run beside
# others that start servers too.
start_x() {
  local size=$1
  shift
  rm -f "$WORK/display"
  # No key auto-repeat: under load xdotool's release can come late enough for a repeat to
  # reach the window that a key just opened (an Esc that hides the help window would go on
  # to close the popup that takes its place).
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -r "$@" 3>"$WORK/display" \
    >>"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  PIDS+=($XVFB_PID)
  for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n 1 "$WORK/display")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
}

# Starts the window manager $1 (again) and waits until it manages the screen.
start_wm() {
  WM=$1
  command -v "$WM" >/dev/null || fail "$WM is not installed (tools/setup installs it)"
  case $WM in
    i3) i3 -c "$E2E_DIR/i3.config" >>"$WORK/wm.log" 2>&1 & ;;
    # It keeps its settings on the session bus.
    xfwm4) dbus-run-session -- xfwm4 >>"$WORK/wm.log" 2>&1 & ;;
    *) "$WM" >>"$WORK/wm.log" 2>&1 & ;;
  esac
  WM_PID=$!
  PIDS+=($WM_PID)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  sleep 0.5
}

# Ends the window manager and the X server that start_x and start_wm started; unsets DISPLAY.
stop_desktop() {
  kill "$WM_PID" "$XVFB_PID" 2>/dev/null || true
  wait "$WM_PID" "$XVFB_PID" 2>/dev/null || true
  local p kept=()
  for p in "${PIDS[@]}"; do [ "$p" = "$WM_PID" ] || [ "$p" = "$XVFB_PID" ] || kept+=("$p"); done
  PIDS=("${kept[@]}")
  unset DISPLAY
}

# Ends the window manager, as a crash or a restart by the user would, and waits for it to go.
kill_wm() {
  kill "$WM_PID" 2>/dev/null || true
  wait "$WM_PID" 2>/dev/null || true
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || break
    sleep 0.1
  done
}

start_settings() {
  "$SETTINGS" "$@" >"$WORK/settings.log" 2>&1 &
  SETTINGS_PID=$!
  PIDS+=($SETTINGS_PID)
}

# Prints the id of the visible window with exactly this title, waiting up to $2 seconds.
wait_window() {
  local title=$1 timeout=${2:-10} id
  for _ in $(seq $((timeout * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until no visible window has this title.
wait_gone() {
  local title=$1 timeout=${2:-10}
  for _ in $(seq $((timeout * 10))); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

window_visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Absolute client geometry of a window: X Y W H.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}/^  Width/{w=$2}/^  Height/{h=$2}END{print x, y, w, h}'
}

# Waits until window $1's geometry has stayed the same for half a second (a window manager
# frames and places a new window in steps, and the program may ask for its place again on a
# slow machine), then prints it: X Y W H.
settled_geometry() {
  local last="" now same=0
  for _ in $(seq 40); do
    now=$(geometry "$1")
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && { echo "$now"; return; }
    else
      same=0
    fi
    last=$now
    sleep 0.25
  done
  echo "$now"
}

# The window that the window manager framed window $1 in (the window itself when it has no
# frame), found through the window tree: it holds for window managers that do not publish their
# frame extents.
frame_window() {
  local id=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  for _ in $(seq 10); do
    parent=$(xwininfo -id "$id" -tree | awk '/Parent window id:/{print $4}')
    [ -z "$parent" ] || [ "$((parent))" -eq "$((root))" ] && break
    id=$parent
  done
  echo "$id"
}

# Absolute top-left corner of the frame around window $1: X Y.
frame_corner() {
  xwininfo -id "$(frame_window "$1")" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}END{print x, y}'
}

# Frame extents that the window manager put around a window: LEFT RIGHT TOP BOTTOM. A window
# manager under load may frame a window a little after it shows: waited for, up to 5 seconds.
frame_extents() {
  local e
  for _ in $(seq 50); do
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)
    [[ $e == *=* ]] && break
    sleep 0.1
  done
  if [[ $e == *=* ]]; then
    sed -e 's/.*= //' -e 's/,//g' <<<"$e"
    return
  fi
  # Not published (yet): the frame as the window tree has it.
  local x y w h fx fy fw fh
  read -r x y w h <<<"$(geometry "$1")"
  read -r fx fy fw fh <<<"$(geometry "$(frame_window "$1")")"
  [ -n "$x" ] && [ -n "$fx" ] || fail "window $1 has no frame extents, and no frame in the window tree"
  echo $((x - fx)) $((fx + fw - x - w)) $((y - fy)) $((fy + fh - y - h))
}

shot() { import -window root "$1"; }

wait_exit() {
  local pid=$1 timeout=${2:-10}
  for _ in $(seq $((timeout * 10))); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.1
  done
  return 124
}

# Height of the menu bar of window $1: rows from its top to the white client area.
menu_height() {
  local id=$1 x y w h
  read -r x y w h <<<"$(geometry "$id")"
  shot "$WORK/menu.png"
  python3 "$E2E_DIR/menu_height.py" "$WORK/menu.png" "$x" "$y"
}

# Screen position of the photograph's top-left corner in the main window $1: the board
# centres itself on the window's outer size, in client coordinates.
photo_origin() {
  local id=$1 x y w h fl fr ft fb menu
  read -r x y w h <<<"$(geometry "$id")"
  read -r fl fr ft fb <<<"$(frame_extents "$id")"
  menu=$(menu_height "$id")
  [ "$menu" -gt 0 ] || fail "no menu bar above the white client area"
  echo $((x + (w + fl + fr - 600) / 2)) $((y + menu + (h + ft + fb - 420) / 2))
}

# The window that window $1 is transient for, as a decimal id (empty when none).
transient_for() {
  local hex
  hex=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$hex" ] && printf '%d\n' "$hex"
}

map_state() { xwininfo -id "$1" | grep "Map State"; }

# Cuts parts of the program's own pictures (--screenshot), to find the card and the popup on the
# screen wherever they lie: $WORK/board-part.png, 100 and 200 pixels right of and below the
# photograph's corner, and $WORK/popup-part.png, the caption of the popup's panel, 54 and 23
# pixels into its client area (above the check boxes, whose focus ring comes and goes).
cut_reference_parts() {
  QT_QPA_PLATFORM=offscreen "$SETTINGS" --screenshot "$WORK/ref" --with-popup --screen 1600x1000 \
    >/dev/null 2>&1 || fail "no pictures from --screenshot"
  python3 "$E2E_DIR/cut_reference_parts.py" "$WORK" || fail "could not cut the reference parts"
}

# Where a part of the program's pictures lies on the screen now, less its offset: X Y, or fails.
locate() {
  local part=$1 dx=$2 dy=$3
  shot "$WORK/now.png"
  python3 "$E2E_DIR/locate.py" "$WORK/now.png" "$WORK/$part.png" "$dx" "$dy"
}

