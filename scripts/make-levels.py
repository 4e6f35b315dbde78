#!/usr/bin/env python3
"""Writes the level files (data/game/Levels/nN.xml) and their backgrounds
(data/art/game/textures/levels/back_nN.svg) from the plans in data/levels (see its README).

    make-levels.py            write every level
    make-levels.py --check    fail when a written file differs from what the plans give

A plan that does not fit is refused with the reason: a road cell whose neighbours make no
road piece, a road cell under no road tile, a unit off its plots or on another unit, an
unknown unit type or resource, a goal that another goal of the same kind and filter would
shadow.
"""
import argparse
import os
import random
import shlex
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PLANS = os.path.join(ROOT, "data", "levels")
GAME = os.path.join(ROOT, "data", "game")
LEVELS = os.path.join(GAME, "Levels")
ART = os.path.join(ROOT, "data", "art", "game")
BACKS = os.path.join(ART, "textures", "levels")

# The map's characters: cell type and the cell's marks.
CELLS = {
    ".": ("LotCell", ()),
    "g": ("LotCell", ("Waste",)),
    "t": ("LotCell", ("Treasure",)),
    "#": ("RoadCell", ()),
    "~": ("WaterCell", ()),
    "w": ("WaterCell", ("WaterWaste",)),
}
LEVEL_ATTRIBUTES = ["Power", "no_damage_delay", "dyn_garbage_delay", "dyn_garbage_number", "water_garbage_delay",
                    "water_garbage_number", "treasure_delay", "treasure_money", "treasure_number", "comics",
                    "water_tile"]
RANGES = {"no_damage_delay", "dyn_garbage_delay", "dyn_garbage_number", "water_garbage_delay",
          "water_garbage_number", "treasure_delay", "treasure_money", "treasure_number"}
# Goal kinds: 0 money ... 18 special demolitions; the value kinds take no unit type.
GOAL_KINDS = range(0, 19)
VALUE_KINDS = {0, 4, 8, 9, 15, 16}
GOAL_ATTRIBUTES = ["type", "number", "count", "location", "category", "icon", "unit_type", "text", "title", "descr"]
# Units that stand on water; every other unit stands on plots.
WATER_UNITS = {"PlatformSand", "Platform"}
SCREEN_CENTRE = (512, 410)  # where a plan's middle goes on the 1024 x 768 screen
BACK_SIZE = (1366, 768)  # the widest screen the level covers, centred on the 1024 x 768 one

# The road pieces: a road cell's neighbour mask (bits 0-3: x-2, x-1, x+1, x+2 are road
# cells; bits 4-7: y-2, y-1, y+1, y+2) must be one of these; the level lays the named tile
# on a cell with such a mask (the crossings' tiles only where the named cell is no road).
ROAD_MASKS = {44, 67, 196, 50, 76, 35, 194, 52, 78, 79, 71, 46, 47, 39, 228, 244, 116, 226, 242, 114,
              60, 51, 195, 204, 207, 252, 63, 243, 254, 255, 199, 231, 227, 247, 239, 124, 126, 127, 62, 119,
              55, 115, 206, 236, 238}
ROAD_TILES = {52: "RoadVertical", 116: "RoadVertical", 196: "RoadVertical", 228: "RoadVertical",
              244: "RoadVertical", 67: "RoadHorizontal", 71: "RoadHorizontal", 76: "RoadHorizontal",
              78: "RoadHorizontal", 79: "RoadHorizontal", 119: "RoadCross2rb", 124: "RoadCross2lb",
              199: "RoadCross2rt", 204: "RoadCross2lt", 127: ("RoadCross3up", (-1, -1)),
              207: ("RoadCross3down", (-1, 2)), 247: ("RoadCross3left", (-1, -1)),
              252: ("RoadCross3right", (2, -1)), 255: ("RoadCross4", (-1, -1))}


class PlanError(Exception):
    pass


def vector(text):
    return tuple(float(v) for v in text.split())


def whole(v):
    return ("%d" % v) if v == int(v) else ("%g" % v)


def read_game():
    root = ET.parse(os.path.join(GAME, "Game.xml")).getroot()
    return vector(root.get("field_offset")), vector(root.get("cell_offset_right")), vector(root.get("cell_offset_down"))


