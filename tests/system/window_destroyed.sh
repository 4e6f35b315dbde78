# A window destroyed from outside, as "xdotool windowclose" does without asking, ends
# the game through its normal shut-down: exit 0, the shut-down banners logged, the
# player's registry saved with nobody playing, and no X error on the terminal.
source "$(dirname "$0")/lib/common.sh"

start_game player
LOG="$WORK/player/ruk.log"
PROFILES="$WORK/player/profiles/profiles.xml"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
grep -qF 'NowPlaying="1"' "$PROFILES" || fail "the running game is not on record as playing: $(cat "$PROFILES")"

window=$(game_window)
[ -n "$window" ] || fail "no window of class $WINDOW_CLASS"
xdotool windowclose "$window" || fail "can't destroy the window"
wait_for_exit "$GAME_PID" 30
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS: $(cat "$WORK/player.out")"

grep -qF 'NowPlaying="0"' "$PROFILES" || fail "the player is still on record as playing: $(cat "$PROFILES")"
grep -qF 'Nell' "$PROFILES" || fail "the player is gone"
loop_down=$(line_of "$LOG" "-*- Shutdown main loop -*-")
input_down=$(line_of "$LOG" "-*- Shutdown Input manager -*-")
engine_down=$(line_of "$LOG" "-*- Shutdown engine -*-")
[ "$loop_down" -gt 0 ] && [ "$input_down" -gt "$loop_down" ] && [ "$engine_down" -gt "$input_down" ] \
  || fail "shut-down banners missing or out of order"
grep -q "onClose(): exit requested" "$LOG" && fail "a window that is gone asked for a confirmation"
grep -q "Error:" "$LOG" && fail "an error was logged: $(grep "Error:" "$LOG" | head -n 3)"
grep -qi "X Error\|BadWindow\|BadDrawable" "$WORK/player.out" && fail "X errors on the terminal: $(head -n 5 "$WORK/player.out")"
echo "window_destroyed: ok"
