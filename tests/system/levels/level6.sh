# A player who has won levels 1 to 5 starts level 6, the ring town, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 6's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic. The parameter panel's tips follow one another, each closed with its OK: the people
# counter, then the power counter. Played on to the win (PLAY_TO_WIN=1), every free plot of
# the ring town gets a house, as the goal counts them down: a town house on each square of
# four free plots, a cottage on each plot left alone; the rent is collected meanwhile. Each
# step's screenshot and the log are kept in the build folder's "level6".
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

# The squares of four free plots, by their cell with the smallest x and y, and the single
# free plots beside the houses, the cafes and the garbage.
SQUARES=("6 8" "8 8" "14 6" "12 8" "8 12" "12 14" "14 14")
SINGLES=("14 9" "15 9" "6 14" "7 14" "8 14" "9 14" "7 15")
for plot in "${SQUARES[@]}"; do
  pick_card_number 2 $HOUSE_TAB
  build TownHouse $plot
done
for plot in "${SINGLES[@]}"; do
  pick_card $HOUSE_TAB
  build Cottage $plot
done
win_level 6
finish_game level6
