#!/usr/bin/python3
"""The particle effects in data.pack against scripts/make-effects.py: the pack holds what the
script makes from the current art, byte for byte, and every effect the shipped layouts name."""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

SCRIPT, ART, RSVG, PACK, GAME_DATA = sys.argv[1:6]


def packed_effects():
    """Name -> bytes of every "effects/*.pyro" in the pack."""
    with zipfile.ZipFile(PACK) as pack:
        return {os.path.basename(name): pack.read(name) for name in pack.namelist()
                if re.fullmatch(r"(\./)?effects/[^/]+\.pyro", name)}


def made_effects():
    """Name -> bytes of every effect the script writes."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, SCRIPT, ART, folder, "--rsvg", RSVG], check=True)
        effects = {}
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), "rb") as source:
                effects[name] = source.read()
        return effects


def named_effects():
    """Every "effects/NAME.pyro" that a shipped layout names, as NAME.pyro."""
    names = set()
    for folder, _, files in os.walk(GAME_DATA):
        for file in files:
            if file.endswith(".xml"):
                with open(os.path.join(folder, file), encoding="utf-8") as layout:
                    names.update(re.findall(r'PyroFile="effects/([^"/]+\.pyro)"', layout.read()))
    return names


class ShippedEffects(unittest.TestCase):
    def test_the_pack_holds_what_the_script_makes_from_the_current_art(self):
        packed, made = packed_effects(), made_effects()
        self.assertTrue(made)
        self.assertEqual(sorted(packed), sorted(made))
        for name in made:
            with self.subTest(effect=name):
                self.assertTrue(packed[name] == made[name], "%s differs from what the script makes" % name)

    def test_every_effect_a_layout_names_is_packed(self):
        names = named_effects()
        self.assertTrue(names)
        self.assertLessEqual(names, set(packed_effects()))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
