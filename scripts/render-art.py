#!/usr/bin/python3
"""Renders the game's pictures from their SVG sources into a folder tree that the build
packs beside the rest of the data.

    render-art.py SOURCE OUTPUT [--atlases ATLASES.xml] [--rsvg rsvg-convert]

Every "NAME.svg" below SOURCE becomes "NAME.png" at the same place below OUTPUT, drawn
at the size the SVG declares (rsvg-convert, package librsvg2-bin). Beside that:

- "NAME.frames" next to "NAME.svg" makes NAME.png a frame sheet: one frame per line,
  left to right, each the SVG drawn with that line's CSS over it (a line is the frame's
  name, then optional CSS rules; lines starting with "#" are comments).
- Atlases: an atlas of ATLASES.xml that has an SVG of its own is drawn from it, laid out
  as its members' "atlasRect"s say. Otherwise every member is drawn from its own SVG at
  its full size ("localSize"), cut to its "localRect" and put at its "atlasRect" of the
  atlas picture. Members are not written on their own.
- An SVG whose root carries data-mask="PATH" also yields the engine's one-bit mask file
  PATH: a pixel is solid when its alpha is above 0, as the engine decides for masks
  made from pictures. The mask of a frame sheet is that of one frame, the SVG as it
  stands.
- Every picture of the units, "textures/units/NAME.svg" (frame sheets aside), also
  yields its mask "masks/units/NAME.mask", by which the units' click targets let a click
  through where the picture is clear.
- An SVG whose root carries data-raw="LAYOUT ..." is written as the engine's RAW images
  "NAME_LAYOUT.rawimage", one per listed pixel layout, instead of a PNG.

Pictures are assembled with python3-pil. The output is the same on every run.
"""
import argparse
import io
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from PIL import Image

# The pictures whose masks the build writes without being asked, and where.
UNIT_PICTURES = "textures/units/"
UNIT_MASKS = "masks/units/"

