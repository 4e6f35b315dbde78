# A player who has won levels 1 to 9 starts level 10, the far side of the ridge after the
# gale, on a 16:9 screen of 1366 x 768 with a window manager, where the game runs in full
# screen: Play, level 10's button on the map, which is locked and opens its dialog, the
# dialog's Unlock (lit for the stars she has won) and the loading screen's Continue bring
# the level, which opens with no comic and no tip.
# With PLAY_TO_WIN=1 the level is played on to its win: the three houses the gale damaged
# are repaired from their action panels; housing complexes go up from the houses' tab as
# the purse pays (the town's money goes into rent and people first: the hotel and the
# pull-down earn nothing); then a hotel from the shops' tab, the old south town hall comes
# down in its two stages with the red button over it; a last complex and cottages then
# go up until a hundred people live in the town while the storms keep damaging it. Every
# building the storms damage meanwhile is repaired as its damage icon shows (the fourth
# repair).
# Each step's screenshot and the log are kept in the build folder's "level10".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The damaged town house, cottage and old house, and the old south town hall (their cells
# with the smallest x and y).
TOWN_HOUSE="3 5"
COTTAGE="5 8"
OLD_HOUSE="7 5"
SOUTH_HALL="7 12"
# The cards of the hotel on the shops' tab and of the housing complex and the cottage on
# the houses' tab; the people goal.
HOTEL_CARD=6
COMPLEX_CARD=4
COTTAGE_CARD=1
PEOPLE_GOAL=2
# Free plots, none of them where litter or a treasure may come, nor behind a building
# whose walls would cover the point where a house the storm damaged is clicked for its
# repair: of two by two cells for the hotel and the complexes (the last one under the
# red button over the south hall, built once the hall is down and its button gone), and
# single cells for the cottages.
HOTEL_PLOT="14 8"
COMPLEX_PLOTS=("6 6" "7 8" "3 12" "16 7" "14 12" "14 14")
LAST_COMPLEX_PLOTS=("3 8")
COTTAGE_PLOTS=("8 5" "8 6" "8 7" "4 7" "5 7" "5 9" "6 9" "5 12" "6 12" "6 13" "8 14" "5 15" "8 15")

keep_shots "$BUILD_DIR/level10"
start_window_manager
player_who_won 10
level_from_map 10

point_away
step level
tips_followed level10

# The houses the gale damaged repaired; housing complexes as the rent pays for them, the
# damaged buildings repaired meanwhile; a hotel built and the south hall pulled down in its
# two stages; a last complex and cottages until the goals are met.
repair $TOWN_HOUSE
repair $COTTAGE
repair $OLD_HOUSE
CARD_WAIT=300
build_each HousingComplex COMPLEX_PLOTS $COMPLEX_CARD $HOUSE_TAB goal_ticked $PEOPLE_GOAL
repair_damaged
pick_card_number $HOTEL_CARD $COMMERCIAL_TAB
build Hotel $HOTEL_PLOT
pull_down $SOUTH_HALL
pull_down $SOUTH_HALL
build_each HousingComplex LAST_COMPLEX_PLOTS $COMPLEX_CARD $HOUSE_TAB goals_met 10
build_each Cottage COTTAGE_PLOTS $COTTAGE_CARD $HOUSE_TAB goals_met 10
tend_until_goals 10
win_level 10
finish_game level10
