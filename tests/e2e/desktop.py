# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X desktop for driving the built game from outside, as a player would.

Only Debian's python3 standard library and the command-line tools of Debian packages:
Xvfb (xvfb), xdotool, xclip, xwininfo (x11-utils) and import (imagemagick). Every
process started here dies with the test, even when the test itself is killed.
"""

import contextlib
import ctypes
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

LIME = (0, 255, 0)
SCREEN_SIZE = (1024, 768)
SCREEN_DEPTH = 24
COMMAND_TIMEOUT = 15.0
POLL_INTERVAL = 0.05
STOP_GRACE = 5.0
LOG_TAIL_LINES = 15

# The Debian package that brings each tool, for the message when one is missing.
TOOL_PACKAGES = {
    "Xvfb": "xvfb", "xdotool": "xdotool", "xclip": "xclip", "xwininfo": "x11-utils",
    "import": "imagemagick", "sox": "sox", "pulseaudio": "pulseaudio", "pactl": "pulseaudio-utils",
    "parec": "pulseaudio-utils", "desktop-file-validate": "desktop-file-utils",
    "appstreamcli": "appstream",
}

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


class Failure(Exception):
    """A check of the test failed; the message says what was expected and what was seen."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def require_tools(*names):
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        packages = sorted({TOOL_PACKAGES.get(name, name) for name in missing})
        raise Failure("missing tools %s: apt-get install %s" % (", ".join(missing), " ".join(packages)))


def wait_for(condition, timeout, what, interval=POLL_INTERVAL):
    """Polls until condition() gives a true value, and returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def _die_with_parent():
    # Runs in the child between fork and exec: a test killed by a time-out takes its
    # X server, game and sound server with it.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def log(message):
    print("[%7.2f] %s" % (time.monotonic() - _START, message), flush=True)


_START = time.monotonic()


class Image:
    """An RGB picture: width, height and 3 bytes a pixel, rows top to bottom."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def row(self, x, y, count):
        i = (y * self.width + x) * 3
        return self.data[i:i + 3 * count]

    def crop(self, left, top, width, height):
        rows = [self.row(left, top + y, width) for y in range(height)]
        return Image(width, height, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.row(0, y, self.width) for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def parse_ppm(blob):
    """A binary PPM (P6, maxval 255), as ImageMagick's import writes it."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b"#":
            pos = blob.index(b"\n", pos) + 1
            continue
        end = pos
        while not blob[end:end + 1].isspace():
            end += 1
        fields.append(blob[pos:end])
        pos = end
    pos += 1
    check(fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit binary PPM: %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    data = blob[pos:pos + width * height * 3]
    check(len(data) == width * height * 3, "short PPM data")
    return Image(width, height, data)


def read_bmp(path):
    """An uncompressed 24- or 32-bit Windows bitmap, as the game's picture files are."""
    with open(path, "rb") as f:
        blob = f.read()
    check(blob[:2] == b"BM", "%s is not a bitmap" % path)
    offset = struct.unpack_from("<I", blob, 10)[0]
    width, height = struct.unpack_from("<ii", blob, 18)
    bits, compression = struct.unpack_from("<HI", blob, 28)
    check(bits in (24, 32) and compression in (0, 3), "%s: %d bits, compression %d" % (path, bits, compression))
    step = bits // 8
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(abs(height)):
        source = abs(height) - 1 - y if height > 0 else y
        start = offset + source * stride
        line = blob[start:start + width * step]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::step]
        rgb[1::3] = line[1::step]
        rgb[2::3] = line[0::step]
        rows.append(bytes(rgb))
    return Image(width, abs(height), b"".join(rows))


