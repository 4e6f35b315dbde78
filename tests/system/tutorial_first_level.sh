# A new player's level 1 walks them through its first tips: tip 0 points at the first goal;
# opening and closing the goal's brief brings tip 1 at the build button, opening the build
# panel tip 2 at the first house, picking the house tip 3. The done tips are kept in the
# profile: once the player has finished level 1, playing it again shows none of them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/play.sh"

# plate_at SHOT X Y: a tip's parchment plate is centred on window pixel X Y (judged by a
# pixel of its lower left, where no text reaches).
plate_at() {
  local r g b
  read -r r g b <<< "$(rgb "$WORK/$1.png" $(($2 - 150)) $(($3 + 45)))"
  [ "$r" -gt 235 ] && [ "$g" -gt 215 ] && [ "$b" -gt 175 ] && [ "$b" -lt 235 ]
}
# arrow_near SHOT X0 Y0 X1 Y1: the tip's honey arrow has pixels in the rectangle.
arrow_near() {
  local count
  count=$("$TOOLS/pixels" "$WORK/$1.png" --crop "$(($4 - $2))x$(($5 - $3))+$2+$3" --keep 205 255 141 229 0 89 |
    tail -n +2 | wc -l)
  [ "$count" -gt 30 ]
}
# The deep green of the goal's brief's OK button (the grass and plots under it are lighter).
OK_GREEN="r < 80 && g - r > 40"
# no_plate_at SHOT X Y: no tip plate is centred there.
no_plate_at() { ! plate_at "$@"; }
# enter_level_one: from the loading screen of level 1 into the level.
enter_level_one() {
  enter_level "$LOG" 1
  skip_comic "$LOG"
  point_at 1000 20
}
start_level_one() {
  point_at 1000 20
  press_play "$LOG" "cMainMenu: level 1 of district 0 starts"
  enter_level_one
}

start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
start_level_one
wait_for_tip_plate "$LOG" 0 330 200
shot tip0
plate_at tip0 330 200 || fail "tip 0 is not on the screen"
arrow_near tip0 100 140 180 190 || fail "tip 0's arrow does not point at the first goal"

# The first goal's brief, closed again with its OK.
press_for_tip 0 $GOAL_BUTTON
wait_settled $(ui_box $BRIEF_OK 120 40)
click_until $(ui_xy $BRIEF_OK) 5 tip_shown 1
wait_for_tip_plate "$LOG" 1 330 430
shot tip1
plate_at tip1 330 430 || fail "tip 1 did not follow the goal's brief"
arrow_near tip1 60 620 150 710 || fail "tip 1's arrow does not point at the build button"

press_for_tip 1 $BUILD_BUTTON
wait_for_tip_plate "$LOG" 2 360 430
shot tip2
plate_at tip2 360 430 || fail "tip 2 did not follow the build button"
arrow_near tip2 130 590 190 660 || fail "tip 2's arrow does not point at the first house"

wait_settled $(ui_box $CARD_FOOT)
take_card_for_tip 2
wait_for_tip_plate "$LOG" 3 600 190
shot tip3
plate_at tip3 600 190 || fail "tip 3 did not follow the picked house"
for tip in 0 1 2; do
  grep -q "<prop Name=\"tut_$tip\" Val=\"1\"" "$PROFILE" || fail "tip $tip is not done in the profile"
done
previous=0
for tip in 0 1 2 3; do
  at=$(line_of "$LOG" "cTutorialManager: tip $tip shows")
  [ "$at" -gt "$previous" ] || fail "tip $tip did not show after the tips before it"
  previous=$at
done
grep -F "Error:" "$LOG" && fail "an error was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

# The same player, having finished level 1 (a level not yet finished brings its tips back):
# no save of it is left.
ls "$WORK"/player/profiles/*.save > /dev/null 2>&1 || fail "the level was not saved on the way out"
rm -f "$WORK"/player/profiles/*.save
grep -q '</[A-Za-z]*>[[:space:]]*$' "$PROFILE" || fail "unexpected profile file $PROFILE"
sed -i 's#\(</[A-Za-z]*>\)[[:space:]]*$#<prop Name="MaxFinishedLvl" Val="1" Type="Int"/>\1#' "$PROFILE"
mv "$LOG" "$WORK/first_run.log"
start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
wait_for_text "$LOG" "userNameChanged(): player Nell"
point_at 1000 20
# A returning player's Start opens the district map; level 1's button starts the level.
press_play "$LOG" "cMainMenu: district map requested (level -1)"
wait_settled 262 300 100 100
click_until 262 300 10 grep -qF "cMainMenu: level 1 of district 0 starts" "$LOG"
enter_level_one
# What brought tips 0, 1 and 2 the first time: the level's start, the first goal's brief
# closed again, the build button; each view taken once the place of its tip stands still.
wait_settled 340 200 280 100
shot again0
click_until $(ui_xy $GOAL_BUTTON) 5 shot_shows brief shows $BRIEF_OK "$OK_GREEN"
wait_settled $(ui_box $BRIEF_OK 120 40)
click_until $(ui_xy $BRIEF_OK) 5 shot_shows brief shows $BRIEF_OK "!($OK_GREEN)"
wait_settled 340 430 280 100
shot again1
show_cards
wait_settled 370 430 280 100
shot again2
no_plate_at again0 330 200 || fail "tip 0 came back"
no_plate_at again1 330 430 || fail "tip 1 came back"
no_plate_at again2 360 430 || fail "tip 2 came back"
grep -F "cTutorialManager: tip" "$LOG" && fail "a tip showed again"
grep -F "Error:" "$LOG" && fail "an error was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

echo "tutorial_first_level: ok"
