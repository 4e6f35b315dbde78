#!/bin/bash
# Makes the game's own short sounds and its music track with sox (run by hand; the
# results are kept in data/sounds). Every sound is synthesised, nothing is recorded.
set -euo pipefail
cd "$(dirname "$0")/../data/sounds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=22050

# Effects: a button click, a coin, a building thud (WAV, to keep both formats in use).
sox -n -r $rate -c 1 click.ogg synth 0.08 sine 1400 fade t 0 0.08 0.06 vol 0.7
sox -n -r $rate -c 1 "$tmp/coin1.wav" synth 0.09 square 1568 vol 0.3
sox -n -r $rate -c 1 "$tmp/coin2.wav" synth 0.25 square 2093 fade t 0 0.25 0.2 vol 0.3
sox "$tmp/coin1.wav" "$tmp/coin2.wav" coin.ogg
sox -n -r $rate -c 1 -b 16 build.wav synth 0.3 brownnoise fade t 0.005 0.3 0.25 vol 0.8

# Music: a slow eight-bar tune over a low drone, about twelve seconds.
notes=(C4 E4 G4 E4 F4 A4 C5 A4 G4 E4 D4 G4 C4 E4 G4 C5 A4 F4 D4 G4 E4 C4 D4 C4)
files=()
for i in "${!notes[@]}"; do
  sox -n -r $rate -c 1 "$tmp/n$i.wav" synth 0.5 pluck "${notes[$i]}" fade t 0.01 0.5 0.1 vol 0.6
  files+=("$tmp/n$i.wav")
done
sox "${files[@]}" "$tmp/tune.wav"
sox -n -r $rate -c 1 "$tmp/drone.wav" synth 12 sine C3 vol 0.15
sox -m "$tmp/tune.wav" "$tmp/drone.wav" -C 3 theme.ogg fade t 0.2 12 1

# The game's event sounds: a fanfare, a chime, a page turn, a power-off drop, a repair
# rattle, a soft tick for hovers, and two short ambient loops (calm birds-like chirps over
# wind for good ecology, a low hum over noise for bad ecology).
sox -n -r $rate -c 1 "$tmp/f1.wav" synth 0.12 square C5 vol 0.3
sox -n -r $rate -c 1 "$tmp/f2.wav" synth 0.12 square E5 vol 0.3
sox -n -r $rate -c 1 "$tmp/f3.wav" synth 0.4 square G5 fade t 0 0.4 0.3 vol 0.3
sox "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" fanfare.ogg
sox -n -r $rate -c 1 chime.ogg synth 0.5 sine 1760 sine 2637 fade t 0 0.5 0.45 vol 0.4
sox -n -r $rate -c 1 page.ogg synth 0.15 pinknoise fade t 0.02 0.15 0.1 vol 0.5
sox -n -r $rate -c 1 power_off.ogg synth 0.4 sine 880-110 fade t 0 0.4 0.1 vol 0.5
sox -n -r $rate -c 1 repair.ogg synth 0.3 square 220 tremolo 20 90 fade t 0 0.3 0.1 vol 0.3
sox -n -r $rate -c 1 tick.ogg synth 0.03 sine 2400 fade t 0 0.03 0.02 vol 0.4
sox -n -r $rate -c 1 "$tmp/wind.wav" synth 4 pinknoise lowpass 600 vol 0.2
sox -n -r $rate -c 1 "$tmp/chirp.wav" synth 4 sine 2500 tremolo 3 100 vol 0.1
sox -m "$tmp/wind.wav" "$tmp/chirp.wav" ambient_good.ogg fade t 0.3 4 0.3
sox -n -r $rate -c 1 "$tmp/hum.wav" synth 4 sawtooth 55 lowpass 300 vol 0.2
sox -n -r $rate -c 1 "$tmp/grit.wav" synth 4 brownnoise vol 0.2
sox -m "$tmp/hum.wav" "$tmp/grit.wav" ambient_bad.ogg fade t 0.3 4 0.3
