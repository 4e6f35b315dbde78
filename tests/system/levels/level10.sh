# A player who has won levels 1 to 9 starts level 10, the far side of the ridge after the
# gale, on a 16:9 screen of 1366 x 768 with a window manager, where the game runs in full
# screen: Play, level 10's button on the map, which is locked and opens its dialog, the
# dialog's Unlock (lit for the stars she has won) and the loading screen's Continue bring
# the level, which opens with no comic and no tip.
# With PLAY_TO_WIN=1 the level is played on to its win: the three houses the gale damaged
# are repaired from their action panels, the old south town hall comes down in its two
# stages with the red button over it, a hotel goes up from the shops' tab, and housing
# complexes from the houses' tab until a hundred people live in the town; every building
# the storms damage meanwhile is repaired as its damage icon shows (the fourth repair).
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
# The cards of the hotel on the shops' tab and of the housing complex on the houses' tab.
HOTEL_CARD=6
COMPLEX_CARD=4
# Free plots of two by two cells, none of them where litter or a treasure may come.
HOTEL_PLOT="14 8"
COMPLEX_PLOTS=("7 6" "3 7" "6 8" "16 7" "3 12" "6 12" "14 14")

keep_shots "$BUILD_DIR/level10"
start_window_manager
player_who_won 10
level_from_map 10

point_away
step level
tips_followed level10

# The houses the gale damaged repaired; the south hall's first stage pulled down, a hotel
# built, then its second stage.
repair $TOWN_HOUSE
repair $COTTAGE
repair $OLD_HOUSE
pull_down $SOUTH_HALL
pick_card_number $HOTEL_CARD $COMMERCIAL_TAB
build Hotel $HOTEL_PLOT
pull_down $SOUTH_HALL
# Housing complexes as the rent pays for them, the damaged buildings repaired meanwhile.
CARD_WAIT=300
build_each HousingComplex COMPLEX_PLOTS $COMPLEX_CARD $HOUSE_TAB goals_met 10
tend_until_goals 10
win_level 10
finish_game level10
