# A player who has won levels 1 and 2 starts level 3 on a 16:9 screen of 1366 x 768 with a
# window manager, where the game runs in full screen: Play, level 3's button on the map
# and the loading screen's Continue bring the level; no comic opens it. The first tip
# points its arrow at the old house and a click there is taken; the next points at the
# action panel's Pull down, and a click there pulls the house down; the panel of the
# cottage beside it then opens with the tip about selling, closed with its OK. Each step's
# screenshot and the log are kept in the build folder's "level3".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"

keep_shots "$BUILD_DIR/level3"
start_window_manager
player_who_won 3
level_from_map 3

wait_for_tip 11
follow_arrow 11 tip-11
wait_for_tip 12
follow_arrow 12 tip-12 right
# The garbage that drops meanwhile brings its tip, followed as it shows.
eventually 90 tended tip_shown 13 || { step no-tip-13; fail "tip 13 does not show"; }
point_away
step tip-13
press_for_tip 13 $(tip_ok 13)
tips_followed level3

# To the win: the two garbage heaps cleared, six cottages built, gardens planted beside
# them and every cottage given a garden of its own (a cottage with its garden houses four
# and spoils no air), until thirty people live in the town and its ecology reaches 10
# with the litter that drops meanwhile.
for heap in "6 13" "15 5"; do unit_action $heap 1 1; done
for plot in "8 6" "9 6" "9 7" "8 8" "9 8" "12 8"; do
  pick_card $HOUSE_TAB
  build Cottage $plot
done
step built-cottages
for plot in "7 7" "7 8" "12 6" "13 7"; do
  pick_card $ECO_TAB
  build Garden $plot
done
step built-gardens
for house in "8 7" "14 12" "8 6" "9 6" "9 7" "8 8" "9 8" "12 8"; do
  eventually 3 goals_met 3 && break
  unit_action $house 1 3 || break
done
win_level 3
finish_game level3
