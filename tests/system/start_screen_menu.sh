# A first start with a fresh writable folder: the logos one after another, a key cutting
# each short, then the new-profile dialog; a typed name and Return bring the main menu
# with that name, and the profile registry names the player. A second start with the
# same folder goes from the logos straight to the main menu, where Escape brings up the
# exit question.
source "$(dirname "$0")/lib/common.sh"

shot() { import -window "$(game_window)" "$WORK/$1.png" || fail "no screenshot $1"; }
# colour_of NAME X Y: green, orange, blue, plate or other, by the pixel's channels.
colour_of() {
  local r g b
  read -r r g b < <(rgb "$WORK/$1.png" "$2" "$3")
  if [ "$g" -gt $((r + 50)) ] && [ "$g" -gt $((b + 30)) ]; then echo green
  elif [ "$r" -gt $((g + 50)) ] && [ "$r" -gt $((b + 80)) ]; then echo orange
  elif [ "$b" -gt $((r + 80)) ] && [ "$b" -gt $((g + 40)) ]; then echo blue
  else echo "other ($r $g $b)"; fi
}
# dark_pixels NAME X0 Y0 WIDTH HEIGHT: pixels darker than the plates in the box (text).
dark_pixels() {
  convert "$WORK/$1.png" -crop "$4x$5+$2+$3" -colorspace Gray -threshold 45% -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
sleep 1.5
shot logo1
[ "$(colour_of logo1 100 100)" = green ] || fail "the first logo is not shown: $(colour_of logo1 100 100)"

press_key space
sleep 1.5
shot logo2
[ "$(colour_of logo2 100 100)" = orange ] || fail "a key did not bring the second logo: $(colour_of logo2 100 100)"

press_key space
sleep 1.5
shot logo3
[ "$(colour_of logo3 100 100)" = blue ] || fail "a key did not bring the third logo: $(colour_of logo3 100 100)"

press_key space
wait_for_text "$LOG" "createMainMenu(): asking for the first player's name"
sleep 1
shot new_profile
[ "$(dark_pixels new_profile 392 270 240 150)" -gt 0 ] || fail "no new-profile dialog with its texts"

create_player "$LOG" Mira
sleep 1
shot menu
# The menu's plate in the middle and the player's name on it.
[ "$(dark_pixels menu 412 245 200 30)" -gt 20 ] || fail "no player's name on the main menu"
grep -q 'Mira' "$WORK/player/profiles/profiles.xml" || fail "profiles.xml does not name the player"

press_key Escape
wait_for_count "$LOG" "onClose(): exit requested" 1
sleep 0.6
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
sleep 1
shot menu_again
[ "$(dark_pixels menu_again 412 245 200 30)" -gt 20 ] || fail "no player's name on the main menu of the second start"
back=$(convert "$WORK/menu_again.png" -format "%[fx:int(255*p{50,50}.intensity)]" info:)

press_key Escape
wait_for_count "$LOG" "onClose(): exit requested" 1
sleep 0.6
shot question
dimmed=$(convert "$WORK/question.png" -format "%[fx:int(255*p{50,50}.intensity)]" info:)
[ $((dimmed * 10)) -lt $((back * 6)) ] || fail "Escape in the main menu brought no exit question ($dimmed vs $back)"
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -q "Error:" "$LOG" && fail "an error was logged: $(grep "Error:" "$LOG" | head -n 3)"
echo "start_screen_menu: ok"
