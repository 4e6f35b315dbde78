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

# shop_opened N: clicks the dialog's buy button until the shop has opened N times (the
# button answers once the dialog has faded in).
shop_opened() {
  for _ in $(seq 30); do
    [ "$(grep -cF "cShopView: the shop opens" "$LOG")" -ge "$1" ] && return 0
    # shellcheck disable=SC2086
    click_at $BUY_BUTTON
    sleep 1
  done
  fail "the shop did not open from the dialog"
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
for _ in $(seq 30); do
  grep -qF "cUnlockLevelDlg: level 7 is locked" "$LOG" && break
  # shellcheck disable=SC2086
  click_at $LEVEL7
  sleep 1
done
wait_for_text "$LOG" "cUnlockLevelDlg: level 7 is locked" 5
shop_opened 1

# The note goes with a left click.
click_at 512 384
point_at 1000 20
# Until the page stands still: the pack's ribbon in place and two shots alike.
settled=0
for _ in $(seq 60); do
  shot shop
  read -r r g b <<< "$(rgb "$WORK/shop.png" $RIBBON)"
  if [ "$r" -gt 80 ] && [ "$g" -lt 70 ] && [ "$b" -gt 60 ]; then
    sleep 0.3
    shot shop_again
    changed=$(compare -metric AE -fuzz 6% "$WORK/shop.png" "$WORK/shop_again.png" null: 2>&1 | cut -d' ' -f1)
    if [ "${changed%.*}" -lt 50 ]; then settled=1; break; fi
  fi
  sleep 0.3
done
[ "$settled" = 1 ] || fail "the coin tab did not settle with its four packs"
# The district map around the shop is left out: its page may still be sliding to the
# player's district.
match_reference shop 0,0,1024,34 0,0,27,768 997,0,1024,768 0,743,1024,768

press_key Escape
wait_for_text "$LOG" "cShopView: the shop is closed"
# The dialog answers again, with the same shop.
shop_opened 2
press_key Escape
wait_for_count "$LOG" "cShopView: the shop is closed" 2
# The dialog, enabled again, closes back to the map.
# shellcheck disable=SC2086
click_at $DIALOG_CLOSE
sleep 1

grep -F "Error:" "$LOG" && fail "an error was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -F "Error:" "$LOG" && fail "an error was logged on the way out"
coins=$(grep -ohE 'Name="MCoins" Val="[0-9-]*"' "$WORK"/player/profiles/0*.xml | sort -u)
[ "$coins" = 'Name="MCoins" Val="20"' ] || fail "the coins changed: $coins"
echo "shop: ok"
