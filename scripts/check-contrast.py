#!/usr/bin/python3
"""Checks that the texts of the layouts stay readable: a contrast of at least 4.5:1 (WCAG)
against every opaque pixel they are drawn over.

    check-contrast.py PICTURES ATLASES.xml FONTS.fontdef FONT_FOLDER STRINGS.xml LAYOUT...

PICTURES is the folder of rendered pictures (render-art.py's output).

Button captions: a button is a layout element with a "Picture" and a "Text" child; in each
state the caption is checked against the middle of the picture the button shows in that
state, the frames of its sheet ("AnimColumns", "FrameNormal", "FrameHover",
"FramePressed", "FrameDisabled") or its per-state textures ("TextureHover",
"TexturePressed", "TextureDisabled"), atlas pieces included. A caption without "Color" is
white; a state without its own colour ("ColorHover" ...) shows the normal one.

Lines of text over pictures of their own layout: a shown line (an element with a "Font"
and no "Size" that is not a button's caption) is checked under its laid-out box against
the pictures of its siblings with a lower "Deep" that it overlaps (a position is
the element's centre on the screen, whatever its parent). A radial progress ("Sides")
shows any part of its picture, from none to all, so the line is checked over both. The
box is measured with the text's font ("FONTS.fontdef", the TrueType files in
FONT_FOLDER) at the text's "Multiplier"; a localised text shows its translation from
STRINGS.xml. A hidden caption (it only names a button's tip) is not checked.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageFont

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


def check_buttons(pictures, root, name):
    faults = []
    for button in root.iter():
        text = button.find("Text")
        if text is None or not button.get("Picture") or text.get("Visible", "true") != "true":
            continue
        normal = text.get("Color") or "1 1 1 1"
        for (state, picture), (_, _, _, colour_attribute) in zip(state_pictures(button, pictures), STATES):
            caption = luminance(colour(text.get(colour_attribute) or normal))
            opaque = [p for p in middle(picture).getdata() if p[3] >= 250]
            if not opaque:
                faults.append("%s: %s %s: no opaque middle to check the caption against" %
                              (name, button.tag, state))
                continue
            worst = min(contrast(caption, luminance(p)) for p in set(opaque))
            if worst < MINIMUM:
                faults.append("%s: %s %s: caption contrast %.2f:1, below %.1f:1" %
                              (name, button.tag, state, worst, MINIMUM))
    return faults


def pair(text, default):
    values = (text or "").split()
    return (float(values[0]), float(values[1])) if len(values) >= 2 else default


class Fonts:
    """The layout fonts by name: their TrueType file and size in pixels (points at the
    font's resolution)."""

    def __init__(self, fontdef, folder):
        self.faces = {}
        for name, body in re.findall(r"font\s+(\S+)\s*\{([^}]*)\}", open(fontdef, encoding="utf-8").read()):
            values = dict(re.findall(r"^\s*(\w+)\s+(\S+)", body, re.M))
            pixels = float(values["size"]) * float(values.get("resolution", "72")) / 72
            self.faces[name] = (os.path.join(folder, values["source"]), pixels)
        self.cache = {}

    def box(self, font, multiplier, text):
        """The box of the text's glyphs centred on the origin, as (left, top, right, bottom)."""
        path, pixels = self.faces[font]
        size = max(1, int(round(pixels * multiplier)))
        if (path, size) not in self.cache:
            self.cache[(path, size)] = ImageFont.truetype(path, size)
        return self.cache[(path, size)].getbbox(text, anchor="mm")


def translations(strings):
    table = {}
    for item in ElementTree.parse(strings).getroot():
        key, value = item.findtext("text"), item.findtext("translation")
        if key is not None and value is not None:
            table[key] = value
    return table


def picture_at_size(pictures, element):
    """The element's picture at its size: nine-sliced when it names its corners."""
    picture = pictures.open(element.get("Picture"))
    w, h = (int(round(v)) for v in pair(element.get("Size"), picture.size))
    if picture.size == (w, h):
        return picture
    left, top = (int(v) for v in pair(element.get("LUOffset"), (0, 0)))
    right, bottom = (int(v) for v in pair(element.get("RDOffset"), (0, 0)))
    if not (left or top or right or bottom):
        return picture.resize((w, h))
    pw, ph = picture.size
    result = Image.new("RGBA", (w, h))
    columns = ((0, left, 0, left), (left, pw - right, left, w - right), (pw - right, pw, w - right, w))
    rows = ((0, top, 0, top), (top, ph - bottom, top, h - bottom), (ph - bottom, ph, h - bottom, h))
    for sx0, sx1, dx0, dx1 in columns:
        for sy0, sy1, dy0, dy1 in rows:
            if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                result.paste(picture.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0)), (dx0, dy0))
    return result


