# A player who has won levels 1 to 11 starts level 12, the ridge crown, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 12's
# button on the map and the loading screen's Continue bring the level, which opens with no
# comic. The tip about the town hall's new floor points its arrow at the button over the
# town hall; a click where the arrow points is taken.
# With PLAY_TO_WIN=1 the level is played on to its win: housing complexes, which bring the
# most people for their coins, go up from the houses' tab on every plot set aside for them,
# each put down while the builders work on the last; then the entertainment centre from the shops' tab, an air
# control station (its clean air spares every house's ecology), forest reserves and gardens
# from the eco tab until the ecology goal shows its tick. The buildings the storms damage
# and the litter that drops are left until the town is built: the builders first. The rent
# is then collected, the damaged buildings repaired and the litter cleared until the purse
# has reached its goal and the goals are met. The closing comic then opens over the won level:
# its first scene looks as the comic does alone, with nothing of the town or its HUD over
# it or beside it; the results ("Level complete!") and the district map follow.
# Each step's screenshot and the log are kept in the build folder's "level12".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The cards of the housing complex on the houses' tab and of the entertainment centre on the
# shops' tab; the goal of the ecology.
COMPLEX_CARD=4
ENTERTAINMENT_CARD=8
ECOLOGY_GOAL=3
# Free plots of two by two cells, none of them where litter or a treasure may come: for the
# housing complexes, round the lake's shore first and then south of the road, and for the
# entertainment centre.
COMPLEX_PLOTS=("12 4" "16 4" "12 7" "14 7" "16 6" "7 6" "4 11" "4 13" "8 13" "4 15" "10 15" "2 14")
ENTERTAINMENT_PLOT="14 13"
# The eco buildings as the ecology asks for them: the card on the eco tab, the unit type and
# the plot (the air control station and the gardens take one cell, a forest reserve four).
# A forest reserve brings the most ecology for one building: it comes first, and two more
# than the goal asks while no litter lies (the litter that drops on the lake and by the
# road takes up to six points from it).
ECO_BUILDINGS=("3 AirControl 17 11" "8 ForestReserve 8 16" "8 ForestReserve 14 15" "8 ForestReserve 10 11"
  "8 ForestReserve 8 11" "1 Garden 17 12" "1 Garden 7 8")

# ui_rect X0 Y0 X1 Y1: a rectangle of the UI as match_reference leaves it out.
ui_rect() {
  local x0 y0 x1 y1
  read -r x0 y0 <<< "$(ui_xy "$1" "$2")"
  read -r x1 y1 <<< "$(ui_xy "$3" "$4")"
  echo "$x0,$y0,$x1,$y1"
}
# final_comic_alone: once the picture and the first line of the closing comic's first scene
# have come in, the window looks like the comic's reference, nothing of the town over the
# page or beside it (left out: the second line, which comes later, and the skip button).
# The scene's clock runs on wall time: the first line is awaited as the comic logs it,
# not guessed from the page standing still, which it also does before that line comes.
# The pointer is left where it is: nothing on the page but the skip button answers it, and
# a move onto the point where it stands would wait for it beyond the scene's end. Whether
# the scene still showed is read from the log as soon as the picture is taken.
final_comic_alone() {
  wait_for_text "$LOG" "cComics: comic 4 scene 1 shows text 1" 60
  wait_settled $(ui_box 512 340 1024 560)
  step final-comic
  if grep -qF "cComics: comic 4 shows scene 2" "$LOG"; then fail "the first scene ended before its picture was taken"; fi
  cp "$WORK/$(printf '%02d' "$STEP")-final-comic.png" "$WORK/final-comic.png"
  match_reference final-comic "$(ui_rect 112 617 912 673)" "$(ui_rect 820 708 980 752)"
}

keep_shots "$BUILD_DIR/level12"
start_window_manager
player_who_won 12
level_from_map 12

wait_for_tip 27
follow_arrow 27 tip-special-button
point_away
step tips-done
tips_followed level12

CARD_WAIT=300
BUILD_WAIT=0
LITTER_PER_LOOK=0
REPAIR_DAMAGE=0
build_each HousingComplex COMPLEX_PLOTS $COMPLEX_CARD $HOUSE_TAB goals_met 12
pick_card_number $ENTERTAINMENT_CARD $COMMERCIAL_TAB
build IntertamentCenter $ENTERTAINMENT_PLOT
build_listed ECO_BUILDINGS $ECO_TAB goal_ticked $ECOLOGY_GOAL
LITTER_PER_LOOK=2
REPAIR_DAMAGE=1
tend_until_goals 12
final_comic_alone
win_level 12
finish_game level12
