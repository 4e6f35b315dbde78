#!/usr/bin/env python3
"""Draws the engine's sample media into data/game: PNG textures, an atlas with its
description, one RAW image per pixel layout, a mask file and the textures of the
controls test screen, the dialogs, the logos and the main menu.

Standard library only; the output is the same on every run. Run it again after
changing a picture and commit what it writes:
    python3 scripts/make-media.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "game")


def write(name, data):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def png(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a) in 0..255."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def disc(size, colour):
    """A filled circle on a transparent square."""
    centre = (size - 1) / 2.0

    def pixel(x, y):
        inside = math.hypot(x - centre, y - centre) <= size / 2.0 - 1
        return colour + (255,) if inside else (0, 0, 0, 0)
    return pixel


def button(width, height, colour):
    """A framed plate with a lighter top half."""
    def pixel(x, y):
        if x in (0, width - 1) or y in (0, height - 1):
            return (40, 30, 20, 255)
        shade = 40 if y < height // 2 else 0
        return tuple(min(255, c + shade) for c in colour) + (255,)
    return pixel


# Atlas members: name, picture, full size, trimmed rectangle inside it (x, y, w, h),
# and the place of the trimmed picture in the atlas.
MEMBERS = [
    ("textures/button_ok.png", button(64, 32, (60, 150, 60)), (64, 32), (0, 0, 64, 32), (0, 0)),
    ("textures/Button_Cancel.png", button(56, 28, (170, 60, 50)), (64, 32), (8, 0, 56, 28), (64, 0)),
    ("textures/icon_star.png", disc(32, (230, 200, 40)), (32, 32), (0, 0, 32, 32), (0, 32)),
]
ATLAS = "textures/ui_atlas.png"
ATLAS_SIZE = (128, 64)


def atlas():
    def pixel(x, y):
        for _, picture, _, (_, _, w, h), (ax, ay) in MEMBERS:
            if ax <= x < ax + w and ay <= y < ay + h:
                return picture(x - ax, y - ay)
        return (0, 0, 0, 0)
    write(ATLAS, png(ATLAS_SIZE[0], ATLAS_SIZE[1], pixel))

    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Atlases>"]
    for name, _, (fw, fh), (lx, ly, w, h), (ax, ay) in MEMBERS:
        lines.append('    <Texture name="%s" atlasName="%s" atlasRect="%d %d %d %d" localRect="%d %d %d %d"'
                     ' localSize="%d %d"/>' % (name, ATLAS, ax, ay, w, h, lx, ly, w, h, fw, fh))
    lines.append("</Atlases>")
    write("common/atlases.xml", ("\n".join(lines) + "\n").encode())


# RAW images: format code and how one (r, g, b, a) pixel is stored.
RAW_LAYOUTS = [
    ("a8b8g8r8", 0, lambda r, g, b, a: bytes((r, g, b, a))),
    ("r5g6b5", 1, lambda r, g, b, a: struct.pack("<H", (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)),
    ("a4r4g4b4", 2, lambda r, g, b, a: struct.pack("<H", (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4)),
    ("a1r5g5b5", 3, lambda r, g, b, a: struct.pack("<H", (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)),
    ("r8g8b8a8", 5, lambda r, g, b, a: bytes((a, b, g, r))),
]


def quarters(width, height):
    """Red, green, blue and transparent white quarters."""
    def pixel(x, y):
        top, left = y < height // 2, x < width // 2
        if top:
            return (255, 0, 0, 255) if left else (0, 255, 0, 255)
        return (0, 0, 255, 255) if left else (255, 255, 255, 0)
    return pixel


def raw_images():
    width, height = 8, 4
    pixel = quarters(width, height)
    for name, code, store in RAW_LAYOUTS:
        body = b"".join(store(*pixel(x, y)) for y in range(height) for x in range(width))
        write("textures/quarters_%s.rawimage" % name, b"RAW" + bytes((code,)) + struct.pack("<HH", width, height)
              + body)


def mask():
    size = 32
    solid = disc(size, (255, 255, 255))
    write("textures/button_round.png", png(size, size, disc(size, (80, 120, 200))))
    bits = [solid(x, y)[3] > 0 for y in range(size) for x in range(size)]
    data = bytearray((len(bits) + 7) // 8)
    for i, bit in enumerate(bits):
        if bit:
            data[i // 8] |= 0x80 >> (i % 8)
    write("masks/button_round.mask", b"MASK" + struct.pack("<HH", size, size) + bytes(data))


def backgrounds():
    width, height = 64, 48
    write("textures/menu_back.png",
          png(width, height, lambda x, y: (40 + y * 3, 90 + x, 160 - y, 255)))


# Colours of the controls test screen; its window test checks them by name.
RED, GREEN, BLUE, YELLOW = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)
MAGENTA, CYAN, GREY, WHITE = (255, 0, 255), (0, 255, 255), (128, 128, 128), (255, 255, 255)
ORANGE, PURPLE = (255, 128, 0), (128, 0, 255)


def solid(colour):
    return colour + (255,)


def frame_texture():
    """24 x 24 nine-slice frame with 8-pixel slices: one colour per corner, grey sides,
    a white centre, and top and bottom edges striped magenta and cyan every 4 pixels,
    so that a tiled edge repeats the stripes and a stretched one widens them."""
    corners = {(0, 0): RED, (2, 0): GREEN, (0, 2): BLUE, (2, 2): YELLOW}

    def pixel(x, y):
        column, row = x // 8, y // 8
        if (column, row) in corners:
            return solid(corners[(column, row)])
        if column == 1 and row != 1:
            return solid(MAGENTA if x < 12 else CYAN)
        return solid(WHITE if (column, row) == (1, 1) else GREY)
    return pixel


def quadrants(width, height, colours):
    """Four solid quadrants: top-left, top-right, bottom-left, bottom-right."""
    def pixel(x, y):
        return solid(colours[(y >= height // 2) * 2 + (x >= width // 2)])
    return pixel


def halves(width, colours):
    """A left and a right half."""
    def pixel(x, y):
        return solid(colours[x >= width // 2])
    return pixel


def controls():
    write("textures/controls/frame.png", png(24, 24, frame_texture()))
    # Told apart in both directions, so that either mirroring shows.
    write("textures/controls/quadrants.png", png(32, 16, quadrants(32, 16, (RED, BLUE, GREEN, WHITE))))
    write("textures/controls/bar.png", png(64, 8, halves(64, (ORANGE, PURPLE))))
    # A 2 x 2 sheet of 16-pixel frames, in frame order.
    write("textures/controls/frames.png", png(32, 32, quadrants(32, 32, (RED, GREEN, BLUE, WHITE))))


def bee(colour, wings_up):
    """A round bee body in the colour with dark stripes and two wings, up or down."""
    size = 48

    def pixel(x, y):
        wing_y = 12 if wings_up else 30
        for wx in (14, 34):
            if math.hypot(x - wx, y - wing_y) <= 8:
                return (220, 235, 255, 200)
        if math.hypot(x - 24, y - 26) <= 15:
            return (30, 25, 20, 255) if (x // 5) % 2 == 0 else colour + (255,)
        return (0, 0, 0, 0)
    return pixel


def button_strip(width, height, colour):
    """Four button frames side by side: disabled (grey), normal, hovered (lighter) and
    pressed (darker)."""
    looks = [(130, 130, 130), colour, tuple(min(255, c + 50) for c in colour), tuple(c * 2 // 3 for c in colour)]

    def pixel(x, y):
        return button(width, height, looks[x // width])(x % width, y)
    return pixel


def dialogs():
    """The darkening layer, the plate of the dialogs, their buttons and the bees."""
    write("textures/ui/fade.png", png(4, 4, lambda x, y: solid((0, 0, 0))))
    write("textures/ui/dialog.png", png(120, 80, button(120, 80, (200, 170, 110))))
    write("textures/ui/btn_yes.png", png(384, 40, button_strip(96, 40, (70, 160, 70))))
    write("textures/ui/btn_no.png", png(384, 40, button_strip(96, 40, (180, 70, 60))))
    write("textures/ui/bee0.png", png(48, 48, bee((240, 200, 40), True)))
    write("textures/ui/bee1.png", png(48, 48, bee((150, 140, 200), False)))
    write("textures/ui/bee2.png", png(48, 48, bee((120, 220, 80), True)))


def logo(background, mark):
    """A logo: a field of one colour with a ring of another in the middle."""
    width, height = 64, 48

    def pixel(x, y):
        distance = math.hypot(x - (width - 1) / 2.0, y - (height - 1) / 2.0)
        return solid(mark if 9 <= distance <= 15 else background)
    return png(width, height, pixel)


def menus():
    """The start screen's three logos, told apart by their colours, and the main menu's
    button strip and title plate."""
    write("textures/logo/logo1.png", logo((40, 150, 80), (240, 230, 200)))
    write("textures/logo/logo2.png", logo((210, 110, 40), (250, 240, 220)))
    write("textures/logo/logo3.png", logo((50, 80, 190), (230, 230, 250)))
    write("textures/menu/button.png", png(640, 44, button_strip(160, 44, (90, 120, 180))))
    write("textures/menu/plate.png", png(120, 80, button(120, 80, (230, 215, 170))))


if __name__ == "__main__":
    atlas()
    raw_images()
    mask()
    backgrounds()
    controls()
    dialogs()
    menus()
