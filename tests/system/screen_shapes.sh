# On monitors of three shapes (16:9 at 1366 x 768, 16:10 at 1440 x 900 and 4:3 at
# 1024 x 768), full screen beside a window manager as a player of such a monitor has it, a
# new player's road from the main menu through level 1's loading screen into the level: the
# UI fills the largest 4:3 area in the middle of the screen; beside it the menu and the
# loading screen show nothing, so nothing of the level being built shows before its
# Continue, and the level shows its field there. The in-game menu's Map then leaves the
# level: watched every tenth of a second from the yes until the district map has settled,
# the screen is never black (nor black but for a tile of water) for two looks running, the
# level staying on the screen until the map fades in. The map's fade-in starts from black:
# on a slow renderer its first frame stays up until the next, and one look may fall on it.
source "$(dirname "$0")/lib/common.sh"

# side_strips NAME: the mean brightness (0 to 100) of the parts of screenshot NAME beside
# the UI's 4:3 middle, left and right, without the two pixels next to it; nothing when the
# screen is 4:3.
side_strips() {
  local width height fitted strip
  read -r width height <<< "$(identify -format "%w %h" "$WORK/$1.png")"
  fitted=$(( height * 4 / 3 < width ? height * 4 / 3 : width ))
  strip=$(( (width - fitted) / 2 - 2 ))
  [ "$strip" -gt 0 ] || return 0
  for x in 0 $(( width - strip )); do
    convert "$WORK/$1.png" -crop "${strip}x${height}+${x}+0" -colorspace Gray -format "%[fx:int(100*mean)]\n" info:
  done
}

# dark_beside NAME: whether the parts of screenshot NAME beside the UI's middle are black.
dark_beside() {
  local mean
  for mean in $(side_strips "$1"); do [ "$mean" -le 1 ] || return 1; done
}

# field_beside NAME: whether the parts of screenshot NAME beside the UI's middle show more
# than black.
field_beside() {
  local mean
  for mean in $(side_strips "$1"); do [ "$mean" -gt 5 ] || return 1; done
}

# The in-game menu's Map button.
MAP_BUTTON="512 542"
# Seconds of frames watched from the yes on: the level's hand-over and the map's coming.
LEAVING_SECONDS=8

# leave_for_map: Escape opens the in-game menu, its Map asks and the yes leaves the level;
# every frame watched from the yes on goes into $WORK/$folder-frames, and two frames running
# whose pixels are near black for the most part fail.
leave_for_map() {
  local frames="$WORK/$folder-frames" dark
  for _ in 1 2 3 4 5 6; do
    press_key Escape
    eventually 5 grep -qF 'cUGameMenu: "Level 1" shown' "$LOG" && break
  done
  grep -qF 'cUGameMenu: "Level 1" shown' "$LOG" || fail "on $screen the in-game menu did not open"
  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 542 200 50)
  # shellcheck disable=SC2046,SC2086
  click_at $(ui_xy $MAP_BUTTON)
  wait_for_question
  mkdir -p "$frames"
  # shellcheck disable=SC2086
  ui_click $YES_BUTTON
  "$TOOLS/x11_frames" "$LEAVING_SECONDS" 100 "$frames" > "$frames/dark.txt" || fail "on $screen no frames were taken"
  grep -qF "cMainMenu: district map requested (level 1)" "$LOG" \
    || fail "on $screen the map did not come within ${LEAVING_SECONDS}s of the yes"
  dark=$(awk '$2 > 80 && last > 80 {printf "frames %s and %s (%s%% and %s%% black) ", $1 - 1, $1, last, $2}
    { last = $2 }' "$frames/dark.txt")
  [ -z "$dark" ] || fail "on $screen the screen went black between the yes and the map: $dark"
}

for screen in 1366x768 1440x900 1024x768; do
  use_screen "$screen"
  start_window_manager
  folder="player-$screen"
  LOG="$WORK/$folder/ruk.log"
  mkdir -p "$WORK/$folder/common"
  printf '<?xml version="1.0" encoding="UTF-8"?><main><graph fsaa="0" full_screen="1" resolution="1024 768" vsync="1" /><sound music_volume="50" sound_volume="50" /></main>' \
    > "$WORK/$folder/common/settings.xml"
  start_game "$folder"
  wait_for_text "$LOG" "-*- Initialize main loop -*-"
  geometry=$(xwininfo -id "$(game_window)" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  [ "$geometry" = "$screen" ] || fail "the full-screen window on a screen of $screen is $geometry"
  skip_logos "$LOG"
  create_player "$LOG" Nell
  point_at 2 2
  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 400 360 420)
  shot "menu-$screen"
  shows "menu-$screen" 390 440 'r > 200 && g > 180 && b > 140' || fail "on $screen the menu's plate is not in its place"
  for corner in "12 12" "1012 12" "12 756" "1012 756"; do
    # shellcheck disable=SC2086
    shows "menu-$screen" $corner 'r + g + b > 90' || fail "on $screen the menu does not reach its corner $corner"
  done
  dark_beside "menu-$screen" || fail "on $screen the menu shows beside its middle: $(side_strips "menu-$screen")"

  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 330 200 60)
  # shellcheck disable=SC2046
  click_until $(ui_xy 512 330) 10 grep -qF "cMainMenu: level 1 of district 0 starts" "$LOG"
  wait_for_text "$LOG" "cPreloader: level 1 is ready" "$LEVEL_LOAD_LIMIT"
  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 730 200 50)
  shot "loading-$screen"
  dark_beside "loading-$screen" || fail "on $screen the level shows beside the loading screen: $(side_strips "loading-$screen")"
  shows "loading-$screen" 512 600 'r > 200 && g > 180 && b > 140' || fail "on $screen the loading screen's hint is not in its place"

  # shellcheck disable=SC2046
  click_until $(ui_xy 512 730) 10 grep -qF "cGame: level 1 of district 0 is loaded" "$LOG"
  skip_comic "$LOG"
  # Once the loading screen has faded out.
  eventually 30 shot_shows "level-$screen" field_beside \
    || fail "on $screen the level's field does not reach beside the UI's middle: $(side_strips "level-$screen")"

  leave_for_map
  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 384 300 200)
  close_game "$LOG"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "on $screen the exit status is $EXIT_STATUS"
  if grep -q "Error:" "$LOG"; then fail "on $screen an error was logged: $(grep "Error:" "$LOG" | head -n 3)"; fi
done
echo "screen_shapes: ok"