RAW_LAYOUTS = {
    # format code, how one (r, g, b, a) pixel is stored
    "a8b8g8r8": (0, lambda r, g, b, a: bytes((r, g, b, a))),
    "r5g6b5": (1, lambda r, g, b, a: struct.pack("<H", (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)),
    "a4r4g4b4": (2, lambda r, g, b, a: struct.pack("<H", (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4)),
    "a1r5g5b5": (3, lambda r, g, b, a: struct.pack("<H", (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)),
    "r8g8b8a8": (5, lambda r, g, b, a: bytes((a, b, g, r))),
}


class ArtError(Exception):
    pass


def render(rsvg, svg, css=None):
    """The SVG drawn at its own size, as an RGBA image."""
    command = [rsvg, "--format", "png"]
    if css:
        command += ["--stylesheet", css]
    result = subprocess.run(command + [svg], capture_output=True)
    if result.returncode != 0:
        raise ArtError("%s: %s" % (svg, result.stderr.decode(errors="replace").strip()))
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def frame_lines(path):
    """(name, css) per frame of a ".frames" file."""
    frames = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.strip()
            if line and not line.startswith("#"):
                name, _, css = line.partition(" ")
                frames.append((name, css.strip()))
    if not frames:
        raise ArtError("%s names no frame" % path)
    return frames


def render_sheet(rsvg, svg, frames_file):
    frames = []
    with tempfile.TemporaryDirectory() as scratch:
        for index, (name, css) in enumerate(frame_lines(frames_file)):
            sheet = os.path.join(scratch, "%d.css" % index)
            with open(sheet, "w", encoding="utf-8") as out:
                out.write(css)
            frames.append(render(rsvg, svg, sheet))
    width, height = frames[0].size
    if any(frame.size != (width, height) for frame in frames):
        raise ArtError("%s: the frames differ in size" % svg)
    sheet = Image.new("RGBA", (width * len(frames), height))
    for index, frame in enumerate(frames):
        sheet.paste(frame, (index * width, 0))
    return sheet


def numbers(text, count, what):
    values = [int(round(float(v))) for v in text.split()]
    if len(values) != count:
        raise ArtError("%s: '%s' is not %d numbers" % (what, text, count))
    return values


def atlas_members(atlases):
    """Atlas name -> [(member name, atlasRect, localRect, localSize)]."""
    atlases_of = {}
    if not atlases:
        return atlases_of
    for texture in ElementTree.parse(atlases).getroot():
        name, atlas = texture.get("name"), texture.get("atlasName")
        if not name or not atlas:
            continue
        what = "%s in %s" % (name, atlases)
        member = (name, numbers(texture.get("atlasRect", ""), 4, what), numbers(texture.get("localRect", ""), 4, what),
                  numbers(texture.get("localSize", ""), 2, what))
        atlases_of.setdefault(atlas, []).append(member)
    return atlases_of


def svg_of(source, name):
    return os.path.join(source, os.path.splitext(name)[0] + ".svg")


def build_atlas(rsvg, source, atlas, members):
    pieces = []
    for name, (ax, ay, aw, ah), (lx, ly, lw, lh), size in members:
        picture = render(rsvg, svg_of(source, name))
        if list(picture.size) != size:
            raise ArtError("%s is drawn %dx%d, its atlas entry says %dx%d" % (name, *picture.size, *size))
        if (aw, ah) != (lw, lh):
            raise ArtError("%s: its atlas and local rectangles differ in size" % name)
        pieces.append((picture.crop((lx, ly, lx + lw, ly + lh)), (ax, ay)))
    width = max(x + piece.size[0] for piece, (x, _) in pieces)
    height = max(y + piece.size[1] for piece, (_, y) in pieces)
    # Atlases keep power-of-two sides.
    sheet = Image.new("RGBA", (1 << (width - 1).bit_length(), 1 << (height - 1).bit_length()))
    for piece, place in pieces:
        sheet.paste(piece, place)
    return sheet


def mask_bytes(picture):
    width, height = picture.size
    alpha = picture.getchannel("A").tobytes()
    data = bytearray((width * height + 7) // 8)
    for index, value in enumerate(alpha):
        if value > 0:
            data[index // 8] |= 0x80 >> (index % 8)
    return b"MASK" + struct.pack("<HH", width, height) + bytes(data)


def raw_bytes(picture, layout):
    if layout not in RAW_LAYOUTS:
        raise ArtError("unknown RAW layout '%s'" % layout)
    code, store = RAW_LAYOUTS[layout]
    width, height = picture.size
    body = b"".join(store(*pixel) for pixel in picture.getdata())
    return b"RAW" + bytes((code,)) + struct.pack("<HH", width, height) + body


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def save(picture, path):
    buffer = io.BytesIO()
    picture.save(buffer, "PNG", optimize=True)
    write(path, buffer.getvalue())


def build(source, output, atlases, rsvg):
    atlases_of = atlas_members(atlases)
    in_atlas = {name.lower() for members in atlases_of.values() for name, *_ in members}
    for folder, _, files in os.walk(source):
        for file in sorted(files):
            if not file.endswith(".svg"):
                continue
            svg = os.path.join(folder, file)
            name = os.path.relpath(svg, source)[:-len(".svg")]
            if (name + ".png").lower() in in_atlas:
                continue
            root = ElementTree.parse(svg).getroot()
            frames = os.path.join(folder, file[:-len(".svg")] + ".frames")
            sheet = os.path.exists(frames)
            picture = render_sheet(rsvg, svg, frames) if sheet else render(rsvg, svg)
            if root.get("data-mask"):
                # A button shows one frame of its sheet at a time, over its whole rectangle.
                outline = render(rsvg, svg) if sheet else picture
                write(os.path.join(output, root.get("data-mask")), mask_bytes(outline))
            unit_picture = name.replace(os.sep, "/")
            if unit_picture.startswith(UNIT_PICTURES) and not sheet:
                mask = UNIT_MASKS + unit_picture[len(UNIT_PICTURES):] + ".mask"
                write(os.path.join(output, mask), mask_bytes(picture))
            if root.get("data-raw"):
                for layout in root.get("data-raw").split():
                    write(os.path.join(output, "%s_%s.rawimage" % (name, layout)), raw_bytes(picture, layout))
                continue
            save(picture, os.path.join(output, name + ".png"))
    for atlas, members in sorted(atlases_of.items()):
        if os.path.exists(svg_of(source, atlas)):
            continue
        save(build_atlas(rsvg, source, atlas, members), os.path.join(output, atlas))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--atlases")
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()
    try:
        build(args.source, args.output, args.atlases, args.rsvg)
    except (ArtError, OSError, ElementTree.ParseError) as error:
        print("render-art: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
