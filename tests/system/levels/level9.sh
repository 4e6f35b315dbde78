# A player who has won levels 1 to 8 starts level 9, the tarn, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 9's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic and no tip.
# With PLAY_TO_WIN=1 the level is played on to its win: the three cottages of the player's
# get a garden each from their action panels, a bank goes up from the shops' tab, parks
# and gardens from the eco tab raise the ecology to its goal, and town houses from the
# houses' tab the rent to its goal, the buildings the storms damage repaired meanwhile.
# Each step's screenshot and the log are kept in the build folder's "level9".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The player's cottages (their cells).
COTTAGES=("3 5" "5 5" "15 12")
# The cards of the bank on the shops' tab and of the town house on the houses' tab; the
# goals of the ecology and the rent.
BANK_CARD=5
TOWN_HOUSE_CARD=2
ECOLOGY_GOAL=2
RENT_GOAL=3
# Free plots of two by two cells, none of them where litter or a treasure may come: for the
# bank by the road, and for the town houses on the shore.
BANK_PLOT="9 11"
TOWN_HOUSE_PLOTS=("13 13" "16 13")
# The eco buildings as the ecology asks for them: the card on the eco tab, the unit type and
# the plot (a park takes two by two cells, a garden one), north of the road.
ECO_BUILDINGS=("2 Park 3 7" "2 Park 6 7" "2 Park 8 7" "1 Garden 5 11" "1 Garden 6 11" "1 Garden 5 12" "1 Garden 6 12")

keep_shots "$BUILD_DIR/level9"
start_window_manager
player_who_won 9
level_from_map 9

point_away
step level
tips_followed level9

# A cottage's panel offers its garden first, then its solar roof, Sell and Pull down.
for cottage in "${COTTAGES[@]}"; do unit_action $cottage 1 4; done
pick_card_number $BANK_CARD $COMMERCIAL_TAB
build Bank $BANK_PLOT
CARD_WAIT=300
build_listed ECO_BUILDINGS $ECO_TAB goal_ticked $ECOLOGY_GOAL
build_each TownHouse TOWN_HOUSE_PLOTS $TOWN_HOUSE_CARD $HOUSE_TAB goal_ticked $RENT_GOAL
tend_until_goals 9
win_level 9
finish_game level9
