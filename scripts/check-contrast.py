#!/usr/bin/python3
"""Checks that every button caption of the layouts stays readable: in each button state
the caption's colour has a contrast of at least 4.5:1 (WCAG) against every opaque pixel
of the middle of the picture the button shows in that state.

    check-contrast.py PICTURES LAYOUT_FOLDER ATLASES.xml

PICTURES is the folder of rendered pictures (render-art.py's output). A button is a
layout element with a "Picture" and a "Text" child; its state pictures are the frames
of its sheet ("AnimColumns", "FrameNormal", "FrameHover", "FramePressed",
"FrameDisabled") or its per-state textures ("TextureHover", "TexturePressed",
"TextureDisabled"), atlas pieces included. A caption without "Color" is white; a state
without its own colour ("ColorHover" ...) shows the normal one.
"""
import glob
import os
import sys
import xml.etree.ElementTree as ElementTree

from PIL import Image

MINIMUM = 4.5
STATES = (("normal", "FrameNormal", "Picture", "Color"), ("hover", "FrameHover", "TextureHover", "ColorHover"),
          ("pressed", "FramePressed", "TexturePressed", "ColorPressed"),
          ("disabled", "FrameDisabled", "TextureDisabled", "ColorDisabled"))


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = max(a, b), min(a, b)
    return (light + 0.05) / (dark + 0.05)


def colour(text):
    parts = [float(v) for v in text.split()]
    return tuple(int(round(255 * min(1.0, max(0.0, v)))) for v in parts[:3])


class Pictures:
    def __init__(self, folder, atlases):
        self.folder = folder
        self.pieces = {}
        for texture in ElementTree.parse(atlases).getroot():
            if texture.get("name") and texture.get("atlasName"):
                x, y, w, h = (int(v) for v in texture.get("atlasRect").split())
                self.pieces[texture.get("name").lower()] = (texture.get("atlasName"), (x, y, x + w, y + h))
        self.cache = {}

    def open(self, name):
        atlas, box = self.pieces.get(name.lower(), (name, None))
        if atlas not in self.cache:
            self.cache[atlas] = Image.open(os.path.join(self.folder, atlas)).convert("RGBA")
        picture = self.cache[atlas]
        return picture.crop(box) if box else picture


def middle(picture):
    """The middle half of the picture in both directions, where the caption sits."""
    w, h = picture.size
    return picture.crop((w // 4, h // 4, w - w // 4, h - h // 4))


def state_pictures(button, pictures):
    sheet = pictures.open(button.get("Picture"))
    columns = int(button.get("AnimColumns", "0") or 0)
    for state, frame_attribute, texture_attribute, _ in STATES:
        if columns > 0:
            width = sheet.size[0] // columns
            frame = int(button.get(frame_attribute, "0"))
            yield state, sheet.crop((frame * width, 0, frame * width + width, sheet.size[1]))
        else:
            yield state, pictures.open(button.get(texture_attribute) or button.get("Picture"))


def check(pictures, layout):
    faults = []
    for button in ElementTree.parse(layout).iter():
        text = button.find("Text")
        if text is None or not button.get("Picture"):
            continue
        normal = text.get("Color") or "1 1 1 1"
        for (state, picture), (_, _, _, colour_attribute) in zip(state_pictures(button, pictures), STATES):
            caption = luminance(colour(text.get(colour_attribute) or normal))
            opaque = [p for p in middle(picture).getdata() if p[3] >= 250]
            if not opaque:
                faults.append("%s: %s %s: no opaque middle to check the caption against" %
                              (os.path.basename(layout), button.tag, state))
                continue
            worst = min(contrast(caption, luminance(p)) for p in set(opaque))
            if worst < MINIMUM:
                faults.append("%s: %s %s: caption contrast %.2f:1, below %.1f:1" %
                              (os.path.basename(layout), button.tag, state, worst, MINIMUM))
    return faults


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    pictures = Pictures(sys.argv[1], sys.argv[3])
    faults = []
    for layout in sorted(glob.glob(os.path.join(sys.argv[2], "*.xml"))):
        faults += check(pictures, layout)
    for fault in faults:
        print("check-contrast: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
