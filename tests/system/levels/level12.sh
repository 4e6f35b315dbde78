# A player who has won levels 1 to 11 starts level 12, the ridge crown, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 12's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic. The tip about the town hall's new floor points its arrow at the button over the
# town hall; a click where the arrow points is taken. Each step's screenshot and the log
# are kept in the build folder's "level12".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"

keep_shots "$BUILD_DIR/level12"
start_window_manager
player_who_won 12
level_from_map 12

wait_for_tip 27
follow_arrow 27 tip-special-button
point_away
step tips-done
tips_followed level12
finish_game level12
