# A player who has won levels 1 to 3 plays level 4 on a 16:9 screen of 1366 x 768 with a
# window manager, where the game runs in full screen: Play, level 4's button on the map
# and the loading screen's Continue bring the level, whose storm comic runs to its end.
# The first tip points its arrow at the damaged cottage: a click where it points opens the
# cottage's actions, and the repair tip's arrow points at Repair, which is clicked there.
# With PLAY_TO_WIN=1 the level is played on to its win: the damaged town house is
# repaired from its action panel, a row of cottages goes up behind the road, then the old
# house by the fire is repaired, which meets the goal of three repairs, and every building
# the storms damage later is repaired as its damage icon shows while the rent is collected
# until the purse reaches its goal. The purse's highest amount counts, but the town's own
# houses earn some five coins a second, and the storms keep some of them damaged: its
# thousand more came only after nine minutes. A cottage costs 100 and earns a coin a
# second, and the storms strike one building at a time: with six more the purse, spent
# down to some 1,500, climbs past 2,500 minutes sooner. Tips that come with play (garbage
# dropped, every worker out) are followed as they show. The results show and the profile keeps the level
# won. Each step's screenshot and the log are kept in the build folder's "level4".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The damaged town house and old house (their cells with the smallest x and y).
TOWN_HOUSE="11 4"
OLD_HOUSE="12 11"
# Free plots of one cell in the row behind the road, where neither litter nor the click
# targets of the buildings behind them lie.
COTTAGE_PLOTS=("4 7" "5 7" "6 7" "7 7" "8 7" "9 7")

keep_shots "$BUILD_DIR/level4"
start_window_manager
player_who_won 4
level_from_map 4

# The storm comic runs to its end; the first tip follows with its arrow at the damaged
# cottage, then the repair tip with its arrow at Repair.
wait_for_text "$LOG" "cComics: comic 2 starts" 60
wait_for_text "$LOG" "cComics: comic 2 ends" 120
wait_for_tip 14
follow_arrow 14 tip-14
wait_for_tip 15
follow_arrow 15 tip-15 right
step repair-started
tips_followed level4

repair $TOWN_HOUSE
for plot in "${COTTAGE_PLOTS[@]}"; do
  pick_card $HOUSE_TAB
  build Cottage $plot
done
repair $OLD_HOUSE
tend_until_goals 4
win_level 4
finish_game level4
