# The game starts with its icon on the window, logs its banners in start-up order, and a
# close request from the window manager reaches the delegate, whose exit question,
# answered yes, ends the game cleanly. The log keeps everything; the terminal shows no
# more than warnings and errors, none of them from the shipped scripts, and no colour codes.
source "$(dirname "$0")/lib/common.sh"

start_game first
LOG="$WORK/first/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
# The window carries the game's own 64 x 64 icon for the window manager and the task bar.
icon=$(xprop -id "$(game_window)" _NET_WM_ICON | head -n 2)
echo "$icon" | grep -qF "Icon (64 x 64)" || fail "the window has no 64 x 64 icon: $icon"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

engine=$(line_of "$LOG" "-*- Initialize engine version: 0.2.0 (Zanthor) rev. 0 -*-")
input=$(line_of "$LOG" "-*- Initialize Input manager -*-")
loop=$(line_of "$LOG" "-*- Initialize main loop -*-")
close=$(line_of "$LOG" "onClose(): exit requested")
loop_down=$(line_of "$LOG" "-*- Shutdown main loop -*-")
input_down=$(line_of "$LOG" "-*- Shutdown Input manager -*-")
engine_down=$(line_of "$LOG" "-*- Shutdown engine -*-")
[ "$engine" -gt 0 ] && [ "$input" -gt "$engine" ] && [ "$loop" -gt "$input" ] || fail "start-up banners out of order"
[ "$close" -gt "$loop" ] || fail "the close request did not reach the delegate"
[ "$loop_down" -gt "$close" ] && [ "$input_down" -gt "$loop_down" ] && [ "$engine_down" -gt "$input_down" ] \
  || fail "shut-down banners out of order"
helpers=$(line_of "$LOG" "-*- Initialize Helpers -*-")
helpers_down=$(line_of "$LOG" "-*- Shutdown Helpers -*-")
[ "$helpers" -gt "$input" ] && [ "$loop" -gt "$helpers" ] || fail "the Helpers were not installed during start-up"
[ "$helpers_down" -gt "$loop_down" ] && [ "$engine_down" -gt "$helpers_down" ] \
  || fail "the Helpers were not uninstalled during shut-down"
grep -q "Error:" "$LOG" && fail "an error was logged"
grep -E -q "Warning: (GameConfig|UnlockTable)\.xml" "$LOG" && fail "the shipped configuration logged a warning"
grep -q "is in no location" "$LOG" && fail "a shipped resource group names a missing file"
grep -qF "Start-up: first frame shown after launch" "$LOG" || fail "the start-up steps are not timed in the log"
OUT="$WORK/first.out"
grep -qF -- "-*-" "$OUT" && fail "banners on the terminal: $(grep -F -- "-*-" "$OUT" | head -n 3)"
grep -q $'\e' "$OUT" && fail "colour codes on the terminal"
grep -qi "deprecated" "$LOG" && fail "a shipped script uses deprecated syntax: $(grep -i deprecated "$LOG" | head -n 3)"
echo "startup_shutdown: ok"
