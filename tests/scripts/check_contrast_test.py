#!/usr/bin/python3
"""The contrast check against a clock like the level's: digits over a radial dial over a
plate. The dial shows any part of its sector, so the digits must read over the dial and
over the plate where the sector has not yet come."""
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

SCRIPT, FONTDEF, FONT_FOLDER = sys.argv[1:4]

DARK, LIGHT = (40, 34, 30, 255), (245, 238, 214, 255)
INK, CHALK = "0.23 0.16 0.12 1", "0.96 0.93 0.84 1"

LAYOUT = """<Hud>
  <Plate Visible="true" Position="50 50" Size="100 100" Deep="1" Picture="plate.png"/>
  <ClockRadial Visible="true" Position="50 50" Size="60 60" Deep="2" Picture="dial.png" Sides="48"/>
  <TimeText Visible="true" Font="TextBold" Align="0" Position="50 50" Deep="3" Color="%s" Multiplier="0.42"
            Localized="false" String="00:00"/>
</Hud>"""


def check(plate, dial, digits):
    """The check's exit status and report for the clock with these colours."""
    with tempfile.TemporaryDirectory() as folder:
        Image.new("RGBA", (100, 100), plate).save(os.path.join(folder, "plate.png"))
        picture = Image.new("RGBA", (60, 60), dial[0])
        # A dial of two shades: its right half the second.
        picture.paste(Image.new("RGBA", (30, 60), dial[1]), (30, 0))
        picture.save(os.path.join(folder, "dial.png"))
        for name, text in (("atlases.xml", "<Atlases/>"), ("strings.xml", "<strings/>"),
                           ("hud.xml", LAYOUT % digits)):
            with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
                out.write(text)
        run = subprocess.run([sys.executable, SCRIPT, folder, os.path.join(folder, "atlases.xml"), FONTDEF, FONT_FOLDER,
                              os.path.join(folder, "strings.xml"), os.path.join(folder, "hud.xml")],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stderr


class ClockContrast(unittest.TestCase):
    def test_the_digits_must_read_over_the_dial_and_the_plate_at_every_fill(self):
        cases = (
            # plate, dial (two shades), digits, readable
            (LIGHT, (LIGHT, LIGHT), INK, True),
            (DARK, (DARK, DARK), CHALK, True),
            # Full: ink over a dark dial.
            (LIGHT, (DARK, DARK), INK, False),
            # Half full: ink over the dark half of the dial.
            (LIGHT, (LIGHT, DARK), INK, False),
            # Empty: ink over a dark plate under a light dial.
            (DARK, (LIGHT, LIGHT), INK, False),
            # Empty: chalk over a light plate under a dark dial.
            (LIGHT, (DARK, DARK), CHALK, False),
        )
        for plate, dial, digits, readable in cases:
            with self.subTest(plate=plate, dial=dial, digits=digits):
                status, report = check(plate, dial, digits)
                if readable:
                    self.assertEqual((status, report), (0, ""))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn('TimeText "00:00" over', report)
                    self.assertIn("below 4.5:1", report)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
