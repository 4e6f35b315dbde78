# A new player's level 1 opens with comic 1 after the loading screen: its first scene pans
# in, a click hurries on to the next text, a click with no text pending turns to the next
# scene, which looks like its reference picture once its texts are in. Escape closes the
# comic and the level comes on with its HUD; the profile keeps comic 1 as seen, so the
# level restarted from the in-game menu shows no comic. Nothing is logged as an error.
source "$(dirname "$0")/lib/common.sh"

RESTART_BUTTON="512 368"

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
point_at 1000 20
press_play "$LOG" "cMainMenu: level 1 of district 0 starts"
enter_level "$LOG" 1
wait_for_text "$LOG" "cComics: comic 1 starts" 10

# The comic's scenes and texts come on its own clock; the game logs each as it comes in.
shown() { echo "cComics: comic 1 scene $1 shows text $2"; }
# click_away X Y: a click at window pixels X Y, then the pointer out of the picture.
click_away() {
  click_at "$1" "$2"
  point_at 1000 20
}
# hurry_on SCENE X Y: once the scene's first text is in, a click at X Y brings its second
# at once; the clock may have brought it before the click, which then has nothing to hurry.
hurry_on() {
  wait_for_text "$LOG" "$(shown "$1" 1)" 30
  grep -qF "$(shown "$1" 2)" "$LOG" || click_away "$2" "$3"
  wait_for_text "$LOG" "$(shown "$1" 2)" 30
}

# Scene 1: a click brings its second text, a click with no text pending turns the page
# (each click at a new spot: the pointer must move to get there).
hurry_on 1 512 300
grep -qF "cComics: comic 1 shows scene 2" "$LOG" || click_away 530 310
wait_for_text "$LOG" "cComics: comic 1 shows scene 2" 30
# Scene 2 with both texts in looks like its reference once its picture and texts have
# faded in: pictures are taken until one does, while the scene is still up (a look at the
# screen takes seconds on busy cores, the scene lasts nine on its clock).
SCENE_3="cComics: comic 1 shows scene 3"
scene_2_looks_right() {
  shot comic
  ! grep -qF "$SCENE_3" "$LOG" && bash "$(dirname "$0")/lib/match-reference.sh" "$WORK/comic.png" comic 2>/dev/null
}
hurry_on 2 500 290
until scene_2_looks_right; do
  if grep -qF "$SCENE_3" "$LOG"; then
    bash "$(dirname "$0")/lib/match-reference.sh" "$WORK/comic.png" comic "$BUILD_DIR/reference_failures"
    fail "scene 2 ended before it looked like its reference"
  fi
done
press_key Escape
wait_for_text "$LOG" "cComics: comic 1 ends" 30
point_at 1000 300
# The level comes on with the HUD's menu button (plum) at the top right.
hud_shown() {
  read -r r g b <<< "$(rgb "$WORK/$1.png" 930 28)"
  [ "$r" -gt "$g" ] && [ "$b" -gt "$g" ]
}
eventually 20 shot_shows level hud_shown || fail "no HUD menu button after the comic ($r $g $b)"
grep -qF 'Name="comics1" Val="1"' "$WORK"/player/profiles/*.xml || fail "the profile does not keep comic 1 as seen"

# Restart from the in-game menu: the comic does not come again.
open_menu "$LOG" 1
# shellcheck disable=SC2086
wait_settled $RESTART_BUTTON 200 50
# shellcheck disable=SC2086
click_at $RESTART_BUTTON
wait_for_question
# shellcheck disable=SC2086
click_at $YES_BUTTON
enter_level "$LOG" 1
# The comic would have started as the level came on.
[ "$(grep -cF "cComics: comic 1 starts" "$LOG")" = 1 ] || fail "the comic showed again after the restart"

close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
if grep -q "Error:" "$LOG"; then fail "an error was logged: $(grep "Error:" "$LOG" | head -n 3)"; fi
