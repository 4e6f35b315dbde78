#!/usr/bin/env python3
"""Renders the game's music and sounds into OUT (run by the build; see data/art/README.md).

The music and the tuned event sounds are scores in ABC (data/audio/*.abc), turned into MIDI
by abc2midi and played by fluidsynth with the General MIDI soundfont; the other event
sounds are sox recipes below. Every file is normalised to the loudness of its kind:
    make-sounds.py SOURCES OUT --soundfont SF2 [--abc2midi P] [--fluidsynth P] [--sox P]
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

RATE = 44100

# Loudness of each kind in dBFS: the RMS the normaliser aims at and the peak it never
# passes. The bounds in data/art/README.md (and the test that checks the shipped files)
# leave room for the Vorbis encoder's small changes.
LOUDNESS = {
    'music': (-20.0, -1.5),
    'event': (-18.0, -1.5),
    'ambient': (-24.0, -1.5),
}

# The event sounds made from sox recipes: name -> list of layers, each a sox effect chain
# on a synthesised source (mixed together), and the kind. Times are in seconds.
RECIPES = {
    # A wooden button click: a short plucked knock with its low end taken away.
    'click': ['synth 0.06 pluck 1100 highpass 600 fade 0 0.06 0.05',
              'synth 0.012 whitenoise highpass 3000 fade 0 0.012 0.01'],
    # The hover tick: the click's little sister, higher and shorter.
    'tick': ['synth 0.03 pluck 2600 highpass 1500 fade 0 0.03 0.025'],
    # A building set down: a low thud, then three hammer knocks on wood.
    'build': ['synth 0.3 brownnoise lowpass 160 fade 0.004 0.3 0.26',
              'synth 0.07 sine 620 sine 930 fade 0 0.07 0.065 pad 0.12',
              'synth 0.07 sine 660 sine 990 fade 0 0.07 0.065 pad 0.27',
              'synth 0.09 sine 600 sine 900 fade 0 0.09 0.085 pad 0.42'],
    # A page turned: a papery swish of noise that rises and falls through the mids.
    'page': ['synth 0.28 pinknoise band 2600 1800 tremolo 38 35 fade h 0.09 0.28 0.17'],
    # Power gone: a motor winding down to a stop, with a click at the switch.
    'power_off': ['synth 0.6 sawtooth 180-35 lowpass 900 fade 0 0.6 0.35',
                  'synth 0.6 sine 440-55 fade 0 0.6 0.45',
                  'synth 0.015 whitenoise highpass 2000 fade 0 0.015 0.012'],
    # A repair: a spanner's metallic taps, alternating high and low.
    'repair': ['synth 0.06 sine 2300 sine 3450 fade 0 0.06 0.055',
               'synth 0.06 sine 1900 sine 2850 fade 0 0.06 0.055 pad 0.14',
               'synth 0.06 sine 2300 sine 3450 fade 0 0.06 0.055 pad 0.28',
               'synth 0.1 sine 1900 sine 2850 fade 0 0.1 0.095 pad 0.42'],
}

# The ambient loops, eight seconds each: good ecology is wind in the grass with birds;
# bad ecology is a low machine hum over the rumble of traffic.
AMBIENT_SECONDS = 8.0
AMBIENT_CROSSFADE = 1.0
_CHIRP = 'synth 0.07 sine {0}-{1} fade 0.01 0.07 0.03 pad {2}'
AMBIENT = {
    'ambient_good': ['synth 9 pinknoise lowpass 700 tremolo 0.25 60 vol 0.6'] +
                    [_CHIRP.format(f, f + 900, t) for f, t in
                     ((3000, 0.6), (3300, 0.75), (3000, 0.9), (2600, 3.1), (2900, 3.2),
                      (3400, 5.4), (3100, 5.55), (3400, 5.7), (2700, 7.3))],
    'ambient_bad': ['synth 9 sawtooth 50 lowpass 220 vol 0.5',
                    'synth 9 sawtooth 100.5 lowpass 300 vol 0.2',
                    'synth 9 brownnoise lowpass 450 tremolo 0.15 70'],
}

# Scores that loop: their length is the score's own, and what rings on past the last bar
# is laid over the first bars so the loop runs on without a click.
LOOPS = ('menu_theme', 'map_theme', 'meadows_theme', 'ridge_theme')

# Sounds written as 16-bit WAV rather than Ogg Vorbis: the building thud, and the ambient
# loops, whose quiet, smooth sound would let the encoder's small error at a file's edges
# be heard where the loop wraps. The ambient loops are made at 22.05 kHz (nothing in them
# goes higher), not resampled, which would smear their edges as well.
WAV_SOUNDS = ('build',)
AMBIENT_RATE = 22050


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit('make-sounds: %s failed:\n%s%s' % (' '.join(command), result.stdout, result.stderr))
    return result.stdout + result.stderr


def midi_seconds(path):
    """The playing time of a MIDI file: its last event, through its tempo changes."""
    data = open(path, 'rb').read()
    division = struct.unpack('>H', data[12:14])[0]
    tempos, end, pos = [], 0, 14
    while pos + 8 <= len(data):
        size = struct.unpack('>I', data[pos + 4:pos + 8])[0]
        track, chunk = data[pos + 8:pos + 8 + size], data[pos:pos + 4]
        pos += 8 + size
        if chunk != b'MTrk':
            continue
        i, tick, status = 0, 0, 0

        def number():
            nonlocal i
            value = 0
            while True:
                byte = track[i]
                i += 1
                value = (value << 7) | (byte & 0x7f)
                if byte < 0x80:
                    return value
        while i < len(track):
            tick += number()
            byte = track[i]
            if byte == 0xff:
                kind = track[i + 1]
                i += 2
                length = number()
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(track[i:i + 3], 'big')))
                i += length
            elif byte in (0xf0, 0xf7):
                i += 1
                i += number()
            else:
                if byte & 0x80:
                    status = byte
                    i += 1
                i += 1 if status & 0xf0 in (0xc0, 0xd0) else 2
        end = max(end, tick)
    seconds, last_tick, tempo = 0.0, 0, 500000
    for tick, value in sorted(tempos):
        if tick >= end:
            break
        seconds += (tick - last_tick) * tempo / division / 1e6
        last_tick, tempo = tick, value
    return seconds + (end - last_tick) * tempo / division / 1e6


class Renderer:
    def __init__(self, args, work):
        self.args = args
        self.work = work

    def path(self, name):
        return os.path.join(self.work, name)

    def sox(self, *arguments):
        # -R: the same noise on every build.
        return run([self.args.sox, '-R'] + [str(a) for a in arguments])

    def score(self, name, channels):
        """Plays data/audio/NAME.abc; returns the WAV and the score's length."""
        midi, wav = self.path(name + '.mid'), self.path(name + '.raw.wav')
        run([self.args.abc2midi, os.path.join(self.args.sources, name + '.abc'), '-o', midi])
        # Only the instruments a score plays are read from the soundfont, unlocked: this
        # keeps a render to a second or two.
        run([self.args.fluidsynth, '-n', '-i', '-q', '-r', str(RATE), '-g', '0.6',
             '-o', 'synth.lock-memory=0', '-o', 'synth.dynamic-sample-loading=1', '-F', wav,
             self.args.soundfont, midi])
        if channels == 1:
            mono = self.path(name + '.mono.wav')
            self.sox(wav, mono, 'remix', '-')
            wav = mono
        return wav, midi_seconds(midi)

    def layers(self, name, layers, channels, rate=RATE):
        """Mixes the synthesised layers of a recipe into one WAV."""
        parts = []
        for index, layer in enumerate(layers):
            part = self.path('%s.%d.wav' % (name, index))
            self.sox('-n', '-r', rate, '-c', channels, '-b', 16, part, *layer.split())
            parts.append(part)
        mixed = self.path(name + '.mix.wav')
        if len(parts) == 1:
            return parts[0]
        self.sox('-m', *[a for part in parts for a in ('-v', 1, part)], mixed)
        return mixed

    def loop(self, name, wav, seconds, crossfade):
        """Cuts WAV to SECONDS and lays what follows over its start: with a crossfade of
        that many seconds, or added as it is (a score's last notes ringing on)."""
        body, tail, head = self.path(name + '.body.wav'), self.path(name + '.tail.wav'), self.path(name + '.loop.wav')
        self.sox(wav, body, 'trim', 0, '%.6f' % seconds)
        self.sox(wav, tail, 'trim', '%.6f' % seconds)
        if not crossfade:
            self.sox('-m', '-v', 1, body, '-v', 1, tail, head, 'trim', 0, '%.6f' % seconds)
            return head
        start, rest = self.path(name + '.start.wav'), self.path(name + '.rest.wav')
        faded_in, faded_out = self.path(name + '.in.wav'), self.path(name + '.out.wav')
        self.sox(body, start, 'trim', 0, crossfade)
        self.sox(body, rest, 'trim', crossfade)
        self.sox(start, faded_in, 'fade', 't', crossfade)
        self.sox(tail, faded_out, 'trim', 0, crossfade, 'fade', 't', 0, crossfade, crossfade)
        joined = self.path(name + '.joined.wav')
        self.sox('-m', '-v', 1, faded_in, '-v', 1, faded_out, joined)
        self.sox(joined, rest, head)
        return head

    def finish(self, name, wav, kind):
        """Normalises WAV to its kind's loudness and writes NAME.ogg (or .wav) into OUT."""
        target_rms, ceiling = LOUDNESS[kind]
        stats = self.sox(wav, '-n', 'stats')
        peak = float(re.search(r'Pk lev dB\s+(-?[\d.]+|-inf)', stats).group(1))
        rms = float(re.search(r'RMS lev dB\s+(-?[\d.]+|-inf)', stats).group(1))
        gain = min(target_rms - rms, ceiling - peak)
        extension = '.wav' if name in WAV_SOUNDS or kind == 'ambient' else '.ogg'
        output = os.path.join(self.args.out, name + extension)
        if extension == '.wav':
            self.sox(wav, '-b', 16, output, 'gain', '%.2f' % gain)
        else:
            self.sox(wav, '-C', 4, output, 'gain', '%.2f' % gain)

    def music(self, name):
        wav, seconds = self.score(name, 2)
        self.finish(name, self.loop(name, wav, seconds, 0), 'music')

    def tuned(self, name):
        wav, _ = self.score(name, 1)
        trimmed, faded = self.path(name + '.trim.wav'), self.path(name + '.fade.wav')
        # fluidsynth plays on until the last voice dies away: the ring ends with a short fade
        # once it is 50 dB down.
        self.sox(wav, trimmed, 'reverse', 'silence', 1, 0.01, '-50d', 'reverse')
        self.sox(trimmed, faded, 'fade', 't', 0, '-0', 0.05)
        self.finish(name, faded, 'event')

    def recipe(self, name):
        self.finish(name, self.layers(name, RECIPES[name], 1), 'event')

    def ambient(self, name):
        wav = self.layers(name, AMBIENT[name], 1, AMBIENT_RATE)
        self.finish(name, self.loop(name, wav, AMBIENT_SECONDS, AMBIENT_CROSSFADE), 'ambient')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('sources')
    parser.add_argument('out')
    parser.add_argument('--soundfont', required=True)
    parser.add_argument('--abc2midi', default='abc2midi')
    parser.add_argument('--fluidsynth', default='fluidsynth')
    parser.add_argument('--sox', default='sox')
    args = parser.parse_args()
    # Everything is rendered anew: a sound renamed or dropped leaves no old file to be packed.
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    scores = sorted(f[:-4] for f in os.listdir(args.sources) if f.endswith('.abc'))
    with tempfile.TemporaryDirectory() as work:
        renderer = Renderer(args, work)
        jobs = [(renderer.music if name in LOOPS else renderer.tuned, name) for name in scores]
        jobs += [(renderer.recipe, name) for name in RECIPES]
        jobs += [(renderer.ambient, name) for name in AMBIENT]
        # Each score loads the soundfont anew: the renders run side by side.
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            for future in [pool.submit(job, name) for job, name in jobs]:
                future.result()


if __name__ == '__main__':
    main()
