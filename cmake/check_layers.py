#!/usr/bin/env python3
"""Fails when a source folder includes a header of a folder it may not depend on.

The table (layers.txt beside this script) lists each folder with the folders it includes
directly; what those may include is allowed too, so arrows point down the table. A folder
that is not in the table, or an include of an unlisted folder, is an error as well: new
folders take their place in the table when they are made.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.c', '.cc', '.inc')
SKIPPED_TOPS = ('tests', 'bench', 'fuzz', 'build', 'samples', 'scripts', 'cmake', '.git')


def read_table(path):
    arrows = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            if ':' not in line:
                raise SystemExit(f'{path}:{number}: expected "folder: folder ..."')
            folder, targets = line.split(':', 1)
            arrows[folder.strip()] = targets.split()
    for folder, targets in arrows.items():
        for t in targets:
            if t not in arrows:
                raise SystemExit(f'{path}: {folder} names {t}, which the table does not list')
    return arrows


def closure(arrows):
    allowed = {}

    def walk(folder, stack):
        if folder in allowed:
            return allowed[folder]
        if folder in stack:
            raise SystemExit('layers: the table has a loop: ' + ' -> '.join(stack + [folder]))
        reach = set()
        for t in arrows[folder]:
            reach.add(t)
            reach |= walk(t, stack + [folder])
        allowed[folder] = reach
        return reach

    for folder in arrows:
        walk(folder, [])
    return allowed


def owner(path, folders):
    """The deepest table folder holding path (a path relative to the root)."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def check(root, table):
    arrows = read_table(table)
    allowed = closure(arrows)
    problems = []
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        if rel_top == '.':
            dirs[:] = [d for d in dirs if d not in SKIPPED_TOPS and not d.startswith(('build', '.'))]
            continue
        rel_top = rel_top.replace(os.sep, '/')
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            rel = f'{rel_top}/{name}'
            here = owner(rel_top, arrows)
            if here is None:
                problems.append(f'{rel}: its folder is not in the layer table')
                continue
            with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if '/' not in target or not os.path.exists(os.path.join(root, target)):
                    continue  # same-folder or system header
                there = owner(os.path.dirname(target), arrows)
                line = text.count('\n', 0, match.start(1)) + 1
                if there is None:
                    problems.append(f'{rel}:{line}: includes {target}, whose folder is not in the layer table')
                elif there != here and there not in allowed[here]:
                    problems.append(f'{rel}:{line}: {here} may not include {target} ({there} is not below it)')
    return problems


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--table', default=os.path.join(here, 'layers.txt'))
    args = parser.parse_args()
    problems = check(args.root, args.table)
    for p in problems:
        print(p)
    if problems:
        print(f'layers: {len(problems)} include(s) point up or sideways')
        return 1
    print('layers: every include points down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
