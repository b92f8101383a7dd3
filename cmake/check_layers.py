#!/usr/bin/env python3
"""Fails when a source folder includes a header of a folder it may not depend on, or when a
library's DEPS and its includes disagree.

The table (layers.txt beside this script) lists each folder with the folders it includes
directly; what those may include is allowed too, so arrows point down the table. A folder
that is not in the table, or an include of an unlisted folder, is an error as well: new
folders take their place in the table when they are made.

The links: each folder's host_library(NAME ... DEPS ...) names the libraries its files include
directly. An include of another library's header that the DEPS do not name, a DEPS entry of
ours that no include needs, and a loop among the libraries' DEPS all fail. Names that are not
our libraries (imported targets such as PkgConfig::x or Threads::Threads, system libraries)
are left alone, and so is a library with no files of its own.

With --report it checks nothing: it prints each band's line as the code would have it (the
bands its files include directly) and where the table's line differs.

The installs: a folder that calls up the layers does it through its services table, which
only app/startup fills. A services table is a type X whose header declares
    static void Install(X table)        (also X*, X& or const X&: it installs its own type)
and says struct X or class X. Outside app/startup, in the folders walked (tests/, bench/,
fuzz/ and samples/ are not), these are refused (comments do not count):
    X::Install(...)              a call of the install (its definition, "void X::Install(", is not)
    X::Get().entry = ...         an assignment into the live table, or X::Get() = ...
    X::Get().Add(...)            an append to one of its lists
    X& name = X::Get()           a writable alias of the live table (const X& reads)
A folder's own code fills a table start-up hands it (Fill(X& table)) instead.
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


def band_includes(root, arrows, with_files=None):
    """Every include of a header of ours: (file, line, its band, the header, the header's band).
    A band of None is a folder the table does not list; a file in such a folder comes once, with
    no header. `with_files`, when given, gathers the bands that hold a source file."""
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
                yield rel, 0, None, None, None
                continue
            if with_files is not None:
                with_files.add(here)
            with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if '/' not in target or not os.path.exists(os.path.join(root, target)):
                    continue  # same-folder or system header
                line = text.count('\n', 0, match.start(1)) + 1
                yield rel, line, here, target, owner(os.path.dirname(target), arrows)


def direct_uses(arrows, includes):
    """Each band's set of the other bands its files include directly."""
    used = {band: set() for band in arrows}
    for _, _, here, _, there in includes:
        if here is not None and there is not None and there != here:
            used[here].add(there)
    return used


def check(arrows, includes):
    allowed = closure(arrows)
    problems = []
    for rel, line, here, target, there in includes:
        if here is None:
            problems.append(f'{rel}: its folder is not in the layer table')
        elif there is None:
            problems.append(f'{rel}:{line}: includes {target}, whose folder is not in the layer table')
        elif there != here and there not in allowed[here]:
            problems.append(f'{rel}:{line}: {here} may not include {target} ({there} is not below it)')
    return problems


def check_table(table, arrows, includes, with_files):
    """A band's line lists only bands its files include: a line that grants more than the code
    uses would let a new include climb unseen. (`--report` prints the lines as they should read.)
    A band with no source files of its own is left alone."""
    used = direct_uses(arrows, includes)
    return [f'{os.path.basename(table)}: {band} lists {below}, which none of its files includes'
            for band, listed in arrows.items() if band in with_files
            for below in listed if below not in used[band]]


def report(arrows, includes):
    """Each band with the bands its files include directly, as its line would read if it said
    exactly what the code does, and where the table's line differs: arrows no include uses and
    bands included but not listed. A band's height is one more than the highest band it includes;
    a band that stands after a higher one could stand lower in the table: right after the
    highest band it includes."""
    order = list(arrows)
    used = direct_uses(arrows, includes)
    height = {}

    def measure(band, stack):
        if band not in height:
            if band in stack:
                raise SystemExit('layers: the includes have a loop: ' + ' -> '.join(stack + [band]))
            height[band] = 1 + max((measure(t, stack + [band]) for t in used[band]), default=0)
        return height[band]

    lines = []
    for index, band in enumerate(order):
        needs = sorted(used[band], key=order.index, reverse=True)  # the nearest band first
        lines.append(f'{band}: {" ".join(needs)}'.rstrip())
        unused = [t for t in arrows[band] if t not in used[band]]
        unlisted = [t for t in needs if t not in arrows[band]]
        if unused:
            lines.append(f'  listed, no include uses it: {" ".join(unused)}')
        if unlisted:
            lines.append(f'  included, not listed: {" ".join(unlisted)}')
        if needs and any(measure(b, []) > measure(band, []) for b in order[:index]):
            lines.append(f'  could stand lower: right after {needs[0]}')
    return lines


HOST_LIBRARY = re.compile(r'^\s*host_library\s*\(([^)]*)\)', re.M)
KEYWORDS = ('DEPS', 'PACKAGES', 'SUBDIRS')


def library_name(folder):
    """The library a folder makes (cmake/HostLibrary.cmake's host_folder_name)."""
    if folder.startswith('platform/engine/'):
        folder = 'platform/' + folder[len('platform/engine/'):]
    name = 'zemble_' + folder[len('platform/'):] if folder.startswith('platform/') else 'host_' + folder
    return re.sub(r'[/-]', '_', name)


def read_libraries(root):
    """Every host_library of the source folders: name -> (folder, its source folders, DEPS)."""
    libraries = {}
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root).replace(os.sep, '/')
        if rel_top == '.':
            dirs[:] = [d for d in dirs if d not in SKIPPED_TOPS and not d.startswith(('build', '.'))]
            continue
        if 'CMakeLists.txt' not in files:
            continue
        with open(os.path.join(top, 'CMakeLists.txt'), encoding='utf-8', errors='replace') as f:
            text = re.sub(r'#[^\n]*', '', f.read())
        for match in HOST_LIBRARY.finditer(text):
            words = match.group(1).split()
            if not words:
                continue
            lists = {k: [] for k in KEYWORDS}
            current = None
            for word in words[1:]:
                if word in KEYWORDS:
                    current = word
                elif current:
                    lists[current].append(word)
            folders = [rel_top] + [f'{rel_top}/{sub}' for sub in lists['SUBDIRS']]
            libraries[words[0]] = (rel_top, folders, lists['DEPS'])
    return libraries


