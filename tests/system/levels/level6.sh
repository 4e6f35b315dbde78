# A player who has won levels 1 to 5 starts level 6, the ring town, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 6's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic. The parameter panel's tips follow one another, each closed with its OK: the people
# counter, then the power counter. With PLAY_TO_WIN=1 the level is played on to its win:
# a town house on each free plot of two by two cells, and a cottage on each single free
# plot left, fill every free plot of the ring; then the buildings the storms damaged are
# repaired until its people reach sixty. The garbage pile stays where it lies, for a plot
# cleared of it would be free again. Each step's screenshot and the log are kept in the build
# folder's "level6".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The card of the town house on the houses' tab (the cottage's is the first).
TOWN_HOUSE_CARD=2
# The free plots: of two by two cells (their cells with the smallest x and y), and of one.
TOWN_HOUSE_PLOTS=("6 8" "8 8" "14 6" "12 8" "8 12" "12 14" "14 14")
COTTAGE_PLOTS=("14 9" "15 9" "6 14" "7 14" "8 14" "9 14" "7 15")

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

CARD_WAIT=300
for plot in "${TOWN_HOUSE_PLOTS[@]}"; do
  pick_card_number $TOWN_HOUSE_CARD $HOUSE_TAB
  build TownHouse $plot
done
for plot in "${COTTAGE_PLOTS[@]}"; do
  pick_card $HOUSE_TAB
  build Cottage $plot
done
tend_until_goals 6
win_level 6
finish_game level6