class Desktop:
    """An Xvfb server on a free display, and the processes started on it."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.display = None
        self._processes = []
        self.runtime_dir = os.path.join(workdir, "run")
        self.home = os.path.join(workdir, "home")
        os.mkdir(self.runtime_dir, 0o700)
        os.mkdir(self.home)

    def __enter__(self):
        try:
            self._start_x()
        except BaseException:
            self.stop_all()
            raise
        return self

    def __exit__(self, exc_type, *exc):
        if exc_type is not None:
            with contextlib.suppress(Exception):
                shot = os.path.join(self.workdir, "failure.png")
                self.screenshot().save_png(shot)
                log("the screen at the failure: %s" % shot)
        self.stop_all()
        return False

    def base_env(self, with_display=True):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }
        # A sanitizer build's settings must reach the game, or its findings are lost.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        if with_display:
            env["DISPLAY"] = self.display
        return env

    def _start_x(self):
        read_end, write_end = os.pipe()
        width, height = SCREEN_SIZE
        # -displayfd lets the server pick a free display number: safe beside other servers.
        server = self.spawn(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx%d" % (width, height, SCREEN_DEPTH),
             "-nolisten", "tcp", "-noreset"],
            env=self.base_env(with_display=False), pass_fds=(write_end,),
            output=os.path.join(self.workdir, "xvfb.log"))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + COMMAND_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            check(left > 0 and server.poll() is None, "Xvfb did not start")
            if not select.select([read_end], [], [], left)[0]:
                continue
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        check(number.strip().isdigit(), "Xvfb gave no display number")
        self.display = ":" + number.strip().decode()
        log("Xvfb on display %s" % self.display)

    def spawn(self, argv, cwd=None, env=None, output=None, pass_fds=()):
        out = open(output or os.devnull, "ab")
        try:
            process = subprocess.Popen(argv, cwd=cwd, env=env if env is not None else self.base_env(),
                                       stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                       pass_fds=pass_fds, preexec_fn=_die_with_parent)
        finally:
            out.close()
        self._processes.append(process)
        return process

    def stop(self, process, sig=signal.SIGTERM):
        if process.poll() is None:
            process.send_signal(sig)
            try:
                process.wait(STOP_GRACE)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        return process.returncode

    def stop_all(self):
        for process in reversed(self._processes):
            with contextlib.suppress(Exception):
                self.stop(process)
        self._processes.clear()

    # --- talking to the X server through the standard tools ---

    def run(self, argv, timeout=COMMAND_TIMEOUT, ok_codes=(0,)):
        result = subprocess.run(argv, env=self.base_env(), capture_output=True, timeout=timeout)
        check(result.returncode in ok_codes, "%s failed (%d): %s" % (
            " ".join(argv), result.returncode, result.stderr.decode(errors="replace").strip()))
        return result

    def windows(self, title):
        """Ids of the mapped windows whose title is exactly title."""
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                          ok_codes=(0, 1))
        ids = [int(line) for line in result.stdout.split()]
        # xdotool's pattern match may ignore letter case: keep exact titles only.
        return [w for w in ids if self.window_title(w) == title]

    def window_title(self, window):
        result = self.run(["xdotool", "getwindowname", str(window)], ok_codes=(0, 1))
        return result.stdout.decode(errors="replace").rstrip("\n")

    def wait_window(self, title, timeout):
        found = wait_for(lambda: self.windows(title), timeout, "a window titled %r" % title)
        check(len(found) == 1, "%d windows titled %r" % (len(found), title))
        return found[0]

    def wait_no_window(self, title, timeout):
        wait_for(lambda: not self.windows(title), timeout, "the window %r to close" % title)

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        text = self.run(["xwininfo", "-id", str(window)]).stdout.decode()

        def field(name):
            return int(re.search(r"%s:\s+(-?\d+)" % re.escape(name), text).group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def screenshot(self, area=None):
        """The screen, or the part (left, top, width, height) of it, as the X server holds it."""
        argv = ["import", "-silent", "-window", "root", "-depth", "8"]
        if area:
            argv += ["-crop", "%dx%d+%d+%d" % (area[2], area[3], area[0], area[1]), "+repage"]
        image = parse_ppm(self.run(argv + ["ppm:-"]).stdout)
        if area:
            check((image.width, image.height) == (area[2], area[3]), "screenshot of %r came out %dx%d" % (
                area, image.width, image.height))
        return image

    def click(self, x, y, button=1):
        self.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)])

    def key(self, window, keys):
        self.run(["xdotool", "windowfocus", "--sync", str(window)])
        self.run(["xdotool", "key", "--clearmodifiers", keys])

    def type_text(self, window, text):
        self.run(["xdotool", "windowfocus", "--sync", str(window)])
        self.run(["xdotool", "type", "--clearmodifiers", "--delay", "20", text])

    def clipboard(self):
        """The text of the CLIPBOARD selection, or None while nobody offers one."""
        try:
            result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.base_env(),
                                    capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout if result.returncode == 0 else None


@contextlib.contextmanager
def workspace(prefix):
    """A fresh temporary folder, removed after a pass and kept for a look after a failure."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        yield folder
    except BaseException:
        for name in sorted(os.listdir(folder)):
            if name.endswith(".log"):
                with open(os.path.join(folder, name), errors="replace") as f:
                    tail = f.read().splitlines()[-LOG_TAIL_LINES:]
                log("%s ends:\n    %s" % (name, "\n    ".join(tail) or "(empty)"))
        log("work folder kept: %s" % folder)
        raise
    shutil.rmtree(folder, ignore_errors=True)


def prepare_artifacts(folder):
    """A clean folder for the screenshots a run leaves for people to look at."""
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.endswith(".png"):
            os.remove(os.path.join(folder, name))
    return folder


def copy_game(source, destination):
    """A copy of the built game folder, without any settings file left there by an earlier start."""
    check(os.path.isfile(os.path.join(source, "Flitta")), "no built game in %s" % source)
    shutil.copytree(source, destination)
    with contextlib.suppress(FileNotFoundError):
        os.remove(os.path.join(destination, "Flitta.ini"))
    return destination


def main(body):
    """Runs body(), reports a failure as one line and exit status 1."""
    try:
        body()
    except Failure as failure:
        log("FAILED: %s" % failure)
        raise SystemExit(1)
    log("passed")