def read_units():
    types = {}
    for unit in ET.parse(os.path.join(GAME, "Units", "Units.xml")).getroot().iter("Unit"):
        size = tuple(int(float(v)) for v in unit.get("Size", "1 1").split())
        types[unit.get("Name")] = (unit.get("Category"), size)
    return types


def read_plan(path):
    """The plan's sections: name -> list of (line number, text). Map rows are taken as they
    stand; elsewhere "#" starts a comment."""
    sections = {}
    current = None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        text = line.rstrip("\n")
        if text.strip().startswith("[") and text.strip().endswith("]"):
            current = text.strip()[1:-1]
            sections[current] = []
            continue
        if current != "map":
            text = text.split("#", 1)[0].rstrip()
        if current is None:
            if text.strip():
                raise PlanError("%s:%d: text before the first section" % (path, number))
            continue
        sections[current].append((number, text))
    return sections


def parse_pairs(text, where):
    pairs, flags = {}, []
    for item in shlex.split(text):
        if "=" in item:
            key, value = item.split("=", 1)
            pairs[key] = value
        else:
            flags.append(item)
    return pairs, flags


class Level:
    def __init__(self, number, path, types):
        self.number = number
        self.path = path
        self.types = types
        sections = read_plan(path)
        for name in ("level", "resources", "goals", "map", "units"):
            if name not in sections:
                raise PlanError("%s: no [%s] section" % (path, name))
        self.line = 0
        try:
            self.read_attributes(sections["level"])
            self.read_resources(sections["resources"])
            self.read_goals(sections["goals"])
            self.read_map(sections["map"])
            self.read_units(sections["units"])
        except ValueError as error:
            self.fail(self.line, "cannot read this line (%s)" % error)

    def fail(self, line, text):
        raise PlanError("%s:%d: %s" % (self.path, line, text))

    def entries(self, lines):
        """The section's lines that hold something; a line that cannot be read fails with
        its number."""
        for line, text in lines:
            if text.strip():
                self.line = line
                yield line, text

    def read_attributes(self, lines):
        self.attributes = {}
        self.theme = "meadow"
        for line, text in self.entries(lines):
            if "=" not in text:
                self.fail(line, "expected key = value")
            key, value = (part.strip() for part in text.split("=", 1))
            if key == "theme":
                if value not in THEMES:
                    self.fail(line, "unknown theme %r" % value)
                self.theme = value
                continue
            if key not in LEVEL_ATTRIBUTES:
                self.fail(line, "unknown level attribute %r" % key)
            if key in RANGES:
                bounds = value.split()
                if len(bounds) != 2:
                    self.fail(line, "%s: a range is two whole numbers, min max" % key)
                low, high = int(bounds[0]), int(bounds[1])
                if low < 0 or high < low:
                    self.fail(line, "%s: a range is min max with 0 <= min <= max" % key)
            self.attributes[key] = value
        tile = self.attributes.get("water_tile")
        if tile and not os.path.exists(os.path.join(ART, os.path.splitext(tile)[0] + ".svg")):
            raise PlanError("%s: water_tile %s has no picture in data/art/game" % (self.path, tile))

    def read_resources(self, lines):
        self.resources = []
        for line, text in self.entries(lines):
            name, count = text.split()
            count = int(count)
            if self.types.get(name, (None,))[0] != "res":
                self.fail(line, "%r is no resource" % name)
            self.resources.append((name, count))

    def read_goals(self, lines):
        self.goals = []
        filters = {}
        for line, text in self.entries(lines):
            goal, flags = parse_pairs(text, line)
            if flags or set(goal) - set(GOAL_ATTRIBUTES):
                self.fail(line, "unknown goal attributes %s" % (flags or sorted(set(goal) - set(GOAL_ATTRIBUTES))))
            for key in ("number", "count"):
                int(goal.get(key, "0"))
            kind = int(goal.get("type", "-1"))
            if kind not in GOAL_KINDS:
                self.fail(line, "unknown goal kind %d" % kind)
            unit_type = goal.get("unit_type", "")
            if unit_type and (kind in VALUE_KINDS or unit_type not in self.types):
                self.fail(line, "goal unit_type %r is unknown or not read for kind %d" % (unit_type, kind))
            key = (kind, goal.get("category", ""), unit_type)
            if key in filters:
                self.fail(line, "a second goal of kind %d with the same filter never advances" % kind)
            filters[key] = line
            if not goal.get("text"):
                self.fail(line, "a goal needs its text")
            self.goals.append(goal)

    def read_map(self, lines):
        while lines and not lines[-1][1].strip():
            lines = lines[:-1]
        rows = [text for _, text in lines]
        if not rows:
            raise PlanError("%s: the map has no rows" % self.path)
        self.width = max(len(row) for row in rows)
        self.height = len(rows)
        self.cells = {}
        for y, (line, row) in enumerate(lines):
            for x, char in enumerate(row):
                if char == " ":
                    continue
                if char not in CELLS:
                    self.fail(line, "unknown map character %r" % char)
                self.cells[(x, y)] = CELLS[char]
        self.check_roads()

    def is_road(self, x, y):
        return self.cells.get((x, y), ("",))[0] == "RoadCell"

    def road_mask(self, x, y):
        mask = 0
        for bit, (dx, dy) in enumerate([(-2, 0), (-1, 0), (1, 0), (2, 0), (0, -2), (0, -1), (0, 1), (0, 2)]):
            if self.is_road(x + dx, y + dy):
                mask |= 1 << bit
        return mask

    def check_roads(self):
        """Every road cell makes a road piece and lies under exactly one road tile."""
        self.tiles = []
        covered = {}
        for (x, y) in sorted(self.cells, key=lambda c: (c[1], c[0])):
            if not self.is_road(x, y):
                continue
            mask = self.road_mask(x, y)
            if mask not in ROAD_MASKS:
                raise PlanError("%s: road cell (%d, %d) (x, y in the map) makes no road piece (neighbour mask %d): "
                                "roads are two cells wide and straight stretches four long" % (self.path, x, y, mask))
            tile = ROAD_TILES.get(mask)
            if isinstance(tile, tuple):
                tile, (fx, fy) = tile
                if self.is_road(x + fx, y + fy):
                    tile = None
            if not tile:
                continue
            self.tiles.append((tile, x, y))
            w, h = self.types[tile][1]
            for i in range(w):
                for j in range(h):
                    covered.setdefault((x + i, y + j), []).append(tile)
        for (x, y), (kind, _) in self.cells.items():
            if kind == "RoadCell" and len(covered.get((x, y), [])) != 1:
                raise PlanError("%s: road cell (%d, %d) lies under %d road tiles" % (self.path, x, y,
                                                                                    len(covered.get((x, y), []))))
            if kind != "RoadCell" and (x, y) in covered:
                raise PlanError("%s: a road tile covers the non-road cell (%d, %d)" % (self.path, x, y))

    def read_units(self, lines):
        self.units = []
        taken = {}
        ids = {}
        for line, text in self.entries(lines):
            pairs, words = parse_pairs(text, line)
            if len(words) < 3:
                self.fail(line, "expected Type x y")
            name, x, y = words[0], int(words[1]), int(words[2])
            flags = set(words[3:])
            if flags - {"player", "damaged", "hdwd"} or set(pairs) - {"id", "level", "power", "eco", "disaster"}:
                self.fail(line, "unknown unit attributes")
            if name not in self.types:
                self.fail(line, "unknown unit type %r" % name)
            category, (w, h) = self.types[name]
            if category in ("res", "cell", "vehicle", "peds"):
                self.fail(line, "%s units are not placed by a level" % category)
            ground = "WaterCell" if name in WATER_UNITS else "LotCell"
            for i in range(w):
                for j in range(h):
                    cell = (x + i, y + j)
                    if self.cells.get(cell, ("",))[0] != ground:
                        self.fail(line, "%s at (%d, %d) needs a %s at (%d, %d)" % (name, x, y, ground, cell[0], cell[1]))
                    if cell in taken:
                        self.fail(line, "%s at (%d, %d) overlaps the unit of line %d" % (name, x, y, taken[cell]))
                    taken[cell] = line
            for key in ("level", "power", "eco"):
                int(pairs.get(key, "0"))
            unit_id = pairs.get("id", "")
            if unit_id:
                if unit_id in ids:
                    self.fail(line, "a second unit with the id %r" % unit_id)
                ids[unit_id] = name
            self.units.append((line, name, x, y, pairs, flags))
        for line, name, x, y, pairs, flags in self.units:
            disaster = pairs.get("disaster")
            if disaster and self.types.get(ids.get(disaster), ("",))[0] != "disaster":
                self.fail(line, "disaster=%s names no disaster unit of the level" % disaster)

    def place(self, field_offset, right, down):
        """The origin that puts the plan's middle at the screen centre."""
        # Solve centre = field_offset + a * right + b * down for the middle cell (a, b).
        cx, cy = SCREEN_CENTRE[0] - field_offset[0], SCREEN_CENTRE[1] - field_offset[1]
        det = right[0] * down[1] - right[1] * down[0]
        a = (cx * down[1] - cy * down[0]) / det
        b = (right[0] * cy - right[1] * cx) / det
        self.origin = (int(round(a - (self.width - 1) / 2.0)), int(round(b - (self.height - 1) / 2.0)))
        self.field_offset, self.right, self.down = field_offset, right, down

    def pos(self, x, y):
        return x + self.origin[0], y + self.origin[1]

    def centre(self, x, y):
        """The screen position of the centre of map cell (x, y) (may be fractional)."""
        gx, gy = x + self.origin[0], y + self.origin[1]
        return (self.field_offset[0] + gx * self.right[0] + gy * self.down[0],
                self.field_offset[1] + gx * self.right[1] + gy * self.down[1])

    def xml(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               "<!-- Level %d, written by scripts/make-levels.py from data/levels/n%d.plan: change the plan"
               % (self.number, self.number),
               "     and run the script again. -->"]
        attributes = "".join(" %s=%s" % (key, quoteattr(self.attributes[key]))
                             for key in LEVEL_ATTRIBUTES if key in self.attributes)
        out.append("<Level%s>" % attributes)
        out.append("  <Background>")
        out.append('    <Back Visible="true" Enable="true" Position="%d %d" Size="%d %d" Deep="-20" '
                   'Picture="textures/levels/back_n%d.png"/>' % (512, BACK_SIZE[1] // 2, BACK_SIZE[0], BACK_SIZE[1],
                                                                  self.number))
        out.append("  </Background>")
        out.append("  <InitialResources>")
        for name, count in self.resources:
            out.append('    <Res Name="%s" Count="%d"/>' % (name, count))
        out.append("  </InitialResources>")
        out.append("  <Goals>")
        for goal in self.goals:
            out.append("    <Goal%s/>" % "".join(" %s=%s" % (key, quoteattr(goal[key]))
                                                 for key in GOAL_ATTRIBUTES if key in goal))
        out.append("  </Goals>")
        out.append("  <Cells>")
        for (x, y) in sorted(self.cells, key=lambda c: (c[1], c[0])):
            kind, marks = self.cells[(x, y)]
            gx, gy = self.pos(x, y)
            out.append('    <Cell Type="%s" Pos="%d %d"%s/>' % (kind, gx, gy, "".join(' %s="true"' % m for m in marks)))
        out.append("  </Cells>")
        out.append("  <Units>")
        for line, name, x, y, pairs, flags in self.units:
            w, h = self.types[name][1]
            # A unit's cell is its middle one; for sizes up to 2 that is the one with the smallest x and y.
            ax, ay = self.pos(x + (w - 1) // 2, y + (h - 1) // 2)
            attributes = []
            if "id" in pairs:
                attributes.append('Id=%s' % quoteattr(pairs["id"]))
            attributes.append('Type="%s" Cell="%d %d"' % (name, ax, ay))
            for key, attribute in (("level", "Level"), ("power", "PowerLevel"), ("eco", "EcoLevel")):
                if key in pairs:
                    attributes.append('%s="%d"' % (attribute, int(pairs[key])))
            if "disaster" in pairs:
                attributes.append('DisasterId=%s' % quoteattr(pairs["disaster"]))
            for flag, attribute in (("player", "IsPlayer"), ("damaged", "Damaged"), ("hdwd", "HDWD")):
                if flag in flags:
                    attributes.append('%s="true"' % attribute)
            out.append("    <Unit %s/>" % " ".join(attributes))
        out.append("  </Units>")
        out.append("</Level>")
        return "\n".join(out) + "\n"

    def background(self):
        return Background(self).svg()


# The looks of the land around the field: grass colours and what grows on it.
THEMES = {
    "meadow": {"grass": ("#8cc95e", "#5fa842"), "decor": ["tree", "bush", "flowers", "flowers", "rock"]},
    "orchard": {"grass": ("#93cc62", "#62a645"), "decor": ["plum", "plum", "tree", "flowers", "bush"]},
    "hedges": {"grass": ("#86c35a", "#5a9f3f"), "decor": ["bush", "bush", "tree", "rock", "flowers"]},
    "autumn": {"grass": ("#a7c25a", "#7a9a3c"), "decor": ["autumn", "autumn", "tree", "rock", "bush"]},
    "lake": {"grass": ("#8fcb66", "#5ea745"), "decor": ["tree", "reeds", "bush", "flowers", "rock"]},
    "hills": {"grass": ("#84be58", "#557f36"), "decor": ["tree", "rock", "rock", "plum", "bush"]},
}
INK = "#3b2a1e"


class Background:
    """The level's land: grass over the whole screen with the water cells cut out (the
    level's water tiles show through), sand along the shores, and trees, bushes, rocks
    and flowers around the field."""

    def __init__(self, level):
        self.level = level
        self.theme = THEMES[level.theme]
        self.random = random.Random(level.number)
        self.shift = ((BACK_SIZE[0] - 1024) / 2.0, 0.0)
        self.clear_area = self.clear_boxes()

    def point(self, x, y):
        px, py = self.level.centre(x, y)
        return px + self.shift[0], py + self.shift[1]

    def diamond(self, x, y, grow=0.0):
        """The corners of map cell (x, y), grown by a part of a cell."""
        g = 0.5 + grow
        return [self.point(x + dx, y + dy) for dx, dy in ((-g, -g), (g, -g), (g, g), (-g, g))]

    def polygon(self, corners, attributes):
        return '<polygon points="%s" %s/>' % (" ".join("%.1f,%.1f" % c for c in corners), attributes)

    FAR = 40  # cells: how far the water and the roads that leave the field run on

    def outward(self, kind):
        """The cells of the kind at the plan's edge with the directions in which they leave
        it: water always, a road only along its own axis."""
        level = self.level
        for (x, y), (cell, _) in sorted(level.cells.items()):
            if cell != kind:
                continue
            for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                if 0 <= x + dx < level.width and 0 <= y + dy < level.height:
                    continue
                if kind == "RoadCell" and not level.is_road(x - dx, y - dy):
                    continue
                yield x, y, dx, dy

    def band(self, x, y, dx, dy, grow=0.0):
        """The corners of the strip one cell wide from the edge of cell (x, y) out of the
        screen in the direction (dx, dy), grown sideways by a part of a cell."""
        g, f = 0.5 + grow, self.FAR
        if dx:
            return [(x + dx * 0.5, y - g), (x + dx * f, y - g), (x + dx * f, y + g), (x + dx * 0.5, y + g)]
        return [(x - g, y + dy * 0.5), (x - g, y + dy * f), (x + g, y + dy * f), (x + g, y + dy * 0.5)]

    def clear_boxes(self):
        """The map areas, as (x0, x1, y0, y1), that nothing growing may stand on: the field's
        cells and the water and roads running on from its edge."""
        boxes = [(x - 0.5, x + 0.5, y - 0.5, y + 0.5) for (x, y) in self.level.cells]
        for kind in ("WaterCell", "RoadCell"):
            for x, y, dx, dy in self.outward(kind):
                corners = self.band(x, y, dx, dy)
                xs, ys = [c[0] for c in corners], [c[1] for c in corners]
                boxes.append((min(xs), max(xs), min(ys), max(ys)))
        return boxes

    def water_shapes(self, grow):
        """The water cells, those at the plan's edge drawn on out of the screen."""
        shapes = [self.polygon(self.diamond(x, y, grow), "")
                  for (x, y), (kind, _) in sorted(self.level.cells.items()) if kind == "WaterCell"]
        for x, y, dx, dy in self.outward("WaterCell"):
            shapes.append(self.polygon([self.point(*c) for c in self.band(x, y, dx, dy, grow)], ""))
        return shapes

    def road_shapes(self):
        """The roads that leave the field, running on out of the screen: asphalt, the kerbs
        on their outer sides and the dashed line between their lanes."""
        shapes = []
        for x, y, dx, dy in self.outward("RoadCell"):
            corners = self.band(x, y, dx, dy)
            shapes.append(self.polygon([self.point(*c) for c in corners], 'fill="#635b59"'))
            # The two long sides of the strip: towards smaller and larger cross coordinates.
            for side, (a, b) in ((-1, (corners[0], corners[1])), (1, (corners[3], corners[2]))):
                other = (x, y + side) if dx else (x + side, y)
                if self.level.is_road(*other):
                    if side > 0:
                        shapes.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#fff8e4" stroke-width="2" '
                                      'stroke-dasharray="5 4"/>' % (self.point(*a) + self.point(*b)))
                    continue
                k = 0.16 * side
                inner = [(a[0], a[1] - k), (b[0], b[1] - k)] if dx else [(a[0] - k, a[1]), (b[0] - k, b[1])]
                shapes.append(self.polygon([self.point(*c) for c in (a, b, inner[1], inner[0])],
                                           'fill="#d8d2c8" stroke="%s" stroke-width="1"' % INK))
        return shapes

    def near_field(self, px, py, margin):
        """Whether the screen point lies within margin cells of the field or of the water
        and roads that leave it."""
        level = self.level
        # Back from screen to map coordinates.
        ox, oy = px - self.shift[0] - level.field_offset[0], py - self.shift[1] - level.field_offset[1]
        r, d = level.right, level.down
        det = r[0] * d[1] - r[1] * d[0]
        a = (ox * d[1] - oy * d[0]) / det - level.origin[0]
        b = (r[0] * oy - r[1] * ox) / det - level.origin[1]
        return any(x0 - margin < a < x1 + margin and y0 - margin < b < y1 + margin
                   for x0, x1, y0, y1 in self.clear_area)

    def decor(self, kind, x, y):
        s = self.random.uniform(0.8, 1.2)
        if kind in ("tree", "plum", "autumn"):
            crown, lit = {"tree": ("#4e9a3a", "#9bd36a"), "plum": ("#4e9a3a", "#c77db5"),
                          "autumn": ("#d98b2b", "#f2b632")}[kind]
            parts = ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>'
                     % (x + 5 * s, y + 2 * s, 16 * s, 6 * s, INK),
                     '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#8a5a2b" stroke="%s" stroke-width="1"/>'
                     % (x - 2 * s, y - 14 * s, 4 * s, 14 * s, INK),
                     '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="1.5"/>'
                     % (x + 4 * s, y - 22 * s, 11 * s, "#2f6b2a" if kind != "autumn" else "#b0641c", INK),
                     '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="1.5"/>'
                     % (x - 4 * s, y - 26 * s, 12 * s, crown, INK),
                     '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.7"/>'
                     % (x - 8 * s, y - 31 * s, 4.5 * s, lit)]
            if kind == "plum":
                for dx, dy in ((2, -20), (-9, -22), (6, -29), (-3, -33)):
                    parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#6b2d5c"/>' % (x + dx * s, y + dy * s, 1.8 * s))
            return parts
        if kind == "bush":
            return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>' % (x + 3, y + 1, 12 * s, 4 * s, INK),
                    '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#4e9a3a" stroke="%s" stroke-width="1.5"/>'
                    % (x, y - 6 * s, 11 * s, 8 * s, INK),
                    '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#9bd36a" opacity="0.6"/>'
                    % (x - 4 * s, y - 9 * s, 4 * s, 2.5 * s)]
        if kind == "rock":
            return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.3"/>' % (x + 3, y + 1, 10 * s, 3.5 * s, INK),
                    '<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f z" fill="#a39a90" stroke="%s" stroke-width="1.5" '
                    'stroke-linejoin="round"/>' % (x - 9 * s, y, 3 * s, -8 * s, 8 * s, -3 * s, 7 * s, 5 * s, 0, 6 * s, INK),
                    '<path d="M%.1f %.1f l%.1f %.1f" stroke="#e8e2d8" stroke-width="1.5"/>' % (x - 5 * s, y - 6 * s, 6 * s, -2 * s)]
        if kind == "flowers":
            parts = []
            for _ in range(5):
                fx, fy = x + self.random.uniform(-10, 10), y + self.random.uniform(-5, 5)
                colour = self.random.choice(["#c77db5", "#f2b632", "#fff8e4", "#c8553d"])
                parts.append('<circle cx="%.1f" cy="%.1f" r="2.2" fill="%s" stroke="%s" stroke-width="0.6"/>' % (fx, fy, colour, INK))
            return parts
        if kind == "reeds":
            parts = []
            for i in range(4):
                rx = x - 6 + i * 4
                parts.append('<path d="M%.1f %.1f q%.1f -8 %.1f -16" fill="none" stroke="#2f6b2a" stroke-width="1.8"/>'
                             % (rx, y, self.random.uniform(-3, 3), self.random.uniform(-2, 2)))
                parts.append('<ellipse cx="%.1f" cy="%.1f" rx="1.6" ry="3.5" fill="#8a5a2b"/>' % (rx, y - 14))
            return parts
        raise ValueError(kind)

    def svg(self):
        level = self.level
        w, h = BACK_SIZE
        light, dark = self.theme["grass"]
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               "<!-- The land of level %d, written by scripts/make-levels.py from data/levels/n%d.plan: grass with"
               % (level.number, level.number),
               "     the water cells left clear, sand along the shores, and the %s look around the field. -->"
               % level.theme,
               '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
               "  <defs>",
               '    <linearGradient id="grass" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient>' % (light, dark),
               '    <mask id="land"><rect width="%d" height="%d" fill="#fff"/><g fill="#000" stroke="#000" '
               'stroke-width="6" stroke-linejoin="round">%s</g></mask>' % (w, h, "".join(self.water_shapes(0.22))),
               '    <mask id="shore"><rect width="%d" height="%d" fill="#fff"/><g fill="#000" stroke="#000" '
               'stroke-width="4" stroke-linejoin="round">%s</g></mask>' % (w, h, "".join(self.water_shapes(0.0))),
               "  </defs>"]
        out.append('  <g mask="url(#shore)"><g fill="#e9d3a0" stroke="#c9a66b" stroke-width="2">%s</g></g>'
                   % "".join(self.water_shapes(0.22)))
        land = ['<rect width="%d" height="%d" fill="url(#grass)"/>' % (w, h)]
        # Lighter and darker patches in the grass.
        for _ in range(40):
            px, py = self.random.uniform(0, w), self.random.uniform(0, h)
            land.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.18"/>'
                        % (px, py, self.random.uniform(30, 90), self.random.uniform(12, 35),
                           self.random.choice([light, dark, "#fff8e4"])))
        # The field's ground, a shade darker than the land around it.
        for (x, y), (kind, _) in sorted(level.cells.items()):
            if kind != "WaterCell":
                land.append(self.polygon(self.diamond(x, y, 0.12), 'fill="#5a8f3a" opacity="0.35"'))
        out.append('  <g mask="url(#land)">%s</g>' % "".join(land))
        out.append("  %s" % "".join(self.road_shapes()))
        # Things growing around the field, drawn back to front.
        spots = []
        for _ in range(900):
            px, py = self.random.uniform(10, w - 10), self.random.uniform(30, h - 5)
            if self.near_field(px, py, 0.9):
                continue
            if any(abs(px - sx) < 30 and abs(py - sy) < 20 for sx, sy, _ in spots):
                continue
            spots.append((px, py, self.random.choice(self.theme["decor"])))
            if len(spots) >= 70:
                break
        parts = []
        for px, py, kind in sorted(spots, key=lambda s: s[1]):
            parts.extend(self.decor(kind, px, py))
        out.append('  <g mask="url(#land)">%s</g>' % "".join(parts))
        out.append("</svg>")
        return "\n".join(out) + "\n"


def levels():
    types = read_units()
    field_offset, right, down = read_game()
    for name in sorted(os.listdir(PLANS)):
        if not (name.startswith("n") and name.endswith(".plan")):
            continue
        level = Level(int(name[1:-5]), os.path.join(PLANS, name), types)
        level.place(field_offset, right, down)
        yield level


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only tell whether the written files are up to date")
    args = parser.parse_args()
    try:
        outputs = []
        for level in levels():
            outputs.append((os.path.join(LEVELS, "n%d.xml" % level.number), level.xml()))
            outputs.append((os.path.join(BACKS, "back_n%d.svg" % level.number), level.background()))
    except PlanError as error:
        sys.exit("make-levels: %s" % error)
    stale = []
    for path, text in outputs:
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
    if args.check and stale:
        sys.exit("make-levels: out of date, run scripts/make-levels.py: %s" % ", ".join(stale))
    for path in stale:
        print("wrote", path)


if __name__ == "__main__":
    main()
