#!/usr/bin/env python3
"""The layer check on small trees: it passes a tree whose includes point down and fails one
with an include pointing up, an include of a folder missing from the table, or a loop."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'cmake', 'check_layers.py')

TABLE = """# bottom first
low:
mid: low
high: mid
side: low
"""


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(text)


class CheckLayersTest(unittest.TestCase):
    def run_check(self, files, table=TABLE):
        with tempfile.TemporaryDirectory() as root:
            write(root, 'layers.txt', table)
            for path, text in files.items():
                write(root, path, text)
            done = subprocess.run([sys.executable, SCRIPT, '--root', root, '--table', os.path.join(root, 'layers.txt')],
                                  capture_output=True, text=True)
            return done.returncode, done.stdout + done.stderr

    def base_tree(self):
        return {
            'low/A.h': '#pragma once\n#include <vector>\n',
            'mid/B.h': '#pragma once\n#include "low/A.h"\n',
            'high/C.cpp': '#include "mid/B.h"\n#include "low/A.h"\n#include "high/C.h"\n',
            'high/C.h': '#pragma once\n',
            'side/D.cpp': '#include "low/A.h"\n',
            'tests/high/C_test.cpp': '#include "side/D.h"\n#include "high/C.h"\n',
        }

    def test_includes_pointing_down_pass(self):
        code, out = self.run_check(self.base_tree())
        self.assertEqual(code, 0, out)

    def test_an_upward_include_fails_and_names_the_line(self):
        tree = self.base_tree()
        tree['mid/B.cpp'] = '#include "mid/B.h"\n\n#include "high/C.h"\n'
        code, out = self.run_check(tree)
        self.assertEqual(code, 1)
        self.assertIn('mid/B.cpp:3: mid may not include high/C.h', out)

    def test_a_sideways_include_fails(self):
        tree = self.base_tree()
        tree['side/D.h'] = '#pragma once\n#include "mid/B.h"\n'
        code, out = self.run_check(tree)
        self.assertEqual(code, 1)
        self.assertIn('side may not include mid/B.h', out)

    def test_folders_missing_from_the_table_fail(self):
        tree = self.base_tree()
        tree['extra/E.cpp'] = '#include "low/A.h"\n'
        code, out = self.run_check(tree)
        self.assertEqual(code, 1)
        self.assertIn('extra/E.cpp: its folder is not in the layer table', out)

    def test_a_loop_in_the_table_fails(self):
        code, out = self.run_check(self.base_tree(), TABLE + 'low: high\n')
        self.assertNotEqual(code, 0)
        self.assertIn('loop', out)


if __name__ == '__main__':
    unittest.main()
