# A player who has won levels 1 to 10 starts level 11, the mill town, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 11's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic and no tip.
# With PLAY_TO_WIN=1 the level is played on to its win: a park from the eco tab goes up
# first where litter would come (what came there all the same is taken away), workers are
# hired with the button beside their counter until twenty-four work for the town, an
# oceanarium goes up from the shops' tab, parks from the eco tab fill the plots of two by
# two cells, where treasures would come first, the two cottages and the town house get a
# solar roof each from their action panels, the cottages' among them clicked on their walls
# over the park in front, and cottages from the houses' tab fill the last free plots of the
# four blocks, the buildings the storms damage left as they are.
# Each step's screenshot and the log are kept in the build folder's "level11".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The player's cottages and town house (their cells with the smallest x and y).
ROOFED=("6 12" "7 12" "12 12")
# The cards of the oceanarium on the shops' tab and of the park on the eco tab; the goal of
# the workers.
OCEANARIUM_CARD=7
PARK_CARD=2
WORKERS_GOAL=3
# The free plots of the four blocks: of two by two cells for the oceanarium and the parks,
# and the single cells left for cottages. The first park goes up where litter comes (none
# has come before the town's first order starts the clock, and none comes once it stands),
# the next ones where treasures come; a click on the wall of a cottage behind a park, where
# the park's picture is clear, still reaches the cottage.
OCEANARIUM_PLOT="8 6"
LITTER_PARK_PLOT="14 12"
PARK_PLOTS=("14 8" "6 13" "6 8" "8 8" "14 6" "8 12" "8 14" "12 14")
COTTAGE_PLOTS=("7 15" "14 14" "15 14" "14 15")
# The cells where litter or a treasure comes now and then: what lies on a plot there is
# taken away when it keeps a park off.
DROP_CELLS=("14 13" "14 8" "7 14")

keep_shots "$BUILD_DIR/level11"
start_window_manager
player_who_won 11
level_from_map 11

point_away
step level
tips_followed level11

# None of the goals asks for a working building, and the purse pays for every building
# without the rents of those the storms strike: their damage is left.
REPAIR_DAMAGE=0
pick_card_number $PARK_CARD $ECO_TAB
build Park $LITTER_PARK_PLOT
hire_until_goal_met $WORKERS_GOAL
pick_card_number $OCEANARIUM_CARD $COMMERCIAL_TAB
build Oceanarium $OCEANARIUM_PLOT
CARD_WAIT=300
build_each Park PARK_PLOTS $PARK_CARD $ECO_TAB goals_met 11
# A house's panel offers its garden first, then its solar roof, Sell and Pull down.
for house in "${ROOFED[@]}"; do unit_action $house 2 4; done
build_each Cottage COTTAGE_PLOTS 1 $HOUSE_TAB goals_met 11
tend_until_goals 11
win_level 11
finish_game level11
