# Whatever window size the saved settings hold, the game reaches its main menu, drawn
# whole in the largest 4:3 area of its window: a size that can't be used opens the default
# window, one the screen (Xvfb's 1280 x 1024) can't hold opens full screen, one smaller than
# the layouts shows them smaller. The saved size and the player's windowed choice stay as
# they were.
source "$(dirname "$0")/lib/common.sh"

LOG="$WORK/player/ruk.log"
SETTINGS="$WORK/player/common/settings.xml"

new_player_left "$LOG" Mira

# A row: the saved resolution and the window the game must open.
rows=("0 0=1024x768" "-5 -5=1024x768" "99999 99999=1280x1024" "1600 1200=1280x1024" "320 240=320x240"
      "400 150=400x150")
for row in "${rows[@]}"; do
  resolution=${row%=*} window=${row#*=}
  printf '<?xml version="1.0" encoding="UTF-8"?><main><graph fsaa="0" full_screen="0" resolution="%s" vsync="1" /><sound music_volume="50" sound_volume="50" /></main>' \
    "$resolution" > "$SETTINGS"
  mv "$LOG" "$WORK/before-${resolution// /x}.log"
  start_game player
  wait_for_text "$LOG" "-*- Initialize main loop -*-"
  # A key through each logo, with the pointer in the middle of the window, where the keys go.
  for _ in 1 2 3; do
    # shellcheck disable=SC2046
    xdotool mousemove --window "$(game_window)" $(ui_xy 512 384) key space || fail "can't press space"
    sleep 0.3
  done
  wait_for_text "$LOG" "createMainMenu(): the main menu for the current player"
  geometry=$(xwininfo -id "$(game_window)" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  [ "$geometry" = "$window" ] || fail "with the resolution '$resolution' the window is $geometry, not $window"
  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 400 360 420) 60
  name="menu-${resolution// /x}"
  shot "$name"
  # The menu's background in the corners of the 4:3 area, its plate in the middle.
  for corner in "12 12" "1012 12" "12 756" "1012 756"; do
    # shellcheck disable=SC2086
    shows "$name" $corner 'r + g + b > 90' || fail "with the resolution '$resolution' the UI does not reach its corner $corner"
  done
  shows "$name" 390 440 'r > 200 && g > 180 && b > 140' || fail "with the resolution '$resolution' the menu's plate does not show"
  close_game "$LOG"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "with the resolution '$resolution' the exit status is $EXIT_STATUS"
  grep -qF 'full_screen="0"' "$SETTINGS" || fail "the player's windowed choice was not kept: $(cat "$SETTINGS")"
  case $resolution in
    -*|0*) ;;
    *) grep -qF "resolution=\"$resolution\"" "$SETTINGS" || fail "the saved size was not kept: $(cat "$SETTINGS")" ;;
  esac
done
echo "saved_window_size: ok"
