#!/usr/bin/env python3
"""Fails when product code opens a file any other way than through the one opener.

Files are opened in platform/engine/base: OpenFile (a regular file only, never blocking),
RegularFile (bounded reads) and FileReplacement (a stored file replaced whole through a
temporary file and a rename). Anywhere else in the product folders (tests/, bench/, fuzz/,
samples/ and the build folders are not walked) these are refused, comments and string
literals aside:
    fopen, freopen, fdopen, tmpfile           C stdio opens
    std::ifstream, ofstream, fstream, filebuf  file streams, and #include <fstream>
    open(path, ...), ::open, openat, creat     POSIX opens
    zipOpen, unzOpen (without a file table), stbi_write_png and the other stbi writers
    and loaders that take a file name, gzopen  libraries that open the named file themselves

ALLOWED lists the files that may, each with its reason.
"""
import argparse
import os
import re
import sys

SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.c', '.cc', '.inc')
SKIPPED_TOPS = ('tests', 'bench', 'fuzz', 'samples', 'scripts', 'cmake')

ALLOWED = {
    'platform/engine/base/OpenFile.cpp': 'the one opener',
    'platform/engine/base/FileReplacement.cpp': 'opens the folder of a replaced file to flush the rename, no file',
}

REFUSED = [
    (re.compile(r'\b(?:std::)?(?:fopen|fopen64|freopen|fdopen|tmpfile)\s*\('), 'a C stdio open'),
    (re.compile(r'\b(?:std::)?(?:basic_)?(?:i|o)?fstream\b|\b(?:std::)?(?:basic_)?filebuf\b'), 'a file stream'),
    # A call of open with arguments; a method of the same name called on an object, or one
    # that takes none, is something else.
    (re.compile(r'(?:(?<![\w.>])::|(?<![\w.>:]))(?:open|open64|openat|creat)\s*\(\s*[^)\s]'), 'an open call'),
    (re.compile(r'\b(?:zipOpen|zipOpen64|unzOpen|unzOpen64|gzopen|gzopen64)\s*\('), "a zip library's own open"),
    (re.compile(r'\bstbi_(?:write_(?:png|bmp|tga|jpg|hdr)|load|loadf|load_16|info|is_hdr)\s*\('),
     'an image library open by name'),
]

RAW_STRING = re.compile(r'R"([^(\s]{0,16})\((.*?)\)\1"', re.S)
CODE_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank(match):
    return re.sub(r'[^\n]', ' ', match.group(0))


def code_only(text):
    """The text with comments and string literals blanked, lines kept."""
    return CODE_NOISE.sub(blank, RAW_STRING.sub(blank, text))


def walk_sources(root):
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root).replace(os.sep, '/')
        if rel_top == '.':
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED_TOPS and not d.startswith(('build', '.')))
            continue
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                rel = f'{rel_top}/{name}'
                with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                    yield rel, f.read()


def check(root):
    faults = []
    for rel, text in walk_sources(root):
        if rel in ALLOWED:
            continue
        code = code_only(text)
        for pattern, what in REFUSED:
            for match in pattern.finditer(code):
                line = code.count('\n', 0, match.start()) + 1
                faults.append(f'{rel}:{line}: {what} ({match.group(0).strip()}) outside the one opener: '
                              'use OpenFile, RegularFile or FileReplacement (platform/engine/base)')
    return sorted(faults)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    faults = check(args.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} file open(s) outside the one opener')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
