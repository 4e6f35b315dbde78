# A player with too few coins and stars for level 7: its unlock dialog's buy button
# fades the coin shop in over the dialog with the note that coins come from results; a
# left click puts the note away and the coin tab shows its four packs on one page (the
# reference picture), Escape gives the dialog back, and the dialog opens the same shop
# again; after it the dialog closes back to the map. Nothing is bought and nothing is
# logged as an error on the way.
source "$(dirname "$0")/lib/common.sh"

LOG="$WORK/player/ruk.log"
LEVEL7="262 300"
BUY_BUTTON="580 470"
DIALOG_CLOSE="604 540"
# The plum ribbon of the 1500 coins pack in the fourth column.
RIBBON="876 188"

# A box around the unlock dialog, whose buy button answers once the dialog has faded in
# (or the shop over it has faded out).
DIALOG_BOX="512 400 400 300"

# shop_opened N: once the dialog stands still, clicks its buy button until the shop has
# opened N times; returns once the shop's title stands still (it has faded in and takes
# clicks and keys).
shop_opened() {
  # shellcheck disable=SC2086
  wait_settled $DIALOG_BOX
  # shellcheck disable=SC2086
  click_until $BUY_BUTTON 10 holds_count "$LOG" "cShopView: the shop opens" "$1"
  wait_settled 512 63 300 50
}

# A new player, then the game closes.
new_player_left "$LOG" Nell

# Six levels won with gold for 6 stars of repute, level 7 open on the second district,
# and 20 coins.
won='<prop Name="DR0" Val="6" Type="Int"/><prop Name="MaxFinishedLvl" Val="6" Type="Int"/>'
won+='<prop Name="LR7" Val="1" Type="Int"/><prop Name="CurrentDistrict" Val="1" Type="Int"/>'
won+='<prop Name="MCoins" Val="20" Type="Int"/><prop Name="Counter" Val="6" Type="Int"/>'
for level in 1 2 3 4 5 6; do won+="<prop Name=\"LR$level\" Val=\"4\" Type=\"Int\"/>"; done
add_to_profiles "$won"

returning_player_plays "$LOG" Nell
# The map's page rests on the player's district before level 7 is clicked.
wait_settled 262 300 120 120
# shellcheck disable=SC2086
click_until $LEVEL7 10 grep -qF "cUnlockLevelDlg: level 7 is locked" "$LOG"
shop_opened 1

# The note goes with a left click.
click_at 512 384
point_at 1000 20
# Until the page stands still: the pack's ribbon in place, and the packs' captions, where the
# note was, alike over three looks (the coins' sparkles above them twinkle).
# shellcheck disable=SC2086
eventually 30 shot_shows shop shows $RIBBON "r > 80 && g < 70 && b > 60" ||
  fail "the coin tab does not show its fourth pack"
wait_settled 512 500 880 150
shot shop
# The district map around the shop is left out: its page may still be sliding to the
# player's district.
match_reference shop 0,0,1024,34 0,0,27,768 997,0,1024,768 0,743,1024,768

press_key Escape
wait_for_text "$LOG" "cShopView: the shop is closed"
# The dialog answers again, with the same shop.
shop_opened 2
press_key Escape
wait_for_count "$LOG" "cShopView: the shop is closed" 2
# The dialog, enabled again, closes back to the map: its cream plate leaves the place left
# of its title.
# shellcheck disable=SC2086
wait_settled $DIALOG_BOX
# shellcheck disable=SC2086
click_until $DIALOG_CLOSE 10 shot_shows map shows 300 230 "!(r > 200 && g > 200 && b > 170)"

grep -F "Error:" "$LOG" && fail "an error was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -F "Error:" "$LOG" && fail "an error was logged on the way out"
coins=$(grep -ohE 'Name="MCoins" Val="[0-9-]*"' "$WORK"/player/profiles/0*.xml | sort -u)
[ "$coins" = 'Name="MCoins" Val="20"' ] || fail "the coins changed: $coins"
echo "shop: ok"
