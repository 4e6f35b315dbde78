# A first start with a fresh writable folder: the logos one after another, each taken once
# the game reports it drawn whole, then the new-profile dialog; a typed name and Return
# bring the main menu with that name, and the profile registry names the player. A second
# start with the same folder goes from the logos straight to the main menu, where Escape
# brings up the exit question. The logos, the dialog, the menu (as it is and with a hovered button)
# and the exit question look like their reference images.
source "$(dirname "$0")/lib/common.sh"

# dark_pixels NAME X0 Y0 WIDTH HEIGHT: pixels darker than the plates in the box (text).
dark_pixels() {
  convert "$WORK/$1.png" -crop "$4x$5+$2+$3" -colorspace Gray -threshold 45% -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
# A logo stays four seconds after it stands whole. No key cuts them short here: on busy
# cores a key sent after a shot may come only with the next logo and skip it.
for logo in 1 2 3; do
  wait_for_text "$LOG" "cPreload: logo $logo stands whole"
  shot "logo$logo"
done
wait_for_text "$LOG" "createMainMenu(): asking for the first player's name"
wait_for_name_dialog
shot new_profile

create_player "$LOG" Mira
point_at 1000 20
wait_settled 512 300 300 200
shot menu
# The menu's plate in the middle and the player's name on it.
[ "$(dark_pixels menu 412 245 200 30)" -gt 20 ] || fail "no player's name on the main menu"
# The pointer over "Play".
point_at 512 330
wait_settled 512 330 200 60
shot menu_hover
grep -q 'Mira' "$WORK/player/profiles/profiles.xml" || fail "profiles.xml does not name the player"

press_key Escape
wait_for_count "$LOG" "onClose(): exit requested" 1
wait_for_question
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -q "Error:" "$LOG" && fail "an error was logged: $(grep "Error:" "$LOG" | head -n 3)"
grep -q 'Mira' "$WORK/player/profiles/profiles.xml" || fail "the player is gone after the exit"

# The second start: the registry names a current player, so no dialog comes.
mv "$LOG" "$WORK/first_run.log"
start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
wait_for_text "$LOG" "createMainMenu(): the main menu for the current player"
wait_for_text "$LOG" "userNameChanged(): player Mira"
grep -q "asking for the first player's name" "$LOG" && fail "the second start asked for a name"
wait_settled 512 300 300 200
shot menu_again
[ "$(dark_pixels menu_again 412 245 200 30)" -gt 20 ] || fail "no player's name on the main menu of the second start"
back=$(convert "$WORK/menu_again.png" -format "%[fx:int(255*p{50,50}.intensity)]" info:)

press_key Escape
wait_for_count "$LOG" "onClose(): exit requested" 1
wait_for_question
shot question
dimmed=$(convert "$WORK/question.png" -format "%[fx:int(255*p{50,50}.intensity)]" info:)
[ $((dimmed * 10)) -lt $((back * 6)) ] || fail "Escape in the main menu brought no exit question ($dimmed vs $back)"
# Compared only now: a comparison takes longer than a logo stays. The swaying stalks of
# the menu's background are left out.
for picture in logo1 logo2 logo3; do
  match_reference "$picture"
done
for picture in new_profile menu menu_hover question; do
  match_reference "$picture" 150,480,335,665 689,480,874,665
done
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -q "Error:" "$LOG" && fail "an error was logged: $(grep "Error:" "$LOG" | head -n 3)"
echo "start_screen_menu: ok"
