#!/usr/bin/env python3
"""scripts/layers on small trees, each with a table of three layers, and on the real one, which must stack.

    tests/scripts/layers_test.py
"""
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
LAYERS = ROOT / "scripts/layers"
TABLE = """# Architecture

## Layers

| folder | holds |
|---|---|
| `apps` | the programs |
| `cutting` | nesting |
| `geometry` | outlines |
| `base` | errors |
"""
# Every tree has these: a program over the libraries, and a library in each folder, each linking only downwards.
PLAIN = {
    "apps/morvel/CMakeLists.txt": "morvel_program(morvel LINKS nesting CLI11::CLI11)",
    "src/cutting/nesting/CMakeLists.txt": "morvel_library(nesting\n  PUBLIC base partsvg\n  PRIVATE fmt::fmt)",
    "src/cutting/nesting/nesting.cpp": '#include "cutting/nesting/nesting.h"\n#include "geometry/partsvg/partsvg.h"\n',
    "src/geometry/partsvg/CMakeLists.txt": "morvel_library(partsvg PUBLIC base)",
    "src/geometry/partsvg/partsvg.h": '#pragma once\n#include "base/error.h"\n',
    "src/base/CMakeLists.txt": "morvel_library(base PUBLIC fmt::fmt)",
}


def run(root):
    result = subprocess.run([sys.executable, LAYERS, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stdout


class Layers(unittest.TestCase):
    def tree(self, files, table=TABLE):
        folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        (folder / "ARCHITECTURE.md").write_text(table)
        for name, text in {**PLAIN, **files}.items():
            (folder / name).parent.mkdir(parents=True, exist_ok=True)
            (folder / name).write_text(textwrap.dedent(text))
        return folder

    def test_a_tree_that_stacks_passes(self):
        # What tests link and the programs a library starts are no uses of theirs.
        code, out = run(self.tree({"src/geometry/partsvg/CMakeLists.txt":
                                   "morvel_library(partsvg PUBLIC base RUNS morvel TEST_LINKS nesting)"}))
        self.assertEqual((code, out), (0, ""))

    def test_a_use_up_the_table_fails_by_name(self):
        cases = [
            ("a link", {"src/geometry/partsvg/CMakeLists.txt": "morvel_library(partsvg PUBLIC base\n  PRIVATE nesting)"},
             ["partsvg links nesting: geometry uses cutting, which is above it",
              "cutting and geometry use each other: nesting links partsvg; partsvg links nesting"]),
            # A header-only use shows in no CMakeLists.txt.
            ("an include", {"src/base/error.h": '#pragma once\n  #  include "geometry/partsvg/partsvg.h"\n'},
             ["src/base/error.h:2 includes geometry/partsvg/partsvg.h: base uses geometry, which is above it",
              "base and geometry use each other: src/base/error.h:2 includes geometry/partsvg/partsvg.h; "
              "partsvg links base"]),
        ]
        for what, files, faults in cases:
            with self.subTest(what):
                self.assertEqual(run(self.tree(files)), (1, "".join(fault + "\n" for fault in faults)))

    def test_a_table_that_does_not_fit_the_folders_fails(self):
        cases = [
            ("a folder left out", TABLE.replace("| `geometry` | outlines |\n", ""),
             ["src/geometry has no row in the table of layers"]),
            ("a folder that is not there", TABLE + "| `costing` | prices |\n",
             ["the table of layers names `costing`, which is no top folder"]),
            ("a folder twice", TABLE + "| `cutting` | again |\n",
             ["the table of layers names `cutting` twice"]),
        ]
        for what, table, faults in cases:
            with self.subTest(what):
                code, out = run(self.tree({}, table))
                self.assertEqual(code, 1)
                for fault in faults:
                    self.assertIn(fault + "\n", out)

    def test_the_real_tree_stacks(self):
        self.assertEqual(run(ROOT), (0, ""))


if __name__ == "__main__":
    unittest.main()
