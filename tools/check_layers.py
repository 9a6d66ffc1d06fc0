#!/usr/bin/env python3
"""Checks the layers of the code map against the #include lines of the sources.

The layer table is read from the code map (src/README.md): each row names a layer, and its
last column lists the files of that layer as globs in backticks. A file belongs to the first
row, counted from the lowest layer, with a glob that matches it. The check fails when

  - a file includes a file of a higher layer,
  - a source file belongs to no layer, or
  - two files include each other, counting x.h and x.cpp as one file.

Usage: check_layers.py [SOURCE_ROOT [CODE_MAP]]   (defaults: src and src/README.md)
"""

import fnmatch
import pathlib
import re
import sys

LAYER_ROW = re.compile(r"^\|\s*(\d+)\s+(\w+)\s*\|.*\|([^|]*)\|\s*$")
GLOB = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".cpp")


def read_layers(code_map):
    """The (number, name, globs) of each layer row of the table, lowest first."""
    layers = []
    for line in code_map.read_text(encoding="utf-8").splitlines():
        row = LAYER_ROW.match(line)
        if row:
            globs = GLOB.findall(row.group(3))
            layers.append((int(row.group(1)), row.group(2), globs))
    return sorted(layers)


def layer_of(path, layers):
    for number, name, globs in layers:
        if any(fnmatch.fnmatchcase(path, glob) for glob in globs):
            return number, name
    return None


def includes_of(root):
    """Each source file (relative to root) with the files it includes from root."""
    files = {}
    for source in sorted(root.rglob("*")):
        if source.suffix in SOURCE_SUFFIXES and source.is_file():
            path = source.relative_to(root).as_posix()
            text = source.read_text(encoding="utf-8", errors="replace")
            files[path] = [name for name in INCLUDE.findall(text) if (root / name).is_file()]
    return files


def unit_of(path):
    return path.rsplit(".", 1)[0]


def find_cycle(files):
    """A list of units that include each other in a circle, or None."""
    edges = {}
    for path, included in files.items():
        for name in included:
            if unit_of(name) != unit_of(path):
                edges.setdefault(unit_of(path), set()).add(unit_of(name))
    done, on_path = set(), []

    def visit(unit):
        if unit in on_path:
            return on_path[on_path.index(unit):] + [unit]
        if unit in done:
            return None
        on_path.append(unit)
        for next_unit in sorted(edges.get(unit, ())):
            cycle = visit(next_unit)
            if cycle:
                return cycle
        on_path.pop()
        done.add(unit)
        return None

    for unit in sorted(edges):
        cycle = visit(unit)
        if cycle:
            return cycle
    return None


def faults_in(root, code_map):
    layers = read_layers(code_map)
    if not layers:
        return [f"{code_map}: no layer table found"]
    files = includes_of(root)
    faults = []
    for path, included in files.items():
        own = layer_of(path, layers)
        if own is None:
            faults.append(f"{path}: in no layer; add it to the layer table in {code_map}")
            continue
        for name in included:
            other = layer_of(name, layers)
            if other and other[0] > own[0]:
                faults.append(f"{path} (layer {own[0]} {own[1]}) includes {name}"
                              f" (layer {other[0]} {other[1]}), a higher layer")
    cycle = find_cycle(files)
    if cycle:
        faults.append("files that include each other: " + " -> ".join(cycle))
    return faults


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else "src")
    code_map = pathlib.Path(argv[2]) if len(argv) > 2 else root / "README.md"
    faults = faults_in(root, code_map)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{len(includes_of(root))} files in {root} include only their own or lower layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
