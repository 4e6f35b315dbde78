# From the main menu with a fresh writable folder: the options, where the music slider
# pulled to 0 and OK store a silent music volume in the player's profile; the credits
# with their version, left with Escape; a second player made and deleted again through
# the profile screen. Then, with a window manager: the full-screen box switches to full
# screen, follows the engine's own key, and the saved settings keep the mode; with a
# window too large for the screen the box can't be unchecked: a system message says so,
# and after its OK the box is checked again.
source "$(dirname "$0")/lib/common.sh"

LOG="$WORK/player/ruk.log"
PROFILES="$WORK/player/profiles"
SETTINGS="$WORK/player/common/settings.xml"
OPTIONS_BUTTON="512 395"
CREDITS_BUTTON="512 515"
CHANGE_PLAYER_BUTTON="130 720"
OPTIONS_OK="512 535"
FULL_SCREEN_BOX="430 460"
MESSAGE_OK="512 450"

# text_pixels NAME X Y WIDTH HEIGHT: dark pixels (text) of screenshot NAME in a box of
# the UI centred on X Y.
text_pixels() {
  local x0 y0 x1 y1
  read -r x0 y0 <<< "$(ui_xy $(( $2 - $4 / 2 )) $(( $3 - $5 / 2 )))"
  read -r x1 y1 <<< "$(ui_xy $(( $2 + $4 / 2 )) $(( $3 + $5 / 2 )))"
  convert "$WORK/$1.png" -crop "$(( x1 - x0 ))x$(( y1 - y0 ))+$x0+$y0" -colorspace Gray -threshold 45% -negate \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

# ticked NAME: whether the full-screen box of the options in screenshot NAME holds the
# tick: dark strokes in the middle of the otherwise light field.
ticked() {
  [ "$(text_pixels "$1" 430 460 10 10)" -gt 10 ]
}

unticked() { ! ticked "$1"; }

# message_up NAME BEFORE: whether screenshot NAME shows a message's text in the middle of
# the window where screenshot BEFORE shows none.
message_up() {
  [ "$(text_pixels "$1" 512 340 360 30)" -gt $(( $(text_pixels "$2" 512 340 360 30) + 100 )) ]
}

# wait_for_profiles: waits until the profile screen has faded in (its list of players).
wait_for_profiles() { wait_settled 345 420 200 200; }

# players_listed COUNT: whether profiles.xml names COUNT players.
players_listed() { [ "$(grep -c '<Profile ' "$PROFILES/profiles.xml")" = "$1" ]; }

# music_knob_at_start NAME: whether the music slider's knob in screenshot NAME is at the
# left end of its track (the purple knob covers the track's first pixels).
music_knob_at_start() {
  local r g b
  read -r r g b <<< "$(rgb "$WORK/$1.png" 394 404)"
  [ "$r" -gt "$g" ] && [ "$b" -gt "$g" ] && [ $(( r - g )) -gt 30 ]
}

# menu_in_front NAME: whether screenshot NAME shows the main menu's sky beside its plate,
# neither dimmed nor covered by a screen opened from the menu.
menu_in_front() {
  local r g b
  # shellcheck disable=SC2046
  read -r r g b <<< "$(rgb "$WORK/$1.png" $(ui_xy 300 150))"
  [ "$b" -gt 200 ] && [ "$b" -gt $(( r + 60 )) ]
}
menu_left() { shot left_menu && ! menu_in_front left_menu; }

# wait_for_menu: waits until the main menu is in front again.
wait_for_menu() {
  eventually 20 shot_shows menu menu_in_front || fail "the main menu did not come back"
}

# open_from_menu X Y: the screen of the menu's button at UI point X Y; the click is repeated
# while the menu stays in front (the screen dims the menu in the frame it opens).
open_from_menu() {
  wait_for_menu
  # shellcheck disable=SC2046
  click_until $(ui_xy "$1" "$2") 8 menu_left
}

# window_width WIDTH: whether the game's window is WIDTH pixels wide.
window_width() { xwininfo -id "$(game_window)" | grep -q "Width: $1\$"; }

# leave_game: Escape in the main menu and yes to the exit question.
leave_game() {
  # shellcheck disable=SC2046,SC2086
  quit_with_escape "$LOG" $(ui_xy $YES_BUTTON)
}

start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Mira

# The options: the music slider pulled to its left end, then OK.
# shellcheck disable=SC2086
open_from_menu $OPTIONS_BUTTON
wait_settled 480 405 240 60
shot options
music_knob_at_start options && fail "the music slider starts at 0"
point_at 560 405
xdotool mousedown 1 && sleep 0.2
xdotool mousemove --window "$(game_window)" 300 405 && sleep 0.3
xdotool mouseup 1
eventually 10 shot_shows music_off music_knob_at_start || fail "the music slider did not follow the pointer to 0"
# shellcheck disable=SC2086
click_at $OPTIONS_OK
eventually 10 grep -q '<prop Name="MusicVolume" Val="0" Type="UInt" />' "$PROFILES/00000001.xml" \
  || fail "the profile does not hold the silent music: $(cat "$PROFILES/00000001.xml")"

# The credits with the version, closed with Escape.
# shellcheck disable=SC2086
open_from_menu $CREDITS_BUTTON
wait_settled 512 570 200 60
shot credits
[ "$(text_pixels credits 512 570 60 24)" -gt 10 ] || fail "no version on the credits"
press_key Escape
# The credits' plate stands where the menu shows the sky beside its plate.
eventually 10 shot_shows menu_again menu_in_front || fail "Escape did not close the credits"

# A second player, then deleted again after a yes.
# shellcheck disable=SC2086
open_from_menu $CHANGE_PLAYER_BUTTON
wait_for_profiles
click_at 672 335
xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 60 "Tomas"
click_at 617 420
wait_for_text "$LOG" "userNameChanged(): player Tomas"
[ "$(grep -c '<Profile ' "$PROFILES/profiles.xml")" = 2 ] || fail "the second player is not in profiles.xml"
# shellcheck disable=SC2086
open_from_menu $CHANGE_PLAYER_BUTTON
wait_for_profiles
click_at 727 420
wait_for_question
# shellcheck disable=SC2086
click_at $YES_BUTTON
eventually 10 players_listed 1 || fail "profiles.xml does not name one player: $(cat "$PROFILES/profiles.xml")"
grep -q 'Name="Mira"' "$PROFILES/profiles.xml" || fail "the wrong player was deleted"
[ -f "$PROFILES/00000002.xml" ] && fail "the deleted player's file is still there"
wait_for_profiles
click_until 617 420 8 holds_count "$LOG" "userNameChanged(): player Mira" 2
wait_for_menu
leave_game

# With a window manager, the box switches to full screen and the setting outlives the run.
start_window_manager
mv "$LOG" "$WORK/first_run.log"
start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
# shellcheck disable=SC2086
open_from_menu $OPTIONS_BUTTON
wait_settled 480 405 240 60
# shellcheck disable=SC2086
click_at $FULL_SCREEN_BOX
eventually 10 window_width 1280 || fail "the box did not switch to full screen"
eventually 10 shot_shows full_screen ticked || fail "the box is not checked in full screen"
# The engine's own key switches back and forth; the box follows.
press_key alt+Return
eventually 10 window_width 1024 || fail "alt+Return did not leave full screen"
eventually 10 shot_shows key_window unticked || fail "the box does not follow alt+Return out of full screen"
press_key alt+Return
eventually 10 window_width 1280 || fail "alt+Return did not go back to full screen"
eventually 10 shot_shows key_full_screen ticked || fail "the box does not follow alt+Return into full screen"
# shellcheck disable=SC2086
ui_click $OPTIONS_OK
wait_for_menu
leave_game
grep -qF 'full_screen="1"' "$SETTINGS" || fail "the full screen was not saved: $(cat "$SETTINGS")"

# The whole screen as the windowed size: with the window's frame it is larger than the
# screen, so full screen stays, and the message says why.
sed -i 's/resolution="[0-9]* [0-9]*"/resolution="1280 1024"/; s/full_screen="1"/full_screen="0"/' "$SETTINGS"
mv "$LOG" "$WORK/second_run.log"
start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
# shellcheck disable=SC2086
open_from_menu $OPTIONS_BUTTON
# shellcheck disable=SC2046
wait_settled $(ui_xy 480 405) 240 60
shot too_large
ticked too_large || fail "the box is not checked in full screen"
# shellcheck disable=SC2086
ui_click $FULL_SCREEN_BOX
eventually 10 shot_shows message message_up too_large || fail "no system message came up"
ticked message && fail "the box was not unchecked by the click"
# shellcheck disable=SC2086
ui_click $MESSAGE_OK
eventually 10 shot_shows after_message ticked || fail "the box is not checked again after the message"
window_width 1280 || fail "the window left full screen"
# shellcheck disable=SC2086
ui_click $OPTIONS_OK
wait_for_menu
leave_game
echo "options_credits_players: ok"
