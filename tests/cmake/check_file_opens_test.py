#!/usr/bin/env python3
"""The file-open check on small trees: each way of opening a file outside the one opener is
refused with its file and line; the opener itself, the folders that are not product code, and
mentions in comments and strings pass."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'cmake', 'check_file_opens.py')

OPENER = '#include <fcntl.h>\nint Open(const char* p) { return ::open(p, O_RDONLY | O_NONBLOCK); }\n'


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckFileOpensTest(unittest.TestCase):
    def test_each_way_of_opening_outside_the_opener_is_refused(self):
        cases = [
            ('a raw fopen', 'void F() {\n    FILE* f = std::fopen("x", "wb");\n}\n', 2, 'a C stdio open'),
            ('fopen without std', 'void F() { fopen(p, "r"); }\n', 1, 'a C stdio open'),
            ('an input stream', 'void F() {\n\n    std::ifstream in(path);\n}\n', 3, 'a file stream'),
            ('an output stream', 'void F() { std::ofstream out(path, std::ios::trunc); }\n', 1, 'a file stream'),
            ('the stream header', '#include <fstream>\n', 1, 'a file stream'),
            ('a POSIX open', 'int F() { return ::open(path, O_WRONLY); }\n', 1, 'an open call'),
            ('a POSIX open without ::', 'int F() { return open(path.c_str(), O_RDONLY); }\n', 1, 'an open call'),
            ('openat', 'int F() { return openat(dir, name, O_RDONLY); }\n', 1, 'an open call'),
            ("the zip library's own open", 'void* F() { return unzOpen64(path); }\n', 1, "a zip library's own open"),
            ('an image written by name', 'bool F() { return stbi_write_png(p, w, h, 4, d, s); }\n', 1,
             'an image library open by name'),
        ]
        for name, text, line, what in cases:
            with self.subTest(name):
                code, out = run_check({'platform/engine/base/OpenFile.cpp': OPENER, 'boot/Writer.cpp': text})
                self.assertEqual(code, 1, out)
                self.assertIn(f'boot/Writer.cpp:{line}: {what}', out)
                self.assertNotIn('OpenFile.cpp', out)

    def test_the_opener_and_what_only_looks_like_an_open_pass(self):
        tree = {
            'platform/engine/base/OpenFile.cpp': OPENER,
            'platform/engine/base/FileReplacement.cpp': 'void Sync(const char* d) { int fd = ::open(d, O_DIRECTORY); }\n',
            'boot/Reader.cpp': '\n'.join([
                '// Never std::fopen("x") here: the opener does it.',
                '/* std::ifstream in(path); */',
                'const char* kLog = "could not fopen(path)";',
                'const char* kLua = R"lua(local f = io.open(name, "rb"))lua";',
                'bool IsOpen() const { return open(); }',
                'void F(View& v) { v.open(1); p->open(2); Zemble::OpenFile::Open(path, a, c); }',
                'void G() { auto z = zipOpen2_64(path, 0, nullptr, &table); unzOpenCurrentFile(z); }',
                'void H() { stbi_write_png_to_func(Append, &out, w, h, 4, d, s); }',
                '',
            ]),
            'tests/boot/Reader_test.cpp': 'std::ofstream(path) << "x";\n',
            'bench/Bench.cpp': 'FILE* f = fopen("x", "r");\n',
            'fuzz/Fuzz.cpp': '#include <fstream>\n',
            'build-test/gen.cpp': 'std::ifstream in("x");\n',
        }
        code, out = run_check(tree)
        self.assertEqual(code, 0, out)

    def test_the_opener_files_are_the_only_ones_let_through(self):
        # The same open in a file beside the opener is refused.
        code, out = run_check({'platform/engine/base/OpenFile.cpp': OPENER, 'platform/engine/base/Files.cpp': OPENER})
        self.assertEqual(code, 1, out)
        self.assertIn('platform/engine/base/Files.cpp:2: an open call', out)


if __name__ == '__main__':
    unittest.main()
