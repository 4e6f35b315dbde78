#!/usr/bin/python3
"""Writes the game's particle effects; the build packs them as "effects/NAME.pyro".

    make-effects.py ART OUTPUT [--rsvg rsvg-convert]

An effect file is a text header, one statement a line, closed by the line "data";
the PNG images that its "texture NAME BYTES" statements announce follow it, in order.
Pictures of the art folder ART (SVG, drawn with rsvg-convert) go in beside drawn ones.
The output is the same on every run.
"""
import argparse
import math
import os
import struct
import subprocess
import zlib


def png(width, height, pixel):
    """An RGBA PNG; pixel(x, y) returns four bytes."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def soft_dot(size):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        alpha = max(0.0, 1.0 - d) ** 1.5
        return (255, 255, 255, int(alpha * 255))
    return png(size, size, pixel)


def art(rsvg, folder, name, size):
    """The picture folder/NAME.svg as a PNG of size x size."""
    return subprocess.run([rsvg, "-w", str(size), "-h", str(size), os.path.join(folder, name + ".svg")],
                          check=True, stdout=subprocess.PIPE).stdout


def effect(textures, emitters):
    lines = ["pyro 1"]
    for name, data in textures:
        lines.append("texture %s %d" % (name, len(data)))
    for emitter in emitters:
        lines.append("emitter %s" % emitter[0])
        lines.extend("  " + statement for statement in emitter[1:])
        lines.append("end")
    lines.append("data")
    return ("\n".join(lines) + "\n").encode() + b"".join(data for _, data in textures)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("art")
    parser.add_argument("output")
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()
    os.makedirs(args.output, exist_ok=True)
    dot = soft_dot(32)
    coin = art(args.rsvg, args.art, "textures/effects/coin", 16)
    effects = {
        "sparkle.pyro": effect([("dot", dot)], [[
            "sparkle", "texture dot", "rate 60", "life 1.2", "speed 40 90", "direction 270", "spread 120",
            "gravity 0 60", "colour 1 0.9 0.3 1  1 0.3 0.1 0", "size 14 4", "blend 4 1", "max 200"]]),
        "smoke.pyro": effect([("dot", dot)], [[
            "smoke", "texture dot", "rate 12", "life 3", "speed 10 25", "direction 270", "spread 40",
            "gravity 4 -6", "colour 0.6 0.6 0.6 0.7  0.3 0.3 0.3 0", "size 16 48", "blend 4 5", "max 64"]]),
        # Rent arriving at the money counter: coins thrown up that fall back, over a glitter.
        "money.pyro": effect([("coin", coin), ("dot", dot)], [[
            "coins", "texture coin", "rate 24", "life 0.9", "speed 60 120", "direction 270", "spread 70",
            "gravity 0 220", "colour 1 1 1 1  1 1 1 0", "size 16 12", "blend 4 5", "max 40"], [
            "glitter", "texture dot", "rate 40", "life 0.6", "speed 20 60", "direction 270", "spread 360",
            "gravity 0 0", "colour 1 0.95 0.6 0.9  1 0.85 0.3 0", "size 10 2", "blend 4 1", "max 60"]]),
    }
    for name, data in effects.items():
        with open(os.path.join(args.output, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