def dependency_loops(libraries):
    """The first loop among our libraries' DEPS, as a list of names, or None."""
    state = {}

    def walk(name, stack):
        state[name] = 'open'
        for dep in libraries[name][2]:
            if dep not in libraries:
                continue
            if state.get(dep) == 'open':
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                loop = walk(dep, stack + [dep])
                if loop:
                    return loop
        state[name] = 'done'
        return None

    for name in sorted(libraries):
        if name not in state:
            loop = walk(name, [name])
            if loop:
                return loop
    return None


def check_links(root):
    libraries = read_libraries(root)
    problems = []
    for name, (folder, _, _) in sorted(libraries.items()):
        expected = library_name(folder)
        if name != expected:
            problems.append(f'{folder}/CMakeLists.txt: the library is named {expected}, not {name}')
    # Which library holds each source folder: the deepest library folder (or SUBDIRS folder)
    # above it.
    holder = {}
    for name, (_, folders, _) in libraries.items():
        for f in folders:
            holder[f] = name

    def library_of(rel_dir):
        best = None
        for f in holder:
            if (rel_dir == f or rel_dir.startswith(f + '/')) and (best is None or len(f) > len(best)):
                best = f
        return holder[best] if best is not None else None

    needed = {name: {} for name in libraries}  # library -> needed library -> first include seen
    has_files = set()
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root).replace(os.sep, '/')
        if rel_top == '.':
            dirs[:] = [d for d in dirs if d not in SKIPPED_TOPS and not d.startswith(('build', '.'))]
            continue
        here = library_of(rel_top)
        if here is None:
            continue
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_ENDINGS):
                continue
            has_files.add(here)
            rel = f'{rel_top}/{file_name}'
            with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if '/' not in target or not os.path.exists(os.path.join(root, target)):
                    continue
                there = library_of(os.path.dirname(target))
                if there is None or there == here or there in needed[here]:
                    continue
                line = text.count('\n', 0, match.start(1)) + 1
                needed[here][there] = f'{rel}:{line}: #include "{target}"'
    for name, (folder, _, deps) in sorted(libraries.items()):
        ours = [d for d in deps if d in libraries]
        for there, where in sorted(needed[name].items()):
            if there not in ours:
                problems.append(f'{folder}: {name} does not list {there} in its DEPS, but {where}')
        if name not in has_files:
            continue
        for dep in ours:
            if dep not in needed[name]:
                problems.append(f'{folder}: {name} lists {dep} in its DEPS, but no include of {folder} needs it')
    loop = dependency_loops(libraries)
    if loop:
        problems.append('links: the libraries\' DEPS have a loop: ' + ' -> '.join(loop))
    return problems