def backgrounds(text, siblings, box, pictures):
    """The pictures drawn under the text's box, bottom first, each as (element,
    picture at its size, its place in the box)."""
    deep = float(text.get("Deep", "0"))
    under = []
    for element in siblings:
        if element is text or not element.get("Picture") or not element.get("Size") or \
                element.get("Visible", "true") != "true" or float(element.get("Deep", "0")) >= deep:
            continue
        x, y = pair(element.get("Position"), (0, 0))
        w, h = pair(element.get("Size"), (0, 0))
        left, top = x - w / 2, y - h / 2
        if left < box[2] and top < box[3] and left + w > box[0] and top + h > box[1]:
            under.append((float(element.get("Deep", "0")), element, (int(round(left - box[0])), int(round(top - box[1])))))
    under.sort(key=lambda item: item[0])
    return [(element, picture_at_size(pictures, element), offset) for _, element, offset in under]


def compose(size, layers):
    result = Image.new("RGBA", size)
    for picture, (x, y) in layers:
        result.alpha_composite(picture, dest=(max(x, 0), max(y, 0)), source=(max(-x, 0), max(-y, 0)))
    return result


def check_texts(pictures, fonts, table, root, name):
    faults = []
    for parent in root.iter():
        siblings = list(parent)
        for text in siblings:
            if not text.get("Font") or text.get("Size") or text.tag == "Text" and parent.get("Picture") or \
                    text.get("Visible", "true") != "true" or text.get("Font") not in fonts.faces:
                continue
            shown = text.get("String", "")
            if text.get("Localized", "true") == "true":
                shown = table.get(shown, shown)
            if not shown.strip():
                continue
            x, y = pair(text.get("Position"), (0, 0))
            left, top, right, bottom = fonts.box(text.get("Font"), float(text.get("Multiplier", "1")), shown)
            box = (int(x + left), int(y + top), int(x + right) + 1, int(y + bottom) + 1)
            layers = backgrounds(text, siblings, box, pictures)
            if not layers:
                continue
            size = (box[2] - box[0], box[3] - box[1])
            # A radial progress shows anything from none to all of its picture.
            shown_layers = [[(p, o) for e, p, o in layers if not (e.get("Sides") and leave)] for leave in (False, True)]
            caption = luminance(colour(text.get("Color") or "1 1 1 1"))
            for layer_set in shown_layers:
                opaque = [p for p in compose(size, layer_set).getdata() if p[3] >= 250]
                if not opaque:
                    continue
                worst = min(contrast(caption, luminance(p)) for p in set(opaque))
                if worst < MINIMUM:
                    faults.append("%s: %s \"%s\" over %s: contrast %.2f:1, below %.1f:1" %
                                  (name, text.tag, shown, ", ".join(e.tag for e, _, _ in layers), worst, MINIMUM))
                    break
    return faults


def main():
    if len(sys.argv) < 7:
        print(__doc__, file=sys.stderr)
        return 2
    pictures = Pictures(sys.argv[1], sys.argv[2])
    fonts = Fonts(sys.argv[3], sys.argv[4])
    table = translations(sys.argv[5])
    faults = []
    for layout in sys.argv[6:]:
        root = ElementTree.parse(layout).getroot()
        name = os.path.basename(layout)
        faults += check_buttons(pictures, root, name) + check_texts(pictures, fonts, table, root, name)
    for fault in faults:
        print("check-contrast: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
