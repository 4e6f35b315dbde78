#!/usr/bin/env python3
"""Writes the game's particle effects (data/game/effects/*.pyro).

An effect file is a text header, one statement a line, closed by the line "data";
the PNG images that its "texture NAME BYTES" statements announce follow it, in order.
"""
import math
import os
import struct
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
    out = os.path.join(os.path.dirname(__file__), "..", "data", "game", "effects")
    os.makedirs(out, exist_ok=True)
    dot = soft_dot(32)
    effects = {
        "sparkle.pyro": effect([("dot", dot)], [[
            "sparkle", "texture dot", "rate 60", "life 1.2", "speed 40 90", "direction 270", "spread 120",
            "gravity 0 60", "colour 1 0.9 0.3 1  1 0.3 0.1 0", "size 14 4", "blend 4 1", "max 200"]]),
        "smoke.pyro": effect([("dot", dot)], [[
            "smoke", "texture dot", "rate 12", "life 3", "speed 10 25", "direction 270", "spread 40",
            "gravity 4 -6", "colour 0.6 0.6 0.6 0.7  0.3 0.3 0.3 0", "size 16 48", "blend 4 5", "max 64"]]),
    }
    for name, data in effects.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
