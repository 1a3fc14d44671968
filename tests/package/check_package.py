# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the built Debian package without installing it.

contents  dpkg-deb -c lists exactly the expected files, owned by root, with sound modes;
lintian   lintian reports no error;
play      the package unpacked with dpkg-deb -x into a temporary root, its flitta command run
          by the user nobody (setpriv; no user is added to the machine) with a fresh home of
          its own: the first-start notice, Flitta.ini in ~/.config/flitta/, a meadow after
          Reset, and Exit with status 0, nothing written into the game folder."""

import argparse
import os
import pwd
import grp
import stat
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from desktop import Desktop, check, log, main, require_tools, workspace  # noqa: E402
from player import Player  # noqa: E402

APP_ID = "org.flitta.Flitta"
GAME_FILES = {"Flitta", "Backgrd.bmp", "Flitta.bmp"} | {"f%d.bmp" % n for n in range(1, 7)} | {
    name + ".wav" for name in ("Tada", "Ding", "VornScream", "Hello", "KespoLaugh", "Uh-oh", "Stigma")}
ICON_SIZES = (16, 32, 48, 64, 128, 256)
PLAYER_USER = "nobody"
PLAYER_GROUP = "nogroup"
EXECUTABLE_MODE = 0o755
DATA_MODE = 0o644
PRIVATE_FOLDER_MODE = 0o700
COMMAND_TIMEOUT = 300
# The exit status that ctest counts as a skipped test (SKIP_RETURN_CODE in CMakeLists.txt).
SKIPPED = 77


def deb_path(args):
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True).stdout.strip()
    path = os.path.join(args.build_dir, "flitta_%s_%s.deb" % (args.version, arch))
    check(os.path.isfile(path), "no package at %s" % path)
    return path


def expected_entries(args):
    """Path in the package -> (kind, mode or link target)."""
    game = "/usr/" + args.game_subdir
    entries = {game + "/" + name: ("file", DATA_MODE) for name in GAME_FILES}
    entries[game + "/Flitta"] = ("file", EXECUTABLE_MODE)
    entries["/usr/bin/flitta"] = ("file", EXECUTABLE_MODE)
    for size in ICON_SIZES:
        entries["/usr/share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID)] = ("file", DATA_MODE)
    entries["/usr/share/applications/%s.desktop" % APP_ID] = ("file", DATA_MODE)
    entries["/usr/share/metainfo/%s.metainfo.xml" % APP_ID] = ("file", DATA_MODE)
    entries["/usr/share/man/man6/flitta.6.gz"] = ("file", DATA_MODE)
    entries["/usr/share/doc/flitta/copyright"] = ("file", DATA_MODE)
    entries["/usr/share/doc/flitta/changelog.gz"] = ("file", DATA_MODE)
    if args.routes:
        entries[game + "/flitta-routes"] = ("file", EXECUTABLE_MODE)
        entries["/usr/bin/flitta-routes"] = ("link", os.path.relpath(game + "/flitta-routes", "/usr/bin"))
        entries["/usr/share/man/man1/flitta-routes.1.gz"] = ("file", DATA_MODE)
    if args.web:
        entries["/usr/share/flitta/flitta.html"] = ("file", DATA_MODE)
    for code in args.languages.split(",") if args.languages else ():
        entries[game + "/translations/flitta_%s.qm" % code] = ("file", DATA_MODE)
    return entries


def listed_entries(deb):
    """dpkg-deb -c: path -> (kind, mode or link target), and the owners seen."""
    output = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout
    entries, owners = {}, set()
    for line in output.splitlines():
        fields = line.split(None, 5)
        check(len(fields) == 6, "unexpected dpkg-deb -c line %r" % line)
        mode, owner, name = fields[0], fields[1], fields[5]
        owners.add(owner)
        path = name[1:] if name.startswith("./") else name
        if mode.startswith("d"):
            check(mode == "drwxr-xr-x", "folder %s has mode %s" % (path, mode))
            continue
        if mode.startswith("l"):
            path, _, target = path.partition(" -> ")
            entries[path] = ("link", target)
            continue
        check(mode.startswith("-"), "%s is neither file, folder nor link: %s" % (path, mode))
        bits = 0
        for i, flag in enumerate(mode[1:10]):
            if flag != "-":
                bits |= 1 << (8 - i)
        entries[path] = ("file", bits)
    return entries, owners


def contents(args):
    require_tools("dpkg-deb")
    deb = deb_path(args)
    found, owners = listed_entries(deb)
    expected = expected_entries(args)
    check(set(found) == set(expected), "the package holds %s more and lacks %s" % (
        sorted(set(found) - set(expected)), sorted(set(expected) - set(found))))
    for path, entry in sorted(expected.items()):
        shown = entry if entry[0] == "link" else (entry[0], oct(entry[1]))
        seen = found[path] if found[path][0] == "link" else (found[path][0], oct(found[path][1]))
        check(seen == shown, "%s: expected %r, found %r" % (path, shown, seen))
    check(owners == {"root/root"}, "owners in the package: %s" % sorted(owners))
    fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Version", "Depends", "Maintainer", "Section"],
                            capture_output=True, text=True, check=True).stdout
    log("%s\n%s" % (os.path.basename(deb), fields.strip()))
    check("libqt6widgets6" in fields, "Depends lacks the Qt libraries: %s" % fields)
    check("libqrencode4" in fields, "Depends lacks the QR code library: %s" % fields)
    for needed in ("fonts-noto-core", "fonts-wqy-microhei", "qt6-translations-l10n"):
        check(needed in fields, "Depends lacks %s (scripts and Qt's translations): %s" % (needed, fields))
    log("%d files and links as expected, all owned by root" % len(expected))


def lintian(args):
    require_tools("lintian")
    deb = deb_path(args)
    result = subprocess.run(["lintian", "--no-tag-display-limit", "--display-info", deb],
                            capture_output=True, text=True, timeout=COMMAND_TIMEOUT)
    output = result.stdout + result.stderr
    log("lintian says:\n%s" % (output.strip() or "(nothing)"))
    errors = [line for line in output.splitlines() if line.startswith("E:")]
    check(not errors, "lintian reports %d errors" % len(errors))
    check(result.returncode == 0, "lintian ended with status %d" % result.returncode)


def unpack(deb, root):
    result = subprocess.run(["dpkg-deb", "-x", deb, root], capture_output=True, text=True)
    check(result.returncode == 0, "dpkg-deb -x: %s" % result.stderr)


def private_folder(path, uid, gid):
    os.mkdir(path, PRIVATE_FOLDER_MODE)
    os.chown(path, uid, gid)
    return path


def play(args):
    if os.geteuid() != 0:
        log("skipped: only root may start a program as the user %s" % PLAYER_USER)
        raise SystemExit(SKIPPED)
    require_tools("dpkg-deb", "setpriv", "Xvfb", "xdotool", "xclip", "xwininfo", "import")
    deb = deb_path(args)
    uid, gid = pwd.getpwnam(PLAYER_USER).pw_uid, grp.getgrnam(PLAYER_GROUP).gr_gid
    with workspace("flitta-package-") as workdir:
        # The player must reach the unpacked root and its own home through the work folder.
        os.chmod(workdir, 0o755)
        root = os.path.join(workdir, "root")
        unpack(deb, root)
        game_dir = os.path.join(root, "usr", args.game_subdir)
        home = private_folder(os.path.join(workdir, "player home"), uid, gid)
        runtime = private_folder(os.path.join(workdir, "player runtime"), uid, gid)
        settings_dir = os.path.join(home, ".config", "flitta")
        with Desktop(workdir) as desk:
            player = Player(desk, game_dir, settings_dir=settings_dir)
            argv = ["setpriv", "--reuid=%s" % PLAYER_USER, "--regid=%s" % PLAYER_GROUP, "--clear-groups",
                    os.path.join(root, "usr", "bin", "flitta")]
            # Started from the home folder: the command must find the game folder by itself.
            player.first_start(argv, cwd=home, env={"HOME": home, "XDG_RUNTIME_DIR": runtime})
            for folder in (os.path.dirname(settings_dir), settings_dir):
                info = os.stat(folder)
                check((info.st_uid, stat.S_IMODE(info.st_mode)) == (uid, PRIVATE_FOLDER_MODE),
                      "%s belongs to uid %d with mode %o" % (folder, info.st_uid, stat.S_IMODE(info.st_mode)))
            check(os.stat(os.path.join(settings_dir, "Flitta.ini")).st_uid == uid, "Flitta.ini is not the player's")
            player.locate()
            player.reset()
            status = player.exit_game()
            check(status == 0, "the game ended with status %r" % status)
            log("run by %s from the unpacked package: notice, ~/.config/flitta/Flitta.ini, a meadow, Exit 0"
                % PLAYER_USER)
        shipped = GAME_FILES | ({"flitta-routes"} if args.routes else set()) | ({"translations"} if args.languages else set())
        check(sorted(os.listdir(game_dir)) == sorted(shipped),
              "the game folder changed: %s" % sorted(os.listdir(game_dir)))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("what", choices=("contents", "lintian", "play"))
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--languages", default="", help="the shipped catalogues' codes, separated by commas")
    parser.add_argument("--version", required=True)
    parser.add_argument("--game-subdir", required=True, help="the game folder under /usr")
    parser.add_argument("--web", type=int, choices=(0, 1), required=True,
                        help="1 when the build made the browser edition, which the package ships")
    parser.add_argument("--routes", type=int, choices=(0, 1), required=True,
                        help="1 when the build has the route tool, so the package must hold it")
    arguments = parser.parse_args()
    check_of = {"contents": contents, "lintian": lintian, "play": play}[arguments.what]
    main(lambda: check_of(arguments))
