# A start-up failure (a missing game-data folder) is logged after "Call stack: " with the
# chain of signatures and the quoted sentence, shown in an error box, and ends with status 1.
source "$(dirname "$0")/lib/common.sh"

start_game broken -gameData NoSuchFolder
LOG="$WORK/broken/ruk.log"
wait_for_text "$LOG" "Call stack: "
# The error box is up until the player closes it. A close request sent before the box
# listens for it is lost, so ask again until the game has ended.
shown=0
for _ in $(seq 600); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  "$TOOLS/x11_close" --name Error && shown=1
  sleep 0.1
done
[ "$shown" = 1 ] || fail "no error box was shown"
wait_for_exit "$GAME_PID" 10
[ "$EXIT_STATUS" = 1 ] || fail "exit status $EXIT_STATUS, expected 1"

stack=$(line_of "$LOG" "Call stack: ")
grep -A3 -F "Call stack: " "$LOG" | grep -q "NoSuchFolder" || fail "the trace does not name the failure"
grep -qF '"Restart game please"' "$LOG" || fail "the quoted sentence is missing"
[ "$stack" -gt 0 ] || fail "no call stack"
grep -qF -- "-*- Initialize main loop -*-" "$LOG" && fail "the main loop started"
grep -qF -- "-*- Shutdown" "$LOG" && fail "the engine was shut down after a failure"
echo "startup_failure: ok"
