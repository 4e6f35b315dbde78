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
sleep 1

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

# expect_game_goes_on NAME: the question and the darkening are gone.
expect_game_goes_on() {
  sleep 0.8
  shot "$1"
  local now plate_now
  now=$(level "$1" 50 50)
  plate_now=$(level "$1" 512 300)
  [ $((now - back)) -le 3 ] && [ $((back - now)) -le 3 ] || fail "$1: the screen stays darkened ($now vs $back)"
  [ $((plate_now - middle)) -le 3 ] && [ $((middle - plate_now)) -le 3 ] \
    || fail "$1: the question is still shown ($plate_now vs $middle)"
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
