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
# the log are kept in the build folder's "win_first_level".
# The positions below are "x y" pairs, split into the helpers' two arguments.
# shellcheck disable=SC2086
source "$(dirname "$0")/lib/common.sh"
PROFILE="$WORK/player/profiles/00000001.xml"
SHOTS="$BUILD_DIR/win_first_level"
LEVEL_TIMES="$(dirname "$0")/../../data/game/GameConfig.xml"
LOADED="cGame: level 1 of district 0 is loaded"
GOAL_BUTTON="54 166"
BRIEF_OK="512 480"
BUILD_BUTTON="52 716"
# The first card of the build panel's tab: the cottage of the houses, the garden of the eco
# buildings.
FIRST_CARD="160 694"
# The foot of the first card, where its name and price show, as a box: centre, width, height.
CARD_FOOT="160 728 80 44"
RESULTS_OK="432 560"
# On the district map, the button of level 2.
LEVEL2_BUTTON="511 320"
# Level 2: the OK of the ecology counter's tip, the build panel's tabs of houses and of
# eco buildings, and the house's own garden on the
# action panel that opens at the house of the tip.
ECOLOGY_TIP_OK="817 303"
HOUSE_TAB="150 598"
ECO_TAB="306 598"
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
# From a house's cell centre: its rent icon, and its start button while it is placed.
RENT_ICON_DY=-105
START_BUTTON_DX=-22
START_BUTTON_DY=18
STEP=0

keep_shots "$SHOTS"

# step NAME: the screenshot of the step, numbered in order.
step() {
  STEP=$((STEP + 1))
  shot "$(printf '%02d' "$STEP")-$1"
}
# cell_at X Y: the window pixel of the centre of level cell (X, Y).
cell_at() { echo "$((512 + 32 * $1 - 32 * $2)) $((90 + 16 * $1 + 16 * $2))"; }
# profile_value KEY: the value the profile keeps for KEY.
profile_value() { grep -o "<prop Name=\"$1\" Val=\"[^\"]*\"" "$PROFILE" | sed 's/.*Val="//;s/"$//'; }
# level_times N: level N's gold and silver times in seconds, as "gold silver".
level_times() {
  grep -o '<Level t1="[0-9]*" t2="[0-9]*"' "$LEVEL_TIMES" | sed -n "$1p" | sed 's/.*t1="\([0-9]*\)" t2="\([0-9]*\)"/\1 \2/'
}
# wait_for_tip N: tutorial tip N is up.
wait_for_tip() { wait_for_text "$LOG" "cTutorialManager: tip $1 shows" 60; }
# tip_done N: the profile keeps tip N done.
tip_done() { grep -qF "<prop Name=\"tut_$1\" Val=\"1\"" "$PROFILE" 2>/dev/null; }
# wait_for_tip_done N: the profile keeps tip N done.
wait_for_tip_done() { eventually 30 tip_done "$1" || fail "tip $1 is not done"; }

# press_for_tip N X Y: a click at window pixel X Y, again while the button is still fading
# in, until tip N is done; before another try the pointer leaves the button, as a player's
# hand would, so that the button sees it come anew.
press_for_tip() {
  local tip=$1
  for _ in 1 2 3 4 5; do
    click_at "$2" "$3"
    eventually 3 tip_done "$tip" && return 0
    point_at 1000 20
  done
  step "tip-$tip-not-done"
  fail "tip $tip is not done after five clicks at $2 $3"
}

# The rent waiting at houses is collected by a click on each new rent icon.
RENTS_SEEN=0
collect_rents() {
  local waiting x y cx cy
  waiting=$(grep -c "RentActionItem: rent of .* waits at cell" "$LOG")
  [ "$waiting" -gt "$RENTS_SEEN" ] || return 0
  while read -r x y; do
    read -r cx cy <<< "$(cell_at "$x" "$y")"
    # The icon bubbles up into its place first.
    sleep 0.4
    click_at "$cx" $((cy + RENT_ICON_DY))
  done < <(grep "RentActionItem: rent of .* waits at cell" "$LOG" | sed -n "$((RENTS_SEEN + 1)),${waiting}p" |
    sed 's/.* waits at cell //')
  RENTS_SEEN=$waiting
}