TABLE_INSTALL = re.compile(r'static\s+void\s+Install\s*\(\s*(?:const\s+)?(\w+)\s*[*&]?\s*\w*\s*\)')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
INSTALLER = 'app/startup'


def walk_sources(root):
    """(relative path, text without comments) of every source file of the walked folders."""
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root).replace(os.sep, '/')
        if rel_top == '.':
            dirs[:] = [d for d in dirs if d not in SKIPPED_TOPS and not d.startswith(('build', '.'))]
            continue
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                rel = f'{rel_top}/{name}'
                with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                    # Comments become blanks of the same lines, so line numbers hold.
                    text = COMMENT.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), f.read())
                yield rel, text


def services_tables(sources):
    tables = set()
    for rel, text in sources:
        if not rel.endswith(('.h', '.hpp')):
            continue
        for match in TABLE_INSTALL.finditer(text):
            name = match.group(1)
            if re.search(r'\b(?:struct|class)\s+' + name + r'\b', text):
                tables.add(name)
    return tables


def check_installs(root):
    sources = list(walk_sources(root))
    tables = services_tables(sources)
    if not tables:
        return []
    names = '|'.join(sorted(tables))
    refused = [
        (re.compile(r'(?<![\w:])(?P<t>' + names + r')::Install\s*\('), 'a call of its install'),
        (re.compile(r'(?<![\w:])(?P<t>' + names + r')::Get\(\)\s*(?:\.\s*[\w.]+\s*)?=(?!=)'), 'an assignment into it'),
        (re.compile(r'(?<![\w:])(?P<t>' + names + r')::Get\(\)\s*\.\s*Add\s*\('), 'an append to it'),
        (re.compile(r'(?<![\w:])(?<!const )(?P<t>' + names + r')\s*&\s*\w+\s*=\s*(?P=t)::Get\(\)'), 'a writable alias of it'),
    ]
    problems = []
    for rel, text in sources:
        if rel == INSTALLER or rel.startswith(INSTALLER + '/'):
            continue
        for pattern, what in refused:
            for match in pattern.finditer(text):
                start = text.rfind('\n', 0, match.start()) + 1
                if re.match(r'\s*void\s*$', text[start:match.start()]):
                    continue  # the install's own definition
                line = text.count('\n', 0, match.start()) + 1
                problems.append(f'{rel}:{line}: installs into {match.group("t")} outside {INSTALLER} ({what})')
    return problems


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--table', default=os.path.join(here, 'layers.txt'))
    parser.add_argument('--report', action='store_true',
                        help='print each band with the bands it includes directly, and where the table differs')
    args = parser.parse_args()
    arrows = read_table(args.table)
    with_files = set()
    includes = list(band_includes(args.root, arrows, with_files))  # read once for the band checks
    if args.report:
        print('\n'.join(report(arrows, includes)))
        return 0
    problems = check(arrows, includes)
    loose = check_table(args.table, arrows, includes, with_files)
    links = check_links(args.root)
    installs = check_installs(args.root)
    for p in problems + loose + links + installs:
        print(p)
    if problems:
        print(f'layers: {len(problems)} include(s) point up or sideways')
    if loose:
        print(f'layers: {len(loose)} arrow(s) of the table that no include uses (see --report)')
    if links:
        print(f'links: {len(links)} library dependency problem(s)')
    if installs:
        print(f'installs: {len(installs)} install(s) outside {INSTALLER}')
    if problems or loose or links or installs:
        return 1
    print('layers: every include points down and every arrow is used; every library lists what it includes; only '
          f'{INSTALLER} installs')
    return 0


if __name__ == '__main__':
    sys.exit(main())
