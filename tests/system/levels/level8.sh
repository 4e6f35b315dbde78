# A player who has won levels 1 to 7 starts level 8, the twin lanes, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 8's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic and no tip.
# With PLAY_TO_WIN=1 the level is played on to its win: the two garbage piles are pulled
# down from their action panels, two wind generators go up from the industry tab, workers
# are hired with the button beside their counter until eighteen work for the town, town
# houses from the houses' tab raise the rent to its goal, and parks and gardens from the
# eco tab then the ecology, which the town houses lower, to its goal; meanwhile the
# buildings the storms damage are repaired and the litter that drops is cleared.
# Each step's screenshot and the log are kept in the build folder's "level8".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The garbage piles (their cells).
GARBAGE_PILES=("10 6" "9 14")
# The cards of the wind generator on the industry tab and of the town house on the houses'
# tab; the goals of the rent, the workers, the ecology and the wind generators.
WIND_CARD=3
TOWN_HOUSE_CARD=2
RENT_GOAL=1
WORKERS_GOAL=2
ECOLOGY_GOAL=3
WIND_GOAL=4
# Free plots, none of them where litter or a treasure may come: of one cell beside the
# power station for the wind generators, of two by two cells for the town houses.
WIND_PLOTS=("15 6" "15 7")
TOWN_HOUSE_PLOTS=("11 4" "11 7" "8 11")
# The eco buildings as the ecology asks for them: the card on the eco tab, the unit type and
# the plot (a park takes two by two cells, a garden one), along the west lane.
ECO_BUILDINGS=("2 Park 4 6" "2 Park 4 8" "2 Park 4 10" "1 Garden 4 14" "1 Garden 5 14" "1 Garden 4 15" "1 Garden 5 15")

keep_shots "$BUILD_DIR/level8"
start_window_manager
player_who_won 8
level_from_map 8

point_away
step level
tips_followed level8

for pile in "${GARBAGE_PILES[@]}"; do unit_action $pile 1 1; done
build_each WindGenerator WIND_PLOTS $WIND_CARD $INDUSTRY_TAB goal_ticked $WIND_GOAL
hire_until_goal_met $WORKERS_GOAL
CARD_WAIT=300
build_each TownHouse TOWN_HOUSE_PLOTS $TOWN_HOUSE_CARD $HOUSE_TAB goal_ticked $RENT_GOAL
build_listed ECO_BUILDINGS $ECO_TAB goal_ticked $ECOLOGY_GOAL
tend_until_goals 8
win_level 8
finish_game level8
