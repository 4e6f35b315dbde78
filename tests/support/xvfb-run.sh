#!/bin/bash
# Runs a command under a private Xvfb server (a screen larger than the game window, or the
# screen RUK_XVFB_SCREEN names as WIDTHxHEIGHT, for a test of another shape of screen).
# Xvfb picks a free display itself, so tests can run in parallel.
displayfile=$(mktemp)
# -noreset: without it the server resets whenever its last client leaves, and a test that
# opens the display in that moment finds none (several tests share a server in a shard).
Xvfb -displayfd 3 -screen 0 "${RUK_XVFB_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$displayfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$displayfile" ] && break; sleep 0.05; done
if [ ! -s "$displayfile" ]; then
  echo "xvfb-run.sh: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null; rm -f "$displayfile"; exit 1
fi
export DISPLAY=":$(cat "$displayfile")"
# Mesa's software renderer starts a thread per core in every process: with many tests at
# once they would crowd each other out.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
rm -f "$displayfile"
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
