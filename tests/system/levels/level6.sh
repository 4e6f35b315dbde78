# A player who has won levels 1 to 5 starts level 6, the ring town, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 6's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic. The parameter panel's tips follow one another, each closed with its OK: the people
# counter, then the power counter. Each step's screenshot and the log are kept in the
# build folder's "level6".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"

keep_shots "$BUILD_DIR/level6"
start_window_manager
player_who_won 6
level_from_map 6

wait_for_tip 19
step tip-people
press_for_tip 19 $(tip_ok 19)
wait_for_tip 21
step tip-power
press_for_tip 21 $(tip_ok 21)
point_away
step tips-done
tips_followed level6
finish_game level6

