# SPDX-License-Identifier: GPL-3.0-or-later
"""cmake --install lays out a game folder that runs where the desktop entry says, and
still runs after being moved; the desktop entry and the AppStream metadata validate.

The install prefix has a blank in it, so the entry's Exec line must quote the path."""

import argparse
import filecmp
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, log, main, require_tools, workspace  # noqa: E402
from player import Player  # noqa: E402

APP_ID = "org.flitta.Flitta"
GAME_FILES = {"Flitta", "Backgrd.bmp", "Flitta.bmp"} | {"f%d.bmp" % n for n in range(1, 7)} | {
    name + ".wav" for name in ("Tada", "Ding", "VornScream", "Hello", "KespoLaugh", "Uh-oh", "Stigma")}
ICON_SIZES = (16, 32, 48, 64, 128, 256)
STAGED_PREFIX = "/usr"


def install(cmake, build_dir, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    result = subprocess.run([cmake, "--install", build_dir, "--prefix", prefix], env=env,
                            capture_output=True, text=True, timeout=120)
    check(result.returncode == 0, "cmake --install failed:\n%s%s" % (result.stdout, result.stderr))


def unescape_string(value):
    """A desktop entry's string value: \\s, \\n, \\t, \\r and \\\\ escapes."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out.append({"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "\\" + value[i + 1]))
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def exec_arguments(value):
    """An Exec value split into its arguments: double quotes with \\", \\`, \\$, \\\\ inside; %% is %."""
    text, args, current, quoted, started, i = unescape_string(value), [], [], False, False, 0
    while i < len(text):
        c = text[i]
        if quoted:
            if c == "\\" and i + 1 < len(text) and text[i + 1] in '"`$\\':
                current.append(text[i + 1])
                i += 1
            elif c == '"':
                quoted = False
            else:
                current.append(c)
        elif c == '"':
            quoted, started = True, True
        elif c == " ":
            if started or current:
                args.append("".join(current))
            current, started = [], False
        else:
            current.append(c)
        i += 1
    check(not quoted, "unbalanced quotes in Exec=%s" % value)
    if started or current:
        args.append("".join(current))
    check(all("%" not in a.replace("%%", "") for a in args), "field codes in Exec=%s" % value)
    return [a.replace("%%", "%") for a in args]


def read_entry(path):
    group, entry = None, {}
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif line and not line.startswith("#") and group == "Desktop Entry":
                key, _, value = line.partition("=")
                entry[key] = value
    return entry


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def run_tool(argv):
    result = subprocess.run(argv, capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout + result.stderr


def check_layout(prefix, game_subdir, build_game_dir, routes):
    game_dir = os.path.join(prefix, game_subdir)
    found = set(os.listdir(game_dir))
    expected = GAME_FILES | ({"flitta-routes"} if routes else set())
    # the shipped languages' catalogues, when the build made any
    built_catalogues = os.path.join(build_game_dir, "translations")
    if os.path.isdir(built_catalogues):
        expected |= {"translations"}
    check(found == expected, "game folder holds %s; missing %s" % (
        sorted(found - expected), sorted(expected - found)))
    check(os.access(os.path.join(game_dir, "Flitta"), os.X_OK), "the installed Flitta is not executable")
    for name in GAME_FILES - {"Flitta"}:
        check(filecmp.cmp(os.path.join(game_dir, name), os.path.join(build_game_dir, name), shallow=False),
              "installed %s differs from the built one" % name)
    if os.path.isdir(built_catalogues):
        installed = sorted(os.listdir(os.path.join(game_dir, "translations")))
        check(installed == sorted(os.listdir(built_catalogues)), "installed catalogues %s" % installed)
        for name in installed:
            check(filecmp.cmp(os.path.join(game_dir, "translations", name), os.path.join(built_catalogues, name),
                              shallow=False), "installed catalogue %s differs from the built one" % name)
    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
        check(os.path.isfile(icon), "no %dx%d icon" % (size, size))
        check(png_size(icon) == (size, size), "the %dx%d icon is %dx%d" % ((size, size) + png_size(icon)))
    return game_dir


def check_entry(prefix, game_dir):
    path = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
    code, output = run_tool(["desktop-file-validate", path])
    check(code == 0 and "error" not in output.lower() and "warning" not in output.lower(),
          "desktop-file-validate: %s" % output)
    entry = read_entry(path)
    executable = os.path.join(game_dir, "Flitta")
    check(entry.get("Type") == "Application" and entry.get("Name") == "Flitta", "entry: %r" % entry)
    check(entry.get("Icon") == APP_ID, "entry's icon is %r" % entry.get("Icon"))
    check(exec_arguments(entry.get("Exec", "")) == [executable], "Exec=%s" % entry.get("Exec"))
    check(unescape_string(entry.get("TryExec", "")) == executable, "TryExec=%s" % entry.get("TryExec"))
    check(unescape_string(entry.get("Path", "")) == game_dir, "Path=%s" % entry.get("Path"))
    return exec_arguments(entry["Exec"]), unescape_string(entry["Path"])


def check_metainfo(prefix):
    path = os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")
    code, output = run_tool(["appstreamcli", "validate", "--no-net", path])
    check(code == 0, "appstreamcli validate: %s" % output)
    root = ElementTree.parse(path).getroot()
    check(root.findtext("id") == APP_ID, "metainfo id %r" % root.findtext("id"))
    check(root.findtext("launchable") == APP_ID + ".desktop", "metainfo launchable %r" % root.findtext("launchable"))


def start_and_exit(desk, game_dir, argv=None, cwd=None, reset=False):
    player = Player(desk, game_dir)
    player.first_start(argv, cwd)
    player.locate()
    if reset:
        player.reset()
    status = player.exit_game()
    check(status == 0, "the game ended with status %r" % status)


def installed(args):
    require_tools("Xvfb", "xdotool", "xclip", "xwininfo", "import", "desktop-file-validate", "appstreamcli")
    build_game_dir = os.path.join(args.build_dir, "game")
    with workspace("flitta-e2e-install-") as workdir:
        prefix = os.path.join(workdir, "install root")
        install(args.cmake, args.build_dir, prefix)
        game_dir = check_layout(prefix, args.game_subdir, build_game_dir, args.routes)
        argv, cwd = check_entry(prefix, game_dir)
        check_metainfo(prefix)
        log("installed into %r: game folder, %d icons, desktop entry and metainfo valid" % (prefix, len(ICON_SIZES)))

        stage = os.path.join(workdir, "stage")
        install(args.cmake, args.build_dir, STAGED_PREFIX, destdir=stage)
        staged_game = os.path.join(STAGED_PREFIX, args.game_subdir)
        check(check_entry(stage + STAGED_PREFIX, staged_game)[0] == [os.path.join(staged_game, "Flitta")],
              "a staged entry names the staging folder")
        code, output = run_tool(["appstreamcli", "validate-tree", "--no-net", stage])
        check(code == 0, "appstreamcli validate-tree: %s" % output)
        log("installed with DESTDIR: the entry names %s, and the tree validates" % staged_game)

        with Desktop(workdir) as desk:
            start_and_exit(desk, game_dir, argv, cwd)
            log("started as the desktop entry says, and ended by Exit")
            os.remove(os.path.join(game_dir, "Flitta.ini"))
            moved = os.path.join(workdir, "somewhere else", "Flitta game")
            os.makedirs(os.path.dirname(moved))
            shutil.move(game_dir, moved)
            start_and_exit(desk, moved, reset=True)
            check(not os.path.exists(game_dir), "something was written at the old place")
            log("the moved folder started: first-start notice, Flitta.ini beside the moved executable, "
                "pictures and a new run shown")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--game-subdir", required=True, help="the game folder under the install prefix")
    parser.add_argument("--routes", type=int, choices=(0, 1), default=0,
                        help="1 when the build has the route tool, which goes in the game folder too")
    main(lambda: installed(parser.parse_args()))
