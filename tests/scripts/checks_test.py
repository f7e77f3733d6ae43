#!/usr/bin/env python3
"""The generated checks of scripts/ run against programs that die or refuse every file: each must fail, since a check
that passes when what it runs fails checks nothing. And the parts they generate can be built, since one that cannot
counts against the program.

    tests/scripts/checks_test.py    (MORVEL_BIN names the built programs, for the cases that need a working Kovex)
"""
import importlib.machinery
import importlib.util
import math
import os
import pathlib
import random
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
BUILT = pathlib.Path(os.environ.get("MORVEL_BIN", ROOT / "build/release/bin"))
# A program killed by SIGABRT, as an assertion or an uncaught exception ends it.
DYING = "#!/bin/sh\nkill -ABRT $$\n"
# A program that ends by itself and refuses whatever it is given, by name.
REFUSING = '#!/bin/sh\necho "HATA: $2: dosya okunamadı" >&2\nexit 1\n'
# One that refuses every list by a row of it, as the analysis refuses a cell it cannot read.
REFUSING_A_ROW = '#!/bin/sh\necho "HATA: Satır 2: miktar okunamadı" >&2\nexit 1\n'
# A Kovex that refuses every model with an error record, as it refuses one that cannot be built.
REFUSING_A_MODEL = '#!/bin/sh\necho \'{"hatalar": [{"id": "s1", "mesaj": "kurulamadı"}], "kutle": null}\'\nexit 1\n'
# Enough of a STEP file for every damage and rewriting of damage-steps to have something to work on.
STEP = """ISO-10303-21;
HEADER;
FILE_DESCRIPTION((''),'2;1');
FILE_NAME('plaka.step','2024-01-01T00:00:00',(''),(''),'','','');
FILE_SCHEMA(('AUTOMOTIVE_DESIGN'));
ENDSEC;
DATA;
#1=CARTESIAN_POINT('',(0.,0.,0.));
#2=DIRECTION('',(0.,0.,1.));
#3=DIRECTION('',(1.,0.,0.));
#4=AXIS2_PLACEMENT_3D('',#1,#2,#3);
#5=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));
#6=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#5))REPRESENTATION_CONTEXT('',''));
#7=SHAPE_REPRESENTATION('',(#4),#6);
ENDSEC;
END-ISO-10303-21;
"""


def programs(folder, morvel, kovex):
    """A folder of programs: each a script's text, or the path of a built program to link."""
    folder.mkdir()
    for name, program in (("morvel", morvel), ("kovex", kovex)):
        path = folder / name
        if isinstance(program, pathlib.Path):
            path.symlink_to(program)
        else:
            path.write_text(program)
            path.chmod(0o755)
    return folder


def check(script, *arguments, cwd=None):
    """The exit status and output of one of the scripts."""
    result = subprocess.run([sys.executable, str(ROOT / "scripts" / script), *map(str, arguments)], cwd=cwd,
                            capture_output=True, text=True, timeout=900,
                            env={k: v for k, v in os.environ.items() if k != "MORVEL_SAMPLES"})
    return result.returncode, result.stdout + result.stderr


