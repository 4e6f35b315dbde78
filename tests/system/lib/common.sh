# Shared steps of the whole-program tests. Each test runs under its own Xvfb server
# (DISPLAY is set) with the build folder as its first argument and working folder.
set -u
BUILD_DIR=${1:?build folder}
GAME="$BUILD_DIR/plumvale"
TOOLS="$BUILD_DIR/test_tools"
WORK=$(mktemp -d /tmp/ruk-system-XXXXXX)
GAME_PIDS=()

cleanup() {
  for pid in "${GAME_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# The reason comes again after the logs' ends, where a shortened output still shows it.
fail() {
  echo "FAIL: $*" >&2
  for log in "$WORK"/*/ruk.log; do [ -f "$log" ] && { echo "--- $log"; tail -n 40 "$log"; }; done
  # The game's own output holds what the sanitizers report at its exit.
  for out in "$WORK"/*.out; do [ -s "$out" ] && { echo "--- $out"; tail -n 30 "$out"; }; done
  echo "FAIL: $*" >&2
  exit 1
}

# start_game NAME [ARGS...]: runs the game in the background with its own writable
# folder $WORK/NAME; its pid is in GAME_PID.
start_game() {
  local name=$1; shift
  (cd "$BUILD_DIR" && exec "$GAME" -sharedDir "$WORK/$name" "$@" > "$WORK/$name.out" 2>&1) &
  GAME_PID=$!
  GAME_PIDS+=("$GAME_PID")
}

# start_window_manager: openbox on the test's X server, as on a player's desktop, where the
# window manager runs before the game maps its window (and so gives it the keyboard); returns
# once openbox has announced itself on the root window.
start_window_manager() {
  openbox --sm-disable > /dev/null 2>&1 &
  GAME_PIDS+=("$!")
  eventually 30 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || fail "openbox did not start"
}

# Seconds a level may take to load: on two cores shared with other tests, under the
# sanitizers, the first load takes over a minute.
LEVEL_LOAD_LIMIT=150

# eventually SECONDS COMMAND [ARGS...]: runs COMMAND until it succeeds, for at most
# SECONDS; a state the game reaches over some frames is awaited rather than slept for.
# COMMAND runs twice at least: on busy cores one look at the screen may outlast SECONDS,
# and the one look would have been taken before the game drew what a click asked for.
eventually() {
  local end=$((SECONDS + $1)) tries=0; shift
  until "$@"; do
    tries=$((tries + 1))
    [ "$SECONDS" -lt "$end" ] || [ "$tries" = 1 ] || return 1
    sleep 0.25
  done
}

# The waits below count seconds on the clock: on busy cores each try takes longer than
# its pause, so a count of tries would run far past the limit without a word.
# wait_for_text FILE TEXT [SECONDS]
wait_for_text() {
  eventually "${3:-60}" grep -qF -- "$2" "$1" 2>/dev/null || fail "'$2' did not appear in $1 within ${3:-60}s"
}

# wait_for_exit PID [SECONDS]: sets EXIT_STATUS.
exited() { ! kill -0 "$1" 2>/dev/null; }
wait_for_exit() {
  eventually "${2:-60}" exited "$1" || fail "process $1 did not exit within ${2:-60}s"
  wait "$1"
  EXIT_STATUS=$?
}

# line_of FILE TEXT: the number of the first line holding TEXT (0 when none).
line_of() {
  local n
  n=$(grep -nF -- "$2" "$1" | head -n 1 | cut -d: -f1)
  echo "${n:-0}"
}

WINDOW_CLASS="Korvath_Korvath/PlumvaleRidge"

# wait_for_count FILE TEXT COUNT [SECONDS]: waits until TEXT is in FILE COUNT times.
holds_count() { [ "$(grep -cF -- "$2" "$1" 2>/dev/null)" -ge "$3" ]; }
wait_for_count() {
  eventually "${4:-30}" holds_count "$1" "$2" "$3" || fail "'$2' did not appear $3 times in $1 within ${4:-30}s"
}

# box_print X Y WIDTH HEIGHT: a checksum of a box of the window centred on X Y.
box_print() {
  "$TOOLS/window_box" "$(game_window)" $(($1 - $3 / 2)) $(($2 - $4 / 2)) "$3" "$4"
}

# wait_settled X Y WIDTH HEIGHT [SECONDS]: waits until a box of the window centred on
# X Y stays the same over three screenshots (a fade or slide into it has ended), so a
# click lands on a view that takes it.
wait_settled() {
  local same=0 before="" now end=$((SECONDS + ${5:-30}))
  while [ "$same" -lt 2 ]; do
    [ "$SECONDS" -lt "$end" ] || fail "the window did not settle around $1 $2 within ${5:-30}s"
    sleep 0.35
    now=$(box_print "$1" "$2" "$3" "$4")
    if [ "$now" = "$before" ]; then same=$((same + 1)); else same=0; fi
    before=$now
  done
}

# wait_for_tip_plate LOG N X Y: tutorial tip N has shown and its plate, centred on window
# pixel X Y, has faded in and stands still. The box watched is the plate's middle, a little
# right of its centre: clear of the bobbing arrow beside the plate and of the flower at its
# upper left corner.
wait_for_tip_plate() {
  wait_for_text "$1" "cTutorialManager: tip $2 shows"
  wait_settled $(($3 + 10)) "$4" 280 100
}

# The exit question's buttons in the UI (window pixels in a window of the layouts' size).
YES_BUTTON="432 450"
NO_BUTTON="592 450"

game_window() { xdotool search --class "$WINDOW_CLASS" | head -n 1; }

# ui_xy X Y [X Y ...]: window pixels of a point of the UI, one "x y" line a point: the
# layouts' 1024 x 768 fill the largest 4:3 area in the middle of the window, 1:1 in a window
# of that size. The window is looked up once for all the points.
ui_xy() {
  local geometry
  geometry=$(xwininfo -id "$(game_window)") || fail "no window of class $WINDOW_CLASS"
  awk -v points="$*" '/Width:/ { w = $2 } /Height:/ { h = $2 } END {
    fw = int(h * 4 / 3); if (fw > w) fw = w; fh = int(w * 3 / 4); if (fh > h) fh = h
    n = split(points, p, " ")
    for (i = 1; i < n; i += 2) printf "%d %d\n", (w - fw) / 2 + p[i] * fw / 1024, (h - fh) / 2 + p[i + 1] * fh / 768 }' <<< "$geometry"
}

# ui_box X Y WIDTH HEIGHT: a box of the UI centred on X Y in window pixels, as
# wait_settled takes it.
ui_box() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 <<< "$(ui_xy $(( $1 - $3 / 2 )) $(( $2 - $4 / 2 )) $(( $1 + $3 / 2 )) $(( $2 + $4 / 2 )) | tr '\n' ' ')"
  echo $(( (x0 + x1) / 2 )) $(( (y0 + y1) / 2 )) $(( x1 - x0 > 1 ? x1 - x0 : 2 )) $(( y1 - y0 > 1 ? y1 - y0 : 2 ))
}

# use_screen WIDTHxHEIGHT: what follows runs on a private Xvfb server whose screen has that
# size (a monitor of another shape than the tests' own); the one before is stopped.
SCREEN_PID=""
use_screen() {
  local displayfile
  [ -n "$SCREEN_PID" ] && kill "$SCREEN_PID" 2>/dev/null
  displayfile=$(mktemp "$WORK/display-XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$displayfile" 2>/dev/null &
  SCREEN_PID=$!
  GAME_PIDS+=("$SCREEN_PID")
  eventually 10 test -s "$displayfile" || fail "Xvfb did not start with a screen of $1"
  export DISPLAY=":$(cat "$displayfile")"
}

# ui_click X Y: a click on a point of the UI.
ui_click() {
  # shellcheck disable=SC2046
  click_at $(ui_xy "$1" "$2")
}

# shot NAME: a screenshot of the game's window into $WORK/NAME.png.
shot() { import -window "$(game_window)" "$WORK/$1.png" || fail "no screenshot $1"; }

# match_reference NAME [X0,Y0,X1,Y1 ...]: the screenshot $WORK/NAME.png looks like its
# committed reference image outside the rectangles (lib/match-reference.sh); a failing
# shot is kept in the build folder's "reference_failures".
match_reference() {
  local name=$1; shift
  bash "$(dirname "${BASH_SOURCE[0]}")/match-reference.sh" "$WORK/$name.png" "$name" \
    "$BUILD_DIR/reference_failures" "$@" || fail "$name does not look like its reference image"
}

# ask_to_close LOG: a close request from the window manager; returns once the exit
# question is up and has faded in.
ask_to_close() {
  local log=$1 before
  before=$(grep -cF "onClose(): exit requested" "$log")
  "$TOOLS/x11_close" --class "$WINDOW_CLASS" || fail "no window of class $WINDOW_CLASS"
  wait_for_count "$log" "onClose(): exit requested" $((before + 1))
  wait_for_question
}

# wait_for_question: waits until a yes/no question in the middle of the UI has faded in.
wait_for_question() {
  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 430 360 110)
}

# quit_with_escape LOG X Y: Escape asks whether to leave and a click at window pixels X Y
# answers yes; the game must then exit with 0 and without an "Error:" line in LOG.
quit_with_escape() {
  local log=$1 x=$2 y=$3 before
  before=$(grep -cF "onClose(): exit requested" "$log")
  press_key Escape
  wait_for_count "$log" "onClose(): exit requested" $((before + 1))
  wait_for_question
  click_at "$x" "$y"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
  if grep -q "Error:" "$log"; then fail "an error was logged: $(grep "Error:" "$log" | head -n 3)"; fi
}

# point_at X Y: moves the pointer into the game's window, at window pixels.
point_at() {
  local window
  window=$(game_window)
  [ -n "$window" ] || fail "no window of class $WINDOW_CLASS"
  xdotool mousemove --sync --window "$window" "$1" "$2" || fail "can't move the pointer to $1 $2"
  sleep 0.2
}

# click_at X Y: a left click in the game's window.
click_at() {
  point_at "$1" "$2"
  xdotool click 1 || fail "can't click at $1 $2"
}

# click_until X Y SECONDS CHECK [ARGS...]: a click at window pixels X Y, repeated while
# CHECK does not hold within SECONDS of it. Some buttons show before they take clicks (the
# main menu's act only a few frames after its fade-in ends), and on a busy machine those
# frames are long: a player whose click did nothing clicks again.
click_until() {
  local x=$1 y=$2 seconds=$3; shift 3
  for _ in 1 2 3 4 5; do
    click_at "$x" "$y"
    eventually "$seconds" "$@" && return 0
  done
  fail "five clicks at $x $y were not taken"
}

# press_play LOG TEXT: Play in the main menu until TEXT appears in LOG (a second press once
# the menu took the first does nothing: its fade-out clears its buttons' handlers).
press_play() {
  wait_settled 512 330 200 60
  click_until 512 330 10 grep -qF -- "$2" "$1"
}

# open_menu LOG COUNT: Escape until the in-game menu has been shown COUNT times (the level
# takes keys only once its start has played). A key the game has not yet taken on a busy
# machine is given time: a second Escape behind it would close the menu again.
open_menu() {
  for _ in 1 2 3 4 5 6; do
    holds_count "$1" 'cUGameMenu: "' "$2" && return 0
    press_key Escape
    eventually 10 holds_count "$1" 'cUGameMenu: "' "$2" && return 0
  done
  fail "the in-game menu did not open"
}

# close_game LOG: closes the window and answers the exit question with yes, whatever the
# window's size.
close_game() {
  ask_to_close "$1"
  # shellcheck disable=SC2086
  ui_click $YES_BUTTON
}

# shot_shows NAME CHECK [ARGS...]: takes screenshot NAME and runs CHECK NAME ARGS on it
# (for eventually).
shot_shows() {
  local name=$1 check=$2; shift 2
  shot "$name" && "$check" "$name" "$@"
}

# rgb FILE X Y: the red, green and blue (0..255) of a pixel of a screenshot.
rgb() { "$TOOLS/pixels" "$1" --crop "1x1+$2+$3" | awk -F'[(),: ]+' 'NR == 2 { print $3, $4, $5 }'; }

# shows NAME UX UY TEST: whether the pixel of screenshot NAME at the UI's point UX UY (a
# point outside the UI's 4:3 middle too) has a colour (r g b) for which the awk condition
# TEST holds.
shows() {
  local r g b
  # shellcheck disable=SC2046
  read -r r g b <<< "$(rgb "$WORK/$1.png" $(ui_xy "$2" "$3"))"
  awk -v r="$r" -v g="$g" -v b="$b" "BEGIN { exit !($4) }"
}

# pointer_inside: the pointer into the middle of the game's window, where the keys go.
# Without --sync, which waits for a move that never comes when the pointer is there.
pointer_inside() {
  local window
  window=$(game_window)
  [ -n "$window" ] || fail "no window of class $WINDOW_CLASS"
  xdotool mousemove --window "$window" 512 384 || fail "can't move the pointer into the window"
}

# press_key KEY: a key press for the game's window.
press_key() {
  pointer_inside
  xdotool key "$1" || fail "can't press $1"
}

# skip_logos LOG: a key through each logo of the start screen; returns once the start
# screen has handed over.
skip_logos() {
  local key
  for key in 1 2 3; do
    press_key space
    sleep 0.3
  done
  wait_for_text "$1" "createMainMenu():"
}

# wait_for_name_dialog: waits until the new player's name dialog has faded in (its title;
# the name field's cursor blinks).
wait_for_name_dialog() { wait_settled $(ui_box 512 295 400 50); }

# create_player LOG NAME: types the first player's name into the new-profile dialog and
# confirms it; returns once the main menu shows that name.
create_player() {
  wait_for_text "$1" "createMainMenu(): asking for the first player's name"
  wait_for_name_dialog
  pointer_inside
  xdotool type --delay 60 "$2" || fail "can't type $2"
  xdotool key Return || fail "can't press Return"
  wait_for_text "$1" "userNameChanged(): player $2"
}

# enter_level LOG LEVEL [DISTRICT]: from level LEVEL's loading screen into the level: waits
# until the level is ready, presses Continue (again when the press came before the button
# took it) and returns once the level is loaded, the first time or again after a restart.
enter_level() {
  local log=$1 loaded="cGame: level $2 of district ${3:-0} is loaded" entered
  entered=$(grep -cF -- "$loaded" "$log")
  wait_for_count "$log" "cPreloader: level $2 is ready" $((entered + 1)) "$LEVEL_LOAD_LIMIT"
  wait_settled 512 730 200 50
  click_until 512 730 10 holds_count "$log" "$loaded" $((entered + 1))
}

# skip_comic LOG: after "cGame: level N of district 0 is loaded", a comic that opens the
# level is closed with Escape; returns once it has ended, at once when no comic shows.
skip_comic() {
  local log=$1 starts=0 ends=0
  for _ in $(seq 30); do
    starts=$(grep -cE "cComics: comic [0-9]+ starts" "$log")
    ends=$(grep -cE "cComics: comic [0-9]+ ends" "$log")
    [ "$starts" -gt "$ends" ] && break
    sleep 0.1
  done
  [ "$starts" -gt "$ends" ] || return 0
  press_key Escape
  for _ in $(seq 300); do
    [ "$(grep -cE "cComics: comic [0-9]+ ends" "$log")" -ge "$starts" ] && return 0
    sleep 0.1
  done
  fail "the comic did not end within 30s of Escape"
}

# add_to_profiles PROPS: adds the property elements PROPS to every player's property file
# of the writable folder (a player prepared as if she had played).
add_to_profiles() {
  local profile profiles=0
  for profile in "$WORK"/player/profiles/*.xml; do
    case "$profile" in */profiles.xml) continue ;; esac
    grep -q '</[A-Za-z]*>[[:space:]]*$' "$profile" || fail "unexpected profile file $profile"
    sed -i "s#\(</[A-Za-z]*>\)[[:space:]]*\$#$1\1#" "$profile"
    profiles=$((profiles + 1))
  done
  [ "$profiles" -gt 0 ] || fail "no profile file"
}

