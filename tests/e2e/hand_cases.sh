# The circle's popup under a real hand on one window manager, as a table of cases; sourced by
# test_hand_<wm>.sh after lib.sh. The pointer moves by evenly timed XTest steps at a hand's
# pace; outcomes are waited for generously, the motion itself is timed.

POPUP="Interrupt Enable"
HELP="Instructions for Settings utility"

# Client geometry of the popup, or fails.
popup_geometry() {
  local p
  p=$(wait_window "$POPUP" 5) || fail "$WM: no popup"
  geometry "$p"
}

# The popup's geometry once the window manager has done placing it: X Y W H.
settled_popup() {
  local p
  p=$(wait_window "$POPUP" 5) || fail "$WM: no popup"
  settled_geometry "$p"
}

# Fails unless the popup's client place is within a pixel of X Y.
expect_place() {
  local what=$1 x=$2 y=$3 px py pw ph
  read -r px py pw ph <<<"$(settled_popup)"
  [ $((px - x)) -le 1 ] && [ $((x - px)) -le 1 ] && [ $((py - y)) -le 1 ] && [ $((y - py)) -le 1 ] \
    || fail "$WM: $what: the popup's client area is at ($px, $py), not at ($x, $y)"
}

# Opens the popup from its menu entry (pinned) and waits for it.
open_from_menu() {
  menu_key "$MAIN" s i
  wait_window "$POPUP" 5 >/dev/null || fail "$WM: Settings > Interrupt Enable opened no popup"
}

# Clicks the popup's button at client X Y (Previous, Next, Done).
click_in_popup() {
  local px py pw ph
  read -r px py pw ph <<<"$(popup_geometry)"
  hand $((px + $1)) $((py + $2)) 10 0.1
  xdotool click 1
}

# Hovers from the card onto the circle and waits for the popup that opens.
hover_circle() {
  hand "$AWAY_X" "$AWAY_Y" 10 0.15
  hand "$CX" "$CY" 12 0.2
  wait_window "$POPUP" 5 >/dev/null || fail "$WM: pointing at the circle opened no popup"
}

close_popup() {
  if window_visible "$POPUP"; then
    click_in_popup 270 166 # Done
    wait_gone "$POPUP" 5 || fail "$WM: Done did not close the popup"
  fi
}

