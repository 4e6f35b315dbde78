# With a fresh writable folder the game runs through its logos and the first player's
# name into the main menu. A close request from the window manager brings up the exit
# question over the darkened menu; Escape and "no" take it away and the game goes on;
# "yes" ends the game in the shut-down order.
source "$(dirname "$0")/lib/common.sh"

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
wait_for_text "$LOG" "showFirstScreen(): first screen shown"
skip_logos "$LOG"
create_player "$LOG" Tess
wait_settled 512 300 400 200

# level NAME X Y: the grey level (0..255) of a pixel of a screenshot.
level() { convert "$WORK/$1.png" -format "%[fx:int(255*p{$2,$3}.intensity)]" info:; }

shot first
back=$(level first 50 50)
middle=$(level first 512 300)
[ "$back" -gt 40 ] || fail "the main menu is not shown (level $back)"

# The question: the screen darkened around a bright plate in the middle.
ask_to_close "$LOG"
shot question
dimmed=$(level question 50 50)
plate=$(level question 512 300)
[ $((dimmed * 10)) -lt $((back * 6)) ] || fail "the screen is not darkened under the question ($dimmed vs $back)"
[ "$plate" -gt 120 ] || fail "no question plate in the middle (level $plate)"

# game_goes_on NAME: a screenshot NAME without the question and the darkening.
game_goes_on() {
  shot "$1"
  now=$(level "$1" 50 50)
  plate_now=$(level "$1" 512 300)
  [ $((now - back)) -le 3 ] && [ $((back - now)) -le 3 ] && [ $((plate_now - middle)) -le 3 ] \
    && [ $((middle - plate_now)) -le 3 ]
}

# expect_game_goes_on NAME: the question and the darkening go away and the game runs on.
expect_game_goes_on() {
  eventually 20 game_goes_on "$1" \
    || fail "$1: the question or the darkening stays (corner $now vs $back, middle $plate_now vs $middle)"
  kill -0 "$GAME_PID" || fail "$1: the game ended"
}

point_at 700 650
xdotool key Escape || fail "can't press Escape"
wait_for_count "$LOG" "onExitDecline(): the game goes on" 1
expect_game_goes_on after_escape

ask_to_close "$LOG"
# shellcheck disable=SC2086
click_at $NO_BUTTON
wait_for_count "$LOG" "onExitDecline(): the game goes on" 2
expect_game_goes_on after_no

ask_to_close "$LOG"
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

confirm=$(line_of "$LOG" "onExitConfirm(): the player leaves the game")
loop_down=$(line_of "$LOG" "-*- Shutdown main loop -*-")
sound_down=$(line_of "$LOG" "-*- Shutdown Sound manager -*-")
input_down=$(line_of "$LOG" "-*- Shutdown Input manager -*-")
engine_down=$(line_of "$LOG" "-*- Shutdown engine -*-")
[ "$confirm" -gt 0 ] || fail "the exit was not confirmed"
[ "$loop_down" -gt "$confirm" ] && [ "$input_down" -gt "$loop_down" ] && [ "$sound_down" -gt "$loop_down" ] \
  && [ "$engine_down" -gt "$input_down" ] && [ "$engine_down" -gt "$sound_down" ] || fail "shut-down banners out of order"
[ "$(grep -cF "onClose(): exit requested" "$LOG")" = 3 ] || fail "not three exit questions"
grep -q "Error:" "$LOG" && fail "an error was logged: $(grep "Error:" "$LOG" | head -n 3)"
echo "exit_confirmation: ok"
