# A second start while the first runs finds the first window, raises it and exits at
# once, without a window, a log or a second main loop.
source "$(dirname "$0")/lib/common.sh"

start_game first
FIRST=$GAME_PID
wait_for_text "$WORK/first/ruk.log" "-*- Initialize main loop -*-"

# It leaves before its engine starts, but its start-up as a process alone (the sanitizers'
# program of 140 MB loaded and set up) takes seconds of a busy core.
start_game second
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "second instance exit status $EXIT_STATUS"
[ -e "$WORK/second/ruk.log" ] && fail "the second instance wrote a log"
[ "$(grep -cF -- "-*- Initialize main loop -*-" "$WORK/first/ruk.log")" = 1 ] || fail "a second main loop banner"
kill -0 "$FIRST" || fail "the first instance ended"

close_game "$WORK/first/ruk.log"
wait_for_exit "$FIRST"
[ "$EXIT_STATUS" = 0 ] || fail "first instance exit status $EXIT_STATUS"
echo "second_instance: ok"