run_hand_cases() {
  cut_reference_parts
  start_desktop "$1"
  start_at_first_popup
  MAIN=$id
  local px py pw ph bx by
  read -r px py pw ph <<<"$(settled_popup)"
  HOME_X=$px
  HOME_Y=$py
  close_popup
  read -r bx by <<<"$(locate board-part 100 200)" || fail "$WM: the card is not on the screen"
  CX=$((bx + 533 + 23))
  CY=$((by + 63 + 20))
  # A place on the card far from the way between circle and popup.
  AWAY_X=$((bx + 100))
  AWAY_Y=$((by + 390))
  pass "$WM: the popup opened at ($px, $py) from the help window's Start, the card lies at ($bx, $by)"

  local mid_x=$((HOME_X + pw / 2)) mid_y=$((HOME_Y + ph / 2)) seconds
  # Pace from the circle into the popup | it stays open.
  for seconds in 0.3 1.0 1.8; do
    hover_circle
    hand "$mid_x" "$mid_y" "$(awk "BEGIN{print int($seconds * 60)}")" "$seconds"
    sleep 1
    window_visible "$POPUP" || fail "$WM: a move from the circle into the popup over $seconds s lost it"
    pass "$WM: a move from the circle into the popup over $seconds s keeps it open"
    hand "$AWAY_X" "$AWAY_Y" 10 0.15
    wait_gone "$POPUP" 5 || fail "$WM: leaving the popup for the card did not close it"
  done

  # Shown again by a hover, the popup is the active window: Esc reaches it.
  hover_circle
  local active shown
  shown=$(wait_window "$POPUP" 5)
  for _ in $(seq 30); do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [ "$active" = "$shown" ] && break
    sleep 0.1
  done
  [ "$active" = "$shown" ] || fail "$WM: the popup shown again by a hover is not the active window"
  xdotool key Escape
  wait_gone "$POPUP" 5 || fail "$WM: Esc did not reach the popup shown again by a hover"
  pass "$WM: a popup shown again by a hover is active, and Esc closes it"

  hover_circle
  hand "$CX" $((CY + 150)) 30 0.5
  wait_gone "$POPUP" 3 || fail "$WM: the popup stayed while the pointer rested over the card off its way"
  pass "$WM: resting over the card off the way to the popup closes it"

  # Slow exit | where the pointer ends: 1-pixel steps, 60 pixels a second.
  local exit to_x to_y steps
  while IFS='|' read -r exit to_x to_y; do
    [ -n "$exit" ] || continue
    hover_circle
    hand "$mid_x" "$mid_y" 18 0.3
    sleep 0.3
    window_visible "$POPUP" || fail "$WM: the popup closed before the slow exit $exit"
    steps=$(( (to_x - mid_x) * (to_x - mid_x) > (to_y - mid_y) * (to_y - mid_y) ? to_x - mid_x : to_y - mid_y ))
    steps=${steps#-}
    hand "$to_x" "$to_y" "$steps" "$(awk "BEGIN{print $steps / 60}")"
    wait_gone "$POPUP" 1 || fail "$WM: a slow exit $exit left the popup open for more than a second"
    pass "$WM: a slow exit $exit closes the popup within a second"
  done <<EXITS
left|$((HOME_X - 30))|$mid_y
down|$mid_x|$((HOME_Y + ph + 30))
up through the title bar|$mid_x|$((HOME_Y - 40))
EXITS

  local i
  for i in $(seq 10); do
    open_from_menu
    expect_place "reopened $i times by Done and the menu entry" "$HOME_X" "$HOME_Y"
    close_popup
  done
  pass "$WM: 10 times Done and the menu entry: the popup's place does not move"
  open_from_menu
  for i in $(seq 10); do
    click_in_popup 152 166 # Next
    sleep 0.3
    expect_place "after $i times Next" "$HOME_X" "$HOME_Y"
  done
  pass "$WM: 10 times Next: the popup's place does not move"

  # The other windows: shown again any number of times, each at the same place.
  local title key place again
  while IFS='|' read -r title key; do
    [ -n "$title" ] || continue
    place=""
    for i in $(seq 5); do
      menu_key "$MAIN" h "$key"
      local w
      w=$(wait_window "$title" 5) || fail "$WM: Help > $title opened nothing"
      sleep 0.5
      again=$(geometry "$w")
      [ -z "$place" ] && place=$again
      [ "$again" = "$place" ] || fail "$WM: \"$title\" shown again at $again, first at $place"
      wmctrl -i -c "$w"
      wait_gone "$title" 5 || fail "$WM: \"$title\" did not close"
    done
    pass "$WM: \"$title\" shown 5 times, always at the same place"
  done <<WINDOWS
$HELP|o
Technical Support|t
About Settings|a
WINDOWS

  # The window manager ends and starts again: it frames the window anew.
  kill_wm
  start_wm "$WM"
  expect_place "after the window manager started again" "$HOME_X" "$HOME_Y"
  pass "$WM: a pinned popup keeps its place when the window manager starts again"
  close_popup

  free_main_window
  local mx my nx ny
  read -r mx my _ <<<"$(geometry "$MAIN")"
  open_from_menu
  read -r px py pw ph <<<"$(settled_popup)"
  close_popup
  # Dragged by its title bar half off the screen to the left (window managers keep a window
  # moved by a program on the screen), then back.
  drag_main -500
  read -r nx _ <<<"$(geometry "$MAIN")"
  [ "$nx" -lt 0 ] || fail "$WM: the main window did not go off the screen ($nx)"
  open_from_menu
  read -r fx fy <<<"$(settled_popup)"
  [ "$fx" -ge 0 ] || fail "$WM: with the main window half off the screen the popup is off it too ($fx)"
  [ "$fx" -lt "$px" ] || fail "$WM: with the main window half off the screen the popup did not move along"
  close_popup
  drag_main 500
  # Back where the window manager put it: the popup belongs beside the board, wherever that is.
  read -r nx ny _ <<<"$(geometry "$MAIN")"
  open_from_menu
  expect_place "main window back from half off the screen" $((px + nx - mx)) $((py + ny - my))
  close_popup
  pass "$WM: pushed onto the screen with the main window half off it, the popup returns to its place"

  xdotool windowsize "$MAIN" 640 480
  sleep 1
  board_in_view "640 x 480"
  xdotool windowsize "$MAIN" 500 400
  sleep 1
  board_in_view "500 x 400"
  pass "$WM: restored to 640 x 480 and 500 x 400, the photograph is in view below the heading"

  if [ "$WM" = i3 ]; then
    pass "$WM: minimising skipped: i3 has no minimised windows"
    return
  fi
  xdotool windowsize "$MAIN" 823 618
  move_main 100 100
  open_from_menu
  local home
  home=$(settled_popup)
  xdotool key --window "$MAIN" F1
  local help
  help=$(wait_window "$HELP" 5) || fail "$WM: F1 opened no help window"
  local popup
  popup=$(wait_window "$POPUP" 5)
  xdotool windowminimize "$MAIN"
  all_in_state IsUnMapped "$MAIN" "$help" "$popup" \
    || fail "$WM: minimising the main window left a window of the program on the screen"
  pass "$WM: minimising the main window takes the help window and the popup along"
  wmctrl -i -a "$MAIN"
  all_in_state IsViewable "$MAIN" "$help" "$popup" \
    || fail "$WM: restoring the main window did not bring every window back"
  read -r px py _ <<<"$home"
  expect_place "back with the main window" "$px" "$py"
  pass "$WM: restoring the main window brings them back, the popup at its place"
}

# Waits until every window given after the state ($1) is in it (xwininfo's Map State).
all_in_state() {
  local state=$1 w all
  shift
  for _ in $(seq 50); do
    all=1
    for w in "$@"; do map_state "$w" | grep -q "$state" || all=0; done
    [ "$all" = 1 ] && return 0
    sleep 0.1
  done
  return 1
}

# Makes the main window an ordinary window that can be moved and sized.
free_main_window() {
  case $WM in
    i3) i3-msg -q "[id=$MAIN] floating enable" ;;
    *) wmctrl -i -r "$MAIN" -b remove,maximized_vert,maximized_horz ;;
  esac
  sleep 0.5
  xdotool windowsize "$MAIN" 823 618
  move_main 100 100
}

