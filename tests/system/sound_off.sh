# Without an audio device the game runs silently: one warning in the log, no error,
# and it starts and ends as usual with the sound manager in its place. The terminal shows
# that warning alone: the audio libraries' own complaints about the missing device stay
# off it, ALSA's kept in the log.
source "$(dirname "$0")/lib/common.sh"

SOUND_OFF_LINE="Warning: Sound system not initialized (no audio device): the game runs without sound"

# openal-soft's wave driver pointed at a folder that does not exist: no device opens.
printf '[wave]\nfile = %s/missing/out.wav\n' "$WORK" > "$WORK/alsoft.conf"
# ALSA, as on a machine without a sound card: its default device names a card there is not.
printf 'pcm.!default { type hw card nosuchcard }\n' > "$WORK/asound.conf"

# silent_start NAME ENVIRONMENT...: a start and a close of the game without a device.
silent_start() {
  local name=$1 setting; shift
  export "$@"
  start_game "$name"
  for setting in "$@"; do unset "${setting%%=*}"; done
  LOG="$WORK/$name/ruk.log"
  OUT="$WORK/$name.out"
  wait_for_text "$LOG" "-*- Initialize main loop -*-"
  close_game "$LOG"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "$name: exit status $EXIT_STATUS"
}

for start in "wave ALSOFT_CONF=$WORK/alsoft.conf ALSOFT_DRIVERS=wave" \
             "alsa ALSA_CONFIG_PATH=$WORK/asound.conf ALSOFT_DRIVERS=alsa"; do
  # shellcheck disable=SC2086
  silent_start $start
  name=${start%% *}
  [ "$(grep -c "Sound system not initialized" "$LOG")" = 1 ] || fail "$name: not exactly one line about the missing sound system"
  grep -q "$SOUND_OFF_LINE" "$LOG" || fail "$name: no warning about the missing device"
  grep -q "Error:" "$LOG" && fail "$name: an error was logged"
  [ "$(cat "$OUT")" = "$SOUND_OFF_LINE" ] || fail "$name: the terminal shows more than the sound warning: $(head -n 12 "$OUT")"
  time_up=$(line_of "$LOG" "-*- Initialize Input manager -*-")
  sound_up=$(line_of "$LOG" "-*- Initialize Sound manager -*-")
  loop_down=$(line_of "$LOG" "-*- Shutdown main loop -*-")
  sound_down=$(line_of "$LOG" "-*- Shutdown Sound manager -*-")
  engine_down=$(line_of "$LOG" "-*- Shutdown engine -*-")
  [ "$sound_up" -gt "$time_up" ] || fail "$name: the sound manager did not start after the input manager"
  [ "$sound_down" -gt "$loop_down" ] && [ "$engine_down" -gt "$sound_down" ] || fail "$name: the sound manager did not shut down in order"
done
# ALSA's own account of the missing card is in the log.
grep -qF "ALSA: " "$WORK/alsa/ruk.log" || fail "ALSA's messages did not reach the log"
echo "sound_off: ok"
