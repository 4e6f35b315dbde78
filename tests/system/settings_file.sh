# After a run the settings are saved in the writable folder as one line; the resolution
# edited there sizes the window of the next start; a damaged file is reported and the
# game starts with the shipped settings.
source "$(dirname "$0")/lib/common.sh"

SAVED="$WORK/player/common/settings.xml"
LOG="$WORK/player/ruk.log"

# run_once: starts the game, checks the client size of its window, closes it.
run_once() {
  local size=$1
  rm -f "$LOG"
  start_game player
  wait_for_text "$LOG" "-*- Initialize main loop -*-"
  local window
  window=$(xdotool search --class "$WINDOW_CLASS" | head -n 1)
  [ -n "$window" ] || fail "no window of class $WINDOW_CLASS"
  xwininfo -id "$window" | grep -q "Width: ${size%x*}" && xwininfo -id "$window" | grep -q "Height: ${size#*x}" \
    || fail "window is not $size: $(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' ')"
  close_game "$LOG"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
}

run_once 1024x768
[ -f "$SAVED" ] || fail "no settings saved in the writable folder"
expected='<?xml version="1.0" encoding="UTF-8"?><main><graph fsaa="0" full_screen="0" resolution="1024 768" vsync="1" /><sound music_volume="50" sound_volume="50" /></main>'
[ "$(cat "$SAVED")" = "$expected" ] || fail "saved settings differ: $(cat "$SAVED")"
[ "$(wc -l < "$SAVED")" = 0 ] || fail "the settings file is not one line"
grep -q "Can't get property" "$LOG" && fail "a property the data ships was not found: $(grep "Can't get property" "$LOG")"
grep -q "Error:" "$LOG" && fail "an error was logged"

sed -i 's/resolution="1024 768"/resolution="800 600"/' "$SAVED"
run_once 800x600
grep -qF 'resolution="800 600"' "$SAVED" || fail "the edited resolution was not kept"

printf '<main><graph resolution="640 480"' > "$SAVED"
run_once 1024x768
grep -qF "Error: Error while parsing '$SAVED' xml:" "$LOG" || fail "the parse error is not logged"
grep -qF "Error: the saved settings '$SAVED' are damaged; the default settings are used" "$LOG" \
  || fail "the fallback is not logged"
[ "$(cat "$SAVED")" = "$expected" ] || fail "the damaged file was not replaced by sound settings"

# Well-formed but unusable values: each is replaced by its default, named in a warning,
# and the corrected settings are saved.
for graph in 'resolution="0 0"' 'resolution="-5 99999" full_screen="maybe" fsaa="4000000000"'; do
  printf '<?xml version="1.0" encoding="UTF-8"?><main><graph %s /><sound music_volume="250" /></main>' "$graph" > "$SAVED"
  run_once 1024x768
  grep -qF "Warning: the setting 'music_volume' of section 'sound' is '250', which can't be used; it is set to 50" "$LOG" \
    || fail "the volume is not reported"
  for key in $(echo "$graph" | grep -o '[a-z_]*='); do
    grep -qF "Warning: the setting '${key%=}' of section 'graph'" "$LOG" || fail "${key%=} is not reported"
  done
  [ "$(cat "$SAVED")" = "$expected" ] || fail "the unusable settings were not saved corrected: $(cat "$SAVED")"
done
echo "settings_file: ok"
