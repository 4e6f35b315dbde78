# A player who has won levels 1 to 4 starts level 5 on a 16:9 screen of 1366 x 768 with a
# window manager, where the game runs in full screen: Play, level 5's button on the map
# and the loading screen's Continue bring the lake town; no comic opens it. The first tip
# shows the workers counter and is closed with its OK; the next points its arrow at the
# button that hires workers, and a click where it points hires them. Each step's
# screenshot and the log are kept in the build folder's "level5".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"

keep_shots "$BUILD_DIR/level5"
start_window_manager
player_who_won 5
level_from_map 5

wait_for_tip 16
point_away
step tip-16
press_for_tip 16 $(tip_ok 16)
wait_for_tip 17
follow_arrow 17 tip-17 up
tips_followed level5

# To the win: the hire button the tip pointed at hires once more, until the goal of twenty
# workers shows its tick; the two cottages get a garden each (their rent grows, the town's
# reaches 150) and then a solar roof each, repaired first when a storm has damaged them;
# two more cottages go up beside them (unless the goals are met before), so that the rent
# stays at 150 while the storms, which strike cottages most, keep one of them damaged;
# then the storms' damage is repaired until every goal is met at once.
HIRE_BUTTON=$AIM
WORKERS_GOAL=4
click_until_goal_met $WORKERS_GOAL $HIRE_BUTTON
for house in "12 5" "13 5"; do unit_action $house 1 4; done
for house in "12 5" "13 5"; do unit_action $house 1 3; done
COTTAGE_PLOTS=("13 7" "14 7")
build_each Cottage COTTAGE_PLOTS 1 $HOUSE_TAB goals_met 5
tend_until_goals 5
win_level 5
finish_game level5