# Drags the main window by its title bar DX pixels to the right, as a hand does.
drag_main() {
  local fx fy
  read -r fx fy <<<"$(frame_corner "$MAIN")"
  [ "$fx" -lt 0 ] && fx=$((fx + 500))
  hand $((fx + 200)) $((fy + 8)) 10 0.1
  xdotool mousedown 1
  sleep 0.2
  hand $((fx + 200 + $1)) $((fy + 8)) 40 0.6
  sleep 0.2
  xdotool mouseup 1
  wait_main_settled
}

wait_main_settled() {
  local last="" now
  for _ in $(seq 40); do
    sleep 0.25
    now=$(geometry "$MAIN")
    [ "$now" = "$last" ] && return
    last=$now
  done
}

# Moves the main window to X Y and waits until the window manager is done with it.
move_main() {
  xdotool windowmove "$MAIN" "$1" "$2"
  wait_main_settled
}

# The photograph fills the client area below the heading, which it leaves uncovered.
board_in_view() {
  local x y w h menu
  read -r x y w h <<<"$(geometry "$MAIN")"
  menu=$(menu_height "$MAIN")
  shot "$WORK/board.png"
  python3 "$E2E_DIR/board_in_view.py" "$WORK/board.png" "$x" "$((y + menu))" "$w" "$((h - menu))" \
    2>"$WORK/board.err" ||
    { cp "$WORK/board.png" /tmp/e2e-hand-board.png; fail "$WM: $1: $(cat "$WORK/board.err") (see /tmp/e2e-hand-board.png)"; }
}
