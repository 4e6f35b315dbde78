# A new player's level 1 walks them through its first tips: tip 0 points at the first goal;
# opening and closing the goal's brief brings tip 1 at the build button, opening the build
# panel tip 2 at the first house, picking the house tip 3. The done tips are kept in the
# profile.
source "$(dirname "$0")/lib/common.sh"
PROFILE="$WORK/player/profiles/00000001.xml"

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
  count=$(convert "$WORK/$1.png" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" +repage \
    -fx '(r>0.8 && g>0.55 && g<0.9 && b<0.35) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)
  [ "$count" -gt 30 ]
}
start_level_one() {
  point_at 1000 20
  sleep 1
  click_at 512 330
  wait_for_text "$LOG" "cPreloader: level 1 is ready" 60
  # The loading screen's Continue.
  click_at 512 730
  wait_for_text "$LOG" "cGame: level 1 of district 0 is loaded" 30
  skip_comic "$LOG"
  point_at 1000 20
  sleep 1.5
}

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
start_level_one
shot tip0
plate_at tip0 330 200 || fail "tip 0 is not on the screen"
arrow_near tip0 100 140 180 190 || fail "tip 0's arrow does not point at the first goal"

# The first goal's brief, closed again with its OK.
click_at 54 166
sleep 1
click_at 512 480
sleep 1.5
shot tip1
plate_at tip1 330 430 || fail "tip 1 did not follow the goal's brief"
arrow_near tip1 60 620 150 710 || fail "tip 1's arrow does not point at the build button"

click_at 52 716
sleep 1.5
shot tip2
plate_at tip2 360 430 || fail "tip 2 did not follow the build button"
arrow_near tip2 130 590 190 660 || fail "tip 2's arrow does not point at the first house"

click_at 160 694
sleep 1.5
shot tip3
plate_at tip3 600 190 || fail "tip 3 did not follow the picked house"
for tip in 0 1 2; do
  grep -q "<prop Name=\"tut_$tip\" Val=\"1\"" "$PROFILE" || fail "tip $tip is not done in the profile"
done
grep -F "Error:" "$LOG" && fail "an error was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

echo "tutorial_first_level: ok"
