# From the main menu of a fresh player: the Awards button opens the awards screen over
# the menu with the first rows of the list; the mouse wheel scrolls the list one row down
# and back up, and not above its first row; Escape closes the screen and the menu is back.
# The game then ends without an error in its log.
source "$(dirname "$0")/lib/common.sh"

LOG="$WORK/player/ruk.log"
AWARDS_BUTTON="512 455"
# The top row of the list: its medal and title.
TOP_ROW="220x70+220+142"

# row_difference A B: how many pixels of the top row differ between two screenshots.
row_difference() {
  local geometry=$TOP_ROW
  convert "$WORK/$1.png" -crop "$geometry" +repage "$WORK/$1_row.png"
  convert "$WORK/$2.png" -crop "$geometry" +repage "$WORK/$2_row.png"
  compare -metric AE -fuzz 8% "$WORK/$1_row.png" "$WORK/$2_row.png" null: 2>&1 | cut -d' ' -f1
}

# sky_at NAME X Y: the pixel is the menu's sky (blue above red), not a plate.
sky_at() {
  local r g b
  read -r r g b <<< "$(rgb "$WORK/$1.png" "$2" "$3")"
  [ "$b" -gt "$r" ]
}

not_sky_at() { ! sky_at "$@"; }

# rows_differ_by_more NAME COUNT, rows_differ_by_less NAME COUNT: the top row of NAME
# against the screen as it opened.
rows_differ_by_more() { [ "$(row_difference awards "$1")" -gt "$2" ]; }
rows_differ_by_less() { [ "$(row_difference awards "$1")" -lt "$2" ]; }

start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Ada
wait_settled 512 300 300 200
shot menu
sky_at menu 300 150 || fail "the menu does not show its sky beside the plate"

# shellcheck disable=SC2086
click_at $AWARDS_BUTTON
eventually 20 shot_shows awards not_sky_at 300 150 || fail "the awards screen did not open"
wait_settled 512 384 500 400
shot awards
[ "$(row_difference menu awards)" -gt 1000 ] || fail "no award rows on the screen"

# The wheel: one row down, back up, and nothing above the first row.
pointer_inside
xdotool click 5 || fail "can't turn the wheel down"
eventually 10 shot_shows wheel_down rows_differ_by_more 200 || fail "the wheel down did not scroll the list"
wait_settled 512 384 500 400
xdotool click 4 || fail "can't turn the wheel up"
eventually 10 shot_shows wheel_up rows_differ_by_less 50 || fail "the wheel up did not bring the first row back"
wait_settled 512 384 500 400
xdotool click 4
wait_settled 512 384 500 400
shot wheel_top
[ "$(row_difference awards wheel_top)" -lt 50 ] || fail "the list scrolled above its first row"

press_key Escape
eventually 20 shot_shows menu_again sky_at 300 150 || fail "Escape did not close the awards screen"
wait_settled 512 300 300 200

# shellcheck disable=SC2086
quit_with_escape "$LOG" $YES_BUTTON
exit 0
