# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every include of the program's own headers points down the layer order.

Usage: python3 tools/layercheck.py [repository root]

The layers are folders, listed below lowest first; each holds its subfolders too
("ui/report" is part of "ui"). A file may include headers of its own layer and of layers
earlier in LAYERS, named by their path from the repository root ("core/meadow.h"). A header
the build generates is named the same way and stands in the source tree as its template
("desktop/version.h.in"). Folders on top (tests, bench, tools, with everything below them)
may include any of them. A folder holding sources that is in neither list fails, so a new
folder has to take its place in the order. Prints one line per fault and exits 1 when there
is any, 0 otherwise.
"""

import os
import re
import subprocess
import sys

# Lowest first: the game's rules, the desktop's services, the windows, the programs; then the
# browser edition's bindings of the core (with the checks that it plays as the desktop's).
LAYERS = [
    "core",
    "desktop",
    "ui",
    "app",
    "web/core",
]

# Above every layer, each with all of its subfolders: they may include anything.
ON_TOP = ["tests", "bench", "tools", "web/tests"]

SOURCE_ENDINGS = (".cpp", ".h", ".h.in")
TEMPLATE_ENDING = ".in"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Made by Qt's moc beside the build's own files, never in the source tree.
GENERATED_BY_MOC = re.compile(r"\.moc$|^moc_|^ui_")
# Build folders and the like, when the tree is walked without git.
SKIPPED_FOLDER = re.compile(r"^(build.*|\..*)$")


def source_files(root):
    """The sources git knows of (tracked, or new and not ignored); every file without git."""
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True, text=True).stdout.splitlines()
        files = [name for name in listed if os.path.isfile(os.path.join(root, name))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = [name for name in subfolders if not SKIPPED_FOLDER.match(name)]
            relative = os.path.relpath(folder, root)
            files.extend(os.path.normpath(os.path.join(relative, name)) for name in names)
    return sorted(name.replace(os.sep, "/") for name in files if name.endswith(SOURCE_ENDINGS))


def folder_of(path):
    return os.path.dirname(path)


def on_top(folder):
    return any(folder == top or folder.startswith(top + "/") for top in ON_TOP)


def layer_of(folder):
    """The layer a folder belongs to: the longest entry of LAYERS that is it or holds it."""
    holding = [layer for layer in LAYERS if folder == layer or folder.startswith(layer + "/")]
    return max(holding, key=len) if holding else None


def rank(folder):
    layer = layer_of(folder)
    return LAYERS.index(layer) if layer is not None else None


def header_exists(root, name):
    path = os.path.join(root, name)
    return os.path.isfile(path) or os.path.isfile(path + TEMPLATE_ENDING)


def check_file(root, path):
    faults = []
    folder = folder_of(path)
    top = on_top(folder)
    if not top and rank(folder) is None:
        return [f"{path}: folder '{folder or '.'}' holds sources but has no place in the layer "
                f"order: add it to LAYERS in tools/layercheck.py"]
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            if GENERATED_BY_MOC.search(os.path.basename(name)):
                continue
            where = f"{path}:{number}"
            if "/" not in name or not header_exists(root, name):
                faults.append(f'{where}: #include "{name}" does not name a header by its path '
                              f"from the repository root")
                continue
            if top:
                continue
            target = folder_of(name)
            target_rank = rank(target)
            if target_rank is None:
                faults.append(f'{where}: #include "{name}" reaches folder \'{target}\', '
                              f"which is no layer below '{folder}'")
            elif target_rank > rank(folder):
                faults.append(f'{where}: #include "{name}" points from layer \'{layer_of(folder)}\' '
                              f"up to layer '{layer_of(target)}'")
    return faults


def check(root):
    faults = []
    for path in source_files(root):
        faults.extend(check_file(root, path))
    return faults


def main(arguments):
    root = arguments[1] if len(arguments) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include fault(s); layer order, lowest first: {', '.join(LAYERS)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
