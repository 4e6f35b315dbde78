# A player who has won levels 1 to 6 starts level 7, Ridge Heights, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 7's
# button on the map, which is locked and opens its dialog, the dialog's Unlock (lit for
# the stars she has won) and the loading screen's Continue bring the level, whose comic
# runs to its end. The tip about the tankers then points at the power station they serve
# and holds the level until its OK is clicked.
# With PLAY_TO_WIN=1 the level is played on to its win: the damaged old house is repaired
# from its action panel, two corner shops go up beside the power station from the shops' tab,
# and nine town houses from the houses' tab for seventy people on the ridge; the rent is
# then collected, and the buildings the storms damage repaired, until the purse reaches
# its goal. Each step's screenshot and the log are kept in the build folder's "level7".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The damaged old house (its cell).
OLD_HOUSE="6 8"
# The cards of the corner shop on the shops' tab and of the town house on the houses' tab.
SHOP_CARD=3
TOWN_HOUSE_CARD=2
# Free plots: two of one cell on the open ground right of the power station for the shops
# (the station's click target covers the plots left of it), and of two by two cells for
# town houses, none of them where litter or a treasure may come.
SHOP_PLOTS=("17 12" "17 13")
TOWN_HOUSE_PLOTS=("2 6" "5 6" "7 6" "9 6" "2 8" "7 8" "9 8" "10 12" "12 12")

keep_shots "$BUILD_DIR/level7"
start_window_manager
player_who_won 7
level_from_map 7

wait_for_text "$LOG" "cComics: comic 3 starts" 60
wait_for_text "$LOG" "cComics: comic 3 ends" 120
wait_for_tip 31
# The arrow points down at the power station.
point_away
eventually 20 shot_shows tip-tanker arrow_shows down || fail "no arrow shows with the tankers' tip"
step tip-tanker
press_for_tip 31 $(tip_ok 31)
point_away
step tips-done
tips_followed level7

repair $OLD_HOUSE
for plot in "${SHOP_PLOTS[@]}"; do
  pick_card_number $SHOP_CARD $COMMERCIAL_TAB
  build Shop $plot
done
# Town houses as the purse pays for them, the damaged buildings repaired meanwhile, until
# nine of them house the seventy people with the old houses and the cottage.
CARD_WAIT=300
build_each TownHouse TOWN_HOUSE_PLOTS $TOWN_HOUSE_CARD $HOUSE_TAB goals_met 7
tend_until_goals 7
win_level 7
finish_game level7
