# A new player wins level 1 and then level 2 with the mouse alone: Play and the loading
# screen's Continue bring level 1; its comic runs to its end; its first tips are followed
# (the first goal's brief, the build button, the cottage); each cottage picked from the
# build panel comes up under the pointer, is carried onto a free plot (the first onto the
# plot the tip makes glow, seen glowing on the screen), put down with a click and built
# with its green tick; the old platform is cleared as its tip asks; the rent is collected
# by clicking the rent icons until both goals are met. The results window shows its stars,
# and its OK leaves for the district map, where level 2's button starts level 2. There the
# tips are followed as they come: the ecology counter of the parameter panel, the eco tab,
# the garden, the glowing plot (seen glowing) and the house's own garden on its action
# panel; three cottages and gardens meet its goals, and its results lead to the map again.
# The profile keeps each finished level and its result. The screenshot of every step and
# the log are kept in the build folder's "win_first_level". Without PLAY_TO_WIN=1 the proof
# ends once the old platform is cleared and the tip that follows shows.
# The positions below are points of the UI, as lib/play.sh takes them. With openbox on a
# 16:9 screen (RUK_WINDOW_MANAGER=1, RUK_XVFB_SCREEN=1366x768) the game runs full screen and
# the same clicks land through the UI's fit; the screenshots then go to
# "win_first_level_16x9".
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/play.sh"
LOADED="cGame: level 1 of district 0 is loaded"
# On the district map, the button of level 2.
LEVEL2_BUTTON=$(level_button 2)
# Level 2: the house's own garden on the action panel that opens at the house of the tip.
HOUSE_GARDEN_BUTTON="570 407"
# The plot level 2's tip makes glow for the garden, the plots of the cottages and of the
# further gardens.
GARDEN_PLOT="11 7"
LEVEL2_COTTAGES=("10 8" "11 8" "12 8")
LEVEL2_GARDENS=("13 12" "10 6" "13 13")
# The plot the tip for the first cottage makes glow, and the free plot of the second.
GLOWING_PLOT="12 11"
SECOND_PLOT="13 11"
# The old platform's Clear button, beside it on the field.
CLEAR_BUTTON="495 369"

if [ "${RUK_WINDOW_MANAGER:-0}" = 1 ]; then
  keep_shots "$BUILD_DIR/win_first_level_16x9"
  start_window_manager
else
  keep_shots "$BUILD_DIR/win_first_level"
fi

start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
point_away
wait_settled $(ui_box $PLAY_BUTTON 200 60)
step main-menu
click_until $(ui_xy $PLAY_BUTTON) 10 grep -qF "cMainMenu: level 1 of district 0 starts" "$LOG"
wait_for_text "$LOG" "cPreloader: level 1 is ready" "$LEVEL_LOAD_LIMIT"
point_away
step loading
wait_settled $(ui_box $CONTINUE_BUTTON 200 50)
click_until $(ui_xy $CONTINUE_BUTTON) 10 grep -qF "cComics: comic 1 starts" "$LOG"
# The comic that opens the level runs to its end.
wait_for_text "$LOG" "cComics: comic 1 shows scene 2" 60
step comic
wait_for_text "$LOG" "cComics: comic 1 ends" 90
wait_for_text "$LOG" "$LOADED" 60

# The first tips: the first goal, its brief closed with OK, the build button, the cottage.
wait_for_tip 0
point_away
step tip-first-goal
press_for_tip 0 $GOAL_BUTTON
wait_settled $(ui_box $BRIEF_OK 120 40)
step goal-brief
click_until $(ui_xy $BRIEF_OK) 5 grep -qF "cTutorialManager: tip 1 shows" "$LOG"
step tip-build-button
press_for_tip 1 $BUILD_BUTTON
wait_for_tip 2
step tip-cottage
take_card_for_tip 2
wait_for_tip 3
# The cottage follows the pointer up from the panel onto the field.
build_on_glowing_plot tip-place-cottage Cottage $GLOWING_PLOT
step built-first
wait_for_tip_done 3

# The second from the build panel, as the next tip asks.
wait_for_tip 4
pick_card
build Cottage $SECOND_PLOT
step built-second
# The old platform is cleared as the tip asks; the tip that offers its plot for a house
# comes next.
wait_for_tip 28
step tip-platform
press_for_tip 28 $CLEAR_BUTTON
wait_for_tip 29
step tip-platform-cottage
tips_followed win_first_level

# The rent until both goals are met, the results, and the map.
win_level 1
[ "$(grep -c "BuildActionItem: Cottage built at cell" "$LOG")" = 2 ] || fail "not every cottage was built"

# Level 2 from its button on the map; no comic opens it.
wait_settled $(ui_box $LEVEL2_BUTTON 100 100)
click_until $(ui_xy $LEVEL2_BUTTON) 10 grep -qF "cMainMenu: level 2 of district 0 starts" "$LOG"
continue_into_level 2
# The ecology counter of the parameter panel, with its OK; the eco tab; the garden.
wait_for_tip 6
step tip-ecology
press_for_tip 6 $(tip_ok 6)
wait_for_tip 7
step tip-eco-tab
press_for_tip 7 $ECO_TAB
wait_for_tip 8
step tip-garden
take_card_for_tip 8
wait_for_tip 9
# The garden follows the pointer onto the field; the tip's plot glows beside the houses.
build_on_glowing_plot tip-plant-garden Garden $GARDEN_PLOT
wait_for_tip_done 9
# The house beside it shows its actions, and the tip its own garden.
wait_for_tip 10
step tip-house-garden
press_for_tip 10 $HOUSE_GARDEN_BUTTON
# Three cottages, then gardens until the ecology reaches its goal.
for plot in "${LEVEL2_COTTAGES[@]}"; do
  pick_card $HOUSE_TAB
  build Cottage $plot
done
step built-cottages
for plot in "${LEVEL2_GARDENS[@]}"; do
  # The house or garden just built may have met the goals: the results come instead.
  eventually 3 goals_met 2 && break
  pick_card $ECO_TAB
  build Garden $plot
done
win_level 2
finish_game win_first_level
