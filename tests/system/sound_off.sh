# Without an audio device the game runs silently: one warning in the log, no error,
# and it starts and ends as usual with the sound manager in its place.
source "$(dirname "$0")/lib/common.sh"

# openal-soft's wave driver pointed at a folder that does not exist: no device opens.
printf '[wave]\nfile = %s/missing/out.wav\n' "$WORK" > "$WORK/alsoft.conf"
export ALSOFT_CONF="$WORK/alsoft.conf" ALSOFT_DRIVERS=wave

start_game silent
LOG="$WORK/silent/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

[ "$(grep -c "Sound system not initialized" "$LOG")" = 1 ] || fail "not exactly one line about the missing sound system"
grep -q "Warning: Sound system not initialized (no audio device)" "$LOG" || fail "no warning about the missing device"
grep -q "Error:" "$LOG" && fail "an error was logged"
time_up=$(line_of "$LOG" "-*- Initialize Input manager -*-")
sound_up=$(line_of "$LOG" "-*- Initialize Sound manager -*-")
loop_down=$(line_of "$LOG" "-*- Shutdown main loop -*-")
sound_down=$(line_of "$LOG" "-*- Shutdown Sound manager -*-")
engine_down=$(line_of "$LOG" "-*- Shutdown engine -*-")
[ "$sound_up" -gt "$time_up" ] || fail "the sound manager did not start after the input manager"
[ "$sound_down" -gt "$loop_down" ] && [ "$engine_down" -gt "$sound_down" ] || fail "the sound manager did not shut down in order"
echo "sound_off: ok"
