#!/usr/bin/env python3
"""Lists the component type names that source files register, one a line, sorted.

usage: declared_component_types.py SOURCE_LIST OUT

SOURCE_LIST holds one source file path a line (the client's sources, written at configure
time). A type registers with ZEMBLE_REGISTER_COMPONENT(Type, ...) or
ZEMBLE_REGISTER_COMPONENT_WITH(Type, options, ...); its name is the class name without its
namespace unless the options name it (.Named("...")). The same name declared twice is listed
twice: the registry keeps only the first by name, and the client's test sees the difference.
"""
import re
import sys

MACRO = re.compile(r"\bZEMBLE_REGISTER_COMPONENT(_WITH)?\s*\(")
NAMED = re.compile(r'\.Named\(\s*"([^"]*)"\s*\)')


def strip_comments(text):
    # Comments only: string literals are kept as they are, so a "//" inside one survives.
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, start):
    """The top-level arguments of the call whose '(' is just before `start`."""
    args, depth, current, i = [], 0, [], start
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            current.append(text[i:j + 1])
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append("".join(current).strip())
                return args
            depth -= 1
        elif c == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    raise ValueError("unterminated registration")


def declared(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip_comments(f.read())
    names = []
    for line_start in (m for m in MACRO.finditer(text)):
        # A macro's own definition is not a registration.
        line = text[text.rfind("\n", 0, line_start.start()) + 1:line_start.start()]
        if line.lstrip().startswith("#"):
            continue
        args = arguments(text, line_start.end())
        type_name = args[0].split("::")[-1]
        if line_start.group(1) and len(args) > 1:
            named = NAMED.search(args[1])
            if named:
                type_name = named.group(1)
        names.append(type_name)
    return names


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        sources = [line.strip() for line in f if line.strip()]
    names = []
    for source in sources:
        names.extend(declared(source))
    text = "".join(name + "\n" for name in sorted(names))
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