# new_player_left LOG NAME: a first start in the writable folder "player" that makes the
# player NAME and leaves the game again with status 0.
new_player_left() {
  start_game player
  wait_for_text "$1" "-*- Initialize main loop -*-"
  skip_logos "$1"
  create_player "$1" "$2"
  wait_settled 512 300 300 200
  close_game "$1"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
}

# returning_player_plays LOG NAME: starts the game again for the player NAME (the first
# run's log kept as first_run.log) and presses Play in the main menu, which opens the
# district map.
returning_player_plays() {
  mv "$1" "$WORK/first_run.log"
  start_game player
  wait_for_text "$1" "-*- Initialize main loop -*-"
  skip_logos "$1"
  wait_for_text "$1" "userNameChanged(): player $2"
  press_play "$1" "cMainMenu: district map requested (level -1)"
}

# keep_shots FOLDER: the test's screenshots and the player's log are copied into FOLDER
# (emptied now) when the test ends, to be looked at after a run.
keep_shots() {
  KEPT_SHOTS=$1
  rm -rf "$KEPT_SHOTS"
  trap 'mkdir -p "$KEPT_SHOTS"; cp "$WORK"/*.png "$WORK/player/ruk.log" "$KEPT_SHOTS/" 2>/dev/null; cleanup' EXIT
}
