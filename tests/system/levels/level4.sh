# A player who has won levels 1 to 3 starts level 4 on a 16:9 screen of 1366 x 768 with a
# window manager, where the game runs in full screen: Play, level 4's button on the map
# and the loading screen's Continue bring the level, whose storm comic runs to its end.
# The first tip asks for a click on the damaged house and points its arrow at it; a click
# where the arrow points is taken (the tip is done) and the repair tip follows. Each step's
# screenshot and the log are kept in the build folder's "level4".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"

keep_shots "$BUILD_DIR/level4"
start_window_manager
player_who_won 4
level_from_map 4

# The storm comic runs to its end; the first tip follows with its arrow, and a click where
# it points is taken.
wait_for_text "$LOG" "cComics: comic 2 starts" 60
wait_for_text "$LOG" "cComics: comic 2 ends" 120
wait_for_tip 14
follow_arrow 14 tip-14
wait_for_tip 15
point_away
step tip-15
tips_followed level4
