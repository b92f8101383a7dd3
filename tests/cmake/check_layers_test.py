#!/usr/bin/env python3
"""The layer check on small trees: it passes a tree whose includes point down and fails one
with an include pointing up, an include of a folder missing from the table, or a loop; and
the link check: each folder's library lists in its DEPS the libraries its includes need, no
more and no less, without a loop."""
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


def run_check(files, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        write(root, 'layers.txt', table)
        for path, text in files.items():
            write(root, path, text)
        done = subprocess.run([sys.executable, SCRIPT, '--root', root, '--table', os.path.join(root, 'layers.txt')],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def base_tree():
    return {
        'low/A.h': '#pragma once\n#include <vector>\n',
        'mid/B.h': '#pragma once\n#include "low/A.h"\n',
        'high/C.cpp': '#include "mid/B.h"\n#include "low/A.h"\n#include "high/C.h"\n',
        'high/C.h': '#pragma once\n',
        'side/D.cpp': '#include "low/A.h"\n',
        'tests/high/C_test.cpp': '#include "side/D.h"\n#include "high/C.h"\n',
    }


class CheckLayersTest(unittest.TestCase):
    def run_check(self, files, table=TABLE):
        return run_check(files, table)

    def base_tree(self):
        return base_tree()

    def test_includes_pointing_down_pass(self):
        code, out = self.run_check(self.base_tree())
        self.assertEqual(code, 0, out)

    def test_a_line_that_grants_more_than_its_files_include_is_refused(self):
        # high includes mid (and low through it is allowed); listing side too would let a new
        # include of side pass unseen. A band with no files of its own is left alone.
        code, out = self.run_check(self.base_tree(), TABLE.replace('high: mid\n', 'high: mid side\n') + 'spare: high\n')
        self.assertEqual(code, 1, out)
        self.assertIn('layers.txt: high lists side, which none of its files includes', out)
        self.assertNotIn('spare', out)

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

    def test_the_report_prints_what_each_band_includes_and_where_its_line_differs(self):
        # high is listed on mid but includes only low (and side, unlisted); top stands after
        # high but needs only low, so it could stand lower.
        tree = self.base_tree()
        tree['high/C.cpp'] = '#include "low/A.h"\n#include "side/D.h"\n#include "high/C.h"\n'
        tree['top/T.cpp'] = '#include "low/A.h"\n'
        tree['side/D.h'] = '#pragma once\n'
        with tempfile.TemporaryDirectory() as root:
            write(root, 'layers.txt', 'low:\nmid: low\nside: low\nhigh: mid\nhigh2: high\ntop: low\n')
            for path, text in tree.items():
                write(root, path, text)
            write(root, 'high2/H.cpp', '#include "high/C.h"\n')
            done = subprocess.run([sys.executable, SCRIPT, '--root', root, '--table', os.path.join(root, 'layers.txt'),
                                   '--report'], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(done.stdout.splitlines(), [
            'low:',
            'mid: low',
            'side: low',
            'high: side low',
            '  listed, no include uses it: mid',
            '  included, not listed: side low',
            'high2: high',
            'top: low',
            '  could stand lower: right after low',
        ])

    def test_only_app_startup_installs_into_a_services_table(self):
        table = TABLE + 'app: low\n'
        tree = self.base_tree()
        tree.update({
            'low/LowServices.h': ('#pragma once\n#include <functional>\nstruct LowServices {\n'
                                  '    std::function<void()> call;\n    static LowServices& Get();\n'
                                  '    static void Install(LowServices table);\n};\n'),
            'low/LowServices.cpp': ('#include "low/LowServices.h"\n'
                                    'void LowServices::Install(LowServices table) { Get() = table; }\n'),
            # Readers, a comment naming the install, start-up itself and the tests pass.
            'mid/Reader.cpp': ('#include "low/LowServices.h"\n// start-up calls LowServices::Install(table)\n'
                               'void Read() {\n    const LowServices& s = LowServices::Get();\n'
                               '    if (LowServices::Get().call) s.call();\n    bool same = LowServices::Get().call == nullptr;\n}\n'),
            'app/startup/Startup.cpp': '#include "low/LowServices.h"\nvoid Wire() { LowServices::Install({}); }\n',
            'tests/low/LowServices_test.cpp': '#include "low/LowServices.h"\nvoid T() { LowServices::Get().call = nullptr; }\n',
        })
        code, out = self.run_check(tree, table)
        self.assertEqual(code, 0, out)
        cases = [
            ('mid/Wire.cpp', 'void W() {\n    LowServices::Install(LowServices{});\n}\n',
             'mid/Wire.cpp:3: installs into LowServices outside app/startup (a call of its install)'),
            ('high/Set.cpp', 'void S() { LowServices::Get().call = [] {}; }\n',
             'high/Set.cpp:2: installs into LowServices outside app/startup (an assignment into it)'),
            ('app/client/Main.cpp', 'void M() { LowServices::Get() = LowServices(); }\n',
             'app/client/Main.cpp:2: installs into LowServices outside app/startup (an assignment into it)'),
            ('side/Alias.cpp', 'void A() {\n    LowServices& s = LowServices::Get();\n    s.call = nullptr;\n}\n',
             'side/Alias.cpp:3: installs into LowServices outside app/startup (a writable alias of it)'),
        ]
        for path, body, expected in cases:
            with self.subTest(path=path):
                broken = dict(tree)
                broken[path] = '#include "low/LowServices.h"\n' + body
                code, out = self.run_check(broken, table)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_sub_bands_of_one_folder_refuse_an_include_up_among_them(self):
        # The pipeline's sub-folders are bands of their own; a folder below them (post/)
        # belongs to the deepest band that holds it, and the folders above see them all.
        table = ('platform:\n'
                 'render/pipeline/settings: platform\n'
                 'render/pipeline/frame: render/pipeline/settings\n'
                 'render/pipeline/passes: render/pipeline/frame\n'
                 'render/pipeline/driver: render/pipeline/passes\n'
                 'render/modules: render/pipeline/driver\n')
        tree = {
            'platform/Base.h': '#pragma once\n',
            'render/pipeline/settings/S.h': '#pragma once\n#include "platform/Base.h"\n',
            'render/pipeline/frame/F.h': '#pragma once\n#include "render/pipeline/settings/S.h"\n',
            'render/pipeline/passes/P.h': '#pragma once\n#include "render/pipeline/frame/F.h"\n',
            'render/pipeline/passes/post/Q.h': '#pragma once\n#include "render/pipeline/passes/P.h"\n',
            'render/pipeline/driver/D.h': '#pragma once\n#include "render/pipeline/passes/post/Q.h"\n'
                                          '#include "render/pipeline/settings/S.h"\n',
            'render/modules/M.cpp': '#include "render/pipeline/driver/D.h"\n#include "render/pipeline/settings/S.h"\n',
        }
        code, out = self.run_check(tree, table)
        self.assertEqual(code, 0, out)
        cases = [
            ('render/pipeline/settings/S.cpp', '#include "render/pipeline/settings/S.h"\n#include "render/pipeline/driver/D.h"\n',
             'render/pipeline/settings/S.cpp:2: render/pipeline/settings may not include render/pipeline/driver/D.h'),
            ('render/pipeline/frame/F.cpp', '#include "render/pipeline/passes/P.h"\n',
             'render/pipeline/frame/F.cpp:1: render/pipeline/frame may not include render/pipeline/passes/P.h'),
            ('render/pipeline/passes/post/Q.cpp', '#include "render/pipeline/driver/D.h"\n',
             'render/pipeline/passes/post/Q.cpp:1: render/pipeline/passes may not include render/pipeline/driver/D.h'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, out = self.run_check({**tree, path: text}, table)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)



def cmake(name, deps='', extra=''):
    return f'# {name}\nhost_library({name}' + (f' DEPS {deps}' if deps else '') + f'{extra})\n'


class CheckLinksTest(unittest.TestCase):
    """Libraries in the small tree: low -> host_low, mid -> host_mid, high -> host_high, and
    platform/engine/base -> zemble_base beneath them all."""

    def linked_tree(self):
        tree = base_tree()
        tree.update({
            'platform/engine/base/Base.h': '#pragma once\n',
            'platform/engine/base/CMakeLists.txt': cmake('zemble_base', 'Threads::Threads'),
            'low/A.cpp': '#include "low/A.h"\n#include "platform/engine/base/Base.h"\n',
            'low/CMakeLists.txt': cmake('host_low', 'zemble_base PkgConfig::PKG_zlib', ' PACKAGES zlib'),
            'mid/B.cpp': '#include "mid/B.h"\n',
            'mid/CMakeLists.txt': cmake('host_mid', 'host_low'),
            # A folder of the library's own (SUBDIRS) counts as the library's.
            'high/inner/I.cpp': '#include "side/D.h"\n',
            'high/CMakeLists.txt': 'host_library(host_high\n  DEPS host_mid host_low  # both included\n  host_side SUBDIRS inner)\n',
            'side/D.h': '#pragma once\n#include "low/A.h"\n',
            'side/CMakeLists.txt': cmake('host_side', 'host_low m'),
            # A library with no files of its own: its DEPS need no include.
            'empty/CMakeLists.txt': cmake('host_empty', 'host_low'),
        })
        return tree

    TABLE = '# bottom first\nplatform:\nlow: platform\nmid: low\nhigh: mid side\nside: low\nempty: low\n'

    def test_deps_matching_the_includes_pass(self):
        code, out = run_check(self.linked_tree(), self.TABLE)
        self.assertEqual(code, 0, out)

    def test_failures_name_the_folder_the_library_and_the_include(self):
        cases = [
            # A wrong include: mid reaches the side library it does not depend on.
            ('mid/B2.cpp', '#include "mid/B.h"\n#include "side/D.h"\n',
             'mid: host_mid does not list host_side in its DEPS, but mid/B2.cpp:2: #include "side/D.h"'),
            # A missing dependency: low includes the base library and no longer lists it.
            ('low/CMakeLists.txt', cmake('host_low', 'PkgConfig::PKG_zlib'),
             'low: host_low does not list zemble_base in its DEPS, but low/A.cpp:2: #include "platform/engine/base/Base.h"'),
            # An unneeded dependency: nothing in mid includes the base library.
            ('mid/CMakeLists.txt', cmake('host_mid', 'host_low zemble_base'),
             'mid: host_mid lists zemble_base in its DEPS, but no include of mid needs it'),
            # A library named against its folder.
            ('side/CMakeLists.txt', cmake('host_other', 'host_low'),
             'side/CMakeLists.txt: the library is named host_side, not host_other'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                tree = self.linked_tree()
                tree[path] = text
                code, out = run_check(tree, self.TABLE)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_loop_among_the_deps_fails(self):
        tree = self.linked_tree()
        # low now needs mid, whose library needs low.
        tree['low/L.cpp'] = '#include "mid/B.h"\n'
        tree['low/CMakeLists.txt'] = cmake('host_low', 'zemble_base host_mid')
        code, out = run_check(tree, self.TABLE)
        self.assertEqual(code, 1, out)
        self.assertIn('the libraries\' DEPS have a loop: host_low -> host_mid -> host_low', out)


if __name__ == '__main__':
    unittest.main()