# card_pixel: the colour of the build panel's first card where its price shows, as "r g b";
# the grass shows there while the panel is closed.
card_pixel() {
  shot panel
  rgb "$WORK/panel.png" 130 745
  rm -f "$WORK/panel.png"
}
# panel_open: the build panel's first card is on the screen, lit or greyed.
panel_open() {
  local r g b
  read -r r g b <<< "$(card_pixel)"
  ! { [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ]; }
}
# first_card_lit: the first card is lit; it is greyed while the town can't pay for it.
first_card_lit() {
  local r g b
  read -r r g b <<< "$(card_pixel)"
  [ "$r" -gt 230 ] && [ "$g" -gt 215 ] && [ "$b" -gt 180 ]
}
# pick_card [X Y]: the first card of the build panel, of its tab at window pixel X Y when
# given; the panel is opened when it is not open. A greyed card takes no click: while
# the workers are all out on another job it is waited for, as a player would.
pick_card() {
  local tries
  for tries in $(seq 20); do
    panel_open && break
    [ $((tries % 5)) = 1 ] && click_at $BUILD_BUTTON
    sleep 0.5
  done
  panel_open || fail "the build panel does not open"
  # The tabs take clicks once the cards have risen into place (the foot of the first card
  # stands still; a tip's arrow bobs above it); the pointer leaves them, so that no
  # tooltip covers a card.
  point_at 1000 20
  wait_settled $CARD_FOOT
  if [ $# = 2 ]; then
    click_at "$1" "$2"
    point_at 1000 20
    wait_settled $CARD_FOOT
  fi
  eventually 60 first_card_lit || fail "the first card stays greyed for a minute"
  click_at $FIRST_CARD
  read -r PX PY <<< "$FIRST_CARD"
}
pick_cottage() { pick_card "$@"; }
# green_pixels NAME X Y: the pixels of the start button's deep green in the box of the
# button centred on X Y of screenshot NAME (its light tick, a glowing plot and the grass
# are lighter or greyer).
green_pixels() {
  convert "$WORK/$1.png" -crop "24x24+$(($2 - 12))+$(($3 - 12))" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 < 70 && $4 > $3 + 50 && $4 > $5 + 50 { n++ } END { print n + 0 }'
}
# start_button_ready X Y: the placed house's start button centred on window pixel X Y is
# green over most of its box: the house fits and may be built. A walker passing in front
# of it hides only a part.
START_GREEN=0
start_button_ready() {
  shot start
  START_GREEN=$(green_pixels start "$1" "$2")
  rm -f "$WORK/start.png"
  [ "$START_GREEN" -ge 150 ]
}
# carry_to X Y: the cottage on the pointer (at PX PY) carried in steps onto window pixel
# X Y.
carry_to() {
  local window step
  window=$(game_window)
  for step in 1 2 3 4; do
    xdotool mousemove --window "$window" $((PX + ($1 - PX) * step / 4)) $((PY + ($2 - PY) * step / 4)) ||
      fail "can't move the pointer"
    sleep 0.2
  done
  PX=$1
  PY=$2
}
# build TYPE X Y: the TYPE on the pointer carried onto plot (X, Y), put down and built
# with its green tick; returns once it stands there, the rent collected meanwhile.
build() {
  local type=$1 x=$2 y=$3 cx cy bx by built
  read -r cx cy <<< "$(cell_at "$x" "$y")"
  bx=$((cx + START_BUTTON_DX))
  by=$((cy + START_BUTTON_DY))
  built=$(grep -c "BuildActionItem: $type built at cell $x $y" "$LOG")
  carry_to "$cx" "$cy"
  sleep 0.3
  xdotool click 1 || fail "can't click"
  if ! eventually 20 start_button_ready "$bx" "$by"; then
    step "placed-$x-$y"
    fail "the $type does not fit on plot $x $y: $START_GREEN pixels of its start button are green"
  fi
  step "placed-$x-$y"
  click_at "$bx" "$by"
  PX=$bx
  PY=$by
  for _ in $(seq 600); do
    [ "$(grep -c "BuildActionItem: $type built at cell $x $y" "$LOG")" -gt "$built" ] && return 0
    collect_rents
    sleep 0.1
  done
  fail "no $type was built on plot $x $y"
}
build_cottage() { build Cottage "$@"; }
# plot_glows X Y: the flashing house of the tip's hint stands on plot (X, Y): a small box of
# its wall changes over a second and a half while the pointer stands still.
plot_glows() {
  local cx cy prints
  read -r cx cy <<< "$(cell_at "$1" "$2")"
  prints=$(for _ in 1 2 3 4 5 6; do
    box_print "$cx" $((cy - 12)) 16 10
    sleep 0.25
  done | sort -u | wc -l)
  [ "$prints" -gt 1 ]
}

# take_card_for_tip N: the first card of the open build panel, as tip N asks; it comes up
# on the pointer.
take_card_for_tip() {
  click_at $FIRST_CARD
  read -r PX PY <<< "$FIRST_CARD"
  wait_for_tip_done "$1"
}
# build_on_glowing_plot STEP TYPE X Y: the TYPE on the pointer carried up onto the field,
# where plot (X, Y) glows as the tip says, and built there.
build_on_glowing_plot() {
  carry_to 300 380
  step "$1"
  eventually 20 plot_glows "$3" "$4" || fail "plot $3 $4 does not glow"
  build "$2" "$3" "$4"
}
# win_level N: the rent collected until the goals of level N are met; its results show
# their stars and the profile keeps the level finished with its result and the next level
# opened; the results' OK leads to the district map.
win_level() {
  local level=$1 stars seconds last r g b gold silver
  for _ in $(seq 6000); do
    grep -qF "cGame: the goals of level $level are met" "$LOG" && break
    collect_rents
    sleep 0.1
  done
  grep -qF "cGame: the goals of level $level are met" "$LOG" || fail "the goals were not met within 10 minutes"
  point_at 1000 20
  step "goals-met-$level"

  wait_for_text "$LOG" "cLevelAchievements: the results show" 60
  stars=$(grep -F "cLevelAchievements: the results show" "$LOG" | tail -n 1 | sed 's/.* show \([0-9]\) stars.*/\1/')
  seconds=$(grep -F "cGame: the goals of level $level are met after" "$LOG" | sed 's/.* after \([0-9]*\) s/\1/')
  read -r gold silver <<< "$(level_times "$level")"
  [ -n "$silver" ] || fail "no gold and silver times for level $level in $LEVEL_TIMES"
  echo "level $level won in $seconds s of game time (gold $gold s, silver $silver s) with $stars stars"
  # The stars grow into their places one after another: the last one's centre turns golden.
  last=$((stars - 1))
  for _ in $(seq 100); do
    shot results
    read -r r g b <<< "$(rgb "$WORK/results.png" "${STAR_X[$last]}" "${STAR_Y[$last]}")"
    [ "$r" -gt 200 ] && [ "$g" -gt 150 ] && [ "$b" -lt 120 ] && break
    sleep 0.1
  done
  step "results-$level"
  [ "$r" -gt 200 ] && [ "$g" -gt 150 ] && [ "$b" -lt 120 ] || fail "star $stars is not in its place ($r $g $b)"
  if [ "$stars" -lt 3 ]; then
    read -r r g b <<< "$(rgb "$WORK/results.png" "${STAR_X[2]}" "${STAR_Y[2]}")"
    [ "$r" -gt 200 ] && [ "$g" -gt 150 ] && [ "$b" -lt 120 ] && fail "a third star shows for $stars stars"
  fi

  # The profile keeps the finished level, the next one opened and the level's result: gold
  # (4) for three stars, silver (3) for two, none (2) for one.
  [ "$(profile_value MaxFinishedLvl)" = "$level" ] || fail "MaxFinishedLvl is $(profile_value MaxFinishedLvl)"
  [ "$(profile_value "LR$level")" = $((stars + 1)) ] || fail "LR$level is $(profile_value "LR$level") for $stars stars"
  [ "$(profile_value "LR$((level + 1))")" = 1 ] ||
    fail "level $((level + 1)) is not opened: LR$((level + 1)) is $(profile_value "LR$((level + 1))")"

  # OK leaves the level for the district map.
  click_at $RESULTS_OK
  wait_for_text "$LOG" "cGame: level $level ends (1)"
  wait_for_text "$LOG" "cMainMenu: district map requested (level $level)" 30
  sleep 1.5
  step "map-$level"
}
# The centres of the results' three stars.
STAR_X=(412 512 612)
STAR_Y=(300 280 300)

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
point_at 1000 20
wait_settled 512 330 200 60
step main-menu
press_play "$LOG" "cMainMenu: level 1 of district 0 starts"
wait_for_text "$LOG" "cPreloader: level 1 is ready" "$LEVEL_LOAD_LIMIT"
point_at 1000 20
step loading
click_at 512 730
# The comic that opens the level runs to its end.
wait_for_text "$LOG" "cComics: comic 1 starts" 60
sleep 2
step comic
wait_for_text "$LOG" "cComics: comic 1 ends" 90
wait_for_text "$LOG" "$LOADED" 60

# The first tips: the first goal, its brief closed with OK, the build button, the cottage.
wait_for_tip 0
point_at 1000 20
step tip-first-goal
click_at $GOAL_BUTTON
wait_for_tip_done 0
sleep 1
step goal-brief
click_at $BRIEF_OK
wait_for_tip 1
step tip-build-button
click_at $BUILD_BUTTON
wait_for_tip_done 1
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
pick_cottage
build_cottage $SECOND_PLOT
step built-second
# The old platform is cleared as the tip asks; the tip that offers its plot for a house
# comes next.
wait_for_tip 28
step tip-platform
click_at $CLEAR_BUTTON
wait_for_tip_done 28
wait_for_tip 29
step tip-platform-cottage

# The rent until both goals are met, the results, and the map.
win_level 1
[ "$(grep -c "BuildActionItem: Cottage built at cell" "$LOG")" = 2 ] || fail "not every cottage was built"

# Level 2 from its button on the map; no comic opens it.
wait_settled $LEVEL2_BUTTON 100 100
click_at $LEVEL2_BUTTON
wait_for_text "$LOG" "cMainMenu: level 2 of district 0 starts"
enter_level "$LOG" 2
# The ecology counter of the parameter panel, with its OK; the eco tab; the garden.
wait_for_tip 6
step tip-ecology
press_for_tip 6 $ECOLOGY_TIP_OK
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
  pick_cottage $HOUSE_TAB
  build_cottage $plot
done
step built-cottages
for plot in "${LEVEL2_GARDENS[@]}"; do
  # The house or garden just built may have met the goals: the results come instead.
  eventually 3 grep -qF "cGame: the goals of level 2 are met" "$LOG" && break
  pick_card $ECO_TAB
  build Garden $plot
done
win_level 2

grep -F "Error:" "$LOG" && fail "an error was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
echo "win_first_level: ok"
