# A player who has won levels 1 to 9 starts level 10, the far side of the ridge after the
# gale, on a 16:9 screen of 1366 x 768 with a window manager, where the game runs in full
# screen: Play, level 10's button on the map, which is locked and opens its dialog, the
# dialog's Unlock (lit for the stars she has won) and the loading screen's Continue bring
# the level, which opens with no comic and no tip. Each step's screenshot and the log are kept
# in the build folder's "level10".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"

keep_shots "$BUILD_DIR/level10"
start_window_manager
player_who_won 10
level_from_map 10

point_away
step level
tips_followed level10
finish_game level10