class ChecksFailWhenTheProgramsFail(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory(prefix="morvel-checks-")))
        self.step = self.folder / "samples" / "plates" / "plaka.step"
        self.step.parent.mkdir(parents=True)
        self.step.write_text(STEP)

    def fails(self, script, *arguments):
        status, output = check(script, *arguments, cwd=self.folder)
        self.assertEqual(status, 1, f"{script} {' '.join(map(str, arguments))}:\n{output[-3000:]}")
        return output

    def test_programs_that_die(self):
        bins = programs(self.folder / "dying", DYING, DYING)
        for script, arguments in (("account-samples", ["--samples", self.folder / "samples"]),
                                  ("cross-roads", ["--count", 3, "--jobs", 3]),
                                  ("sheet-parts", ["--count", 3, "--jobs", 3]),
                                  ("list-variants", ["--sample", 3, "--jobs", 3]),
                                  ("damage-steps", ["--jobs", 3, self.step])):
            with self.subTest(script):
                self.fails(script, "--bin", bins, *arguments)

    def test_programs_that_refuse_every_file(self):
        bins = programs(self.folder / "refusing", REFUSING, REFUSING)
        for script, arguments, said in (
                ("account-samples", ["--samples", self.folder / "samples"], "plaka.step: not finished, exit status 1"),
                ("damage-steps", ["--jobs", 3, self.step], "morvel analiz plaka.step (undamaged): exit 1, not finished")):
            with self.subTest(script):
                self.assertIn(said, self.fails(script, "--bin", bins, *arguments))

    def test_a_list_refused_by_a_row_whatever_it_holds(self):
        # Each variant on its own may be refused by a row; the list as it was must be read, or nothing is held.
        bins = programs(self.folder / "refusing", REFUSING_A_ROW, REFUSING)
        self.assertIn("the list it is held to gives status 1",
                      self.fails("list-variants", "--bin", bins, "--sample", 3, "--jobs", 3))

    def test_a_kovex_that_refuses_every_model(self):
        # A damaged model may be refused; the model as it is must build, or nothing was damaged.
        bins = programs(self.folder / "refusing", REFUSING, REFUSING_A_MODEL)
        self.assertIn("as it is: does not build", self.fails("damage-models", "--kovex", bins / "kovex", "--every", 50,
                                                             ROOT / "examples/plaka.kovex"))

    @unittest.skipUnless((BUILT / "morvel").exists(), "the analysis is not built")
    def test_an_analysis_that_never_reads_the_settings_it_is_given(self):
        # Every spoilt value then quotes as before.
        blind = f'#!/bin/sh\nPELMORA_VERI="$(mktemp -d -p {self.folder})" exec "{BUILT / "morvel"}" "$@"\n'
        bins = programs(self.folder / "blind", blind, REFUSING)
        self.assertIn("the settings it was given were not read",
                      self.fails("walk-settings", "--bin", bins, "--sample", 3, "--jobs", 3))

    @unittest.skipUnless((BUILT / "kovex").exists(), "Kovex is not built")
    def test_an_analysis_that_refuses_the_parts_that_kovex_builds(self):
        bins = programs(self.folder / "refusing", REFUSING, BUILT / "kovex")
        for script in ("cross-roads", "sheet-parts"):
            with self.subTest(script):
                self.assertRegex(self.fails(script, "--bin", bins, "--count", 1, "--jobs", 3), r"[1-9]\d* not finished")


def script_module(script):
    """One of the scripts, loaded as a module to call its builders."""
    loader = importlib.machinery.SourceFileLoader(script.replace("-", "_"), str(ROOT / "scripts" / script))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


class GeneratedPartsCanBeBuilt(unittest.TestCase):
    def test_each_leg_of_a_bent_section_holds_the_bends_at_its_ends(self):
        # A part that Kovex rightly refuses to build counts against the program as "not built".
        sections = script_module("sheet-parts").section
        # The thickest sheet at its largest radius has the longest setbacks.
        t, radius = 6, 24
        for seed in range(200):
            points, _ = sections(random.Random(seed), t, radius)
            headings = [math.atan2(b[1] - a[1], b[0] - a[0]) for a, b in zip(points, points[1:])]
            setbacks = [0.0] + [(radius + t) * math.tan(abs(math.remainder(b - a, 2 * math.pi)) / 2)
                                for a, b in zip(headings, headings[1:])] + [0.0]
            for leg, (a, b) in enumerate(zip(points, points[1:])):
                with self.subTest(seed=seed, leg=leg):
                    self.assertGreaterEqual(math.dist(a, b), setbacks[leg] + setbacks[leg + 1])
    def test_a_round_hole_cut_across_a_bend_stays_inside_the_sheet(self):
        # One that breaks out of the sheet's edge is a notch, and the flat pattern rightly has a hole fewer.
        parts = script_module("sheet-parts")
        for seed in range(200):
            part = parts.Part("P", "bent", 6)
            width = 60 + seed % 20
            parts.across_bend(random.Random(seed), part, [(0, 0), (100, 0)], 100, width, 6, 24)
            circles = [shape for feature in part.features if feature["tur"] == "eskiz"
                       for shape in feature["sekiller"] if shape["t"] == "daire"]
            for circle in circles:
                with self.subTest(seed=seed, width=width):
                    self.assertLessEqual(circle["c"][1] + circle["r"], width)
                    self.assertGreaterEqual(circle["c"][1] - circle["r"], 0)


if __name__ == "__main__":
    unittest.main()
