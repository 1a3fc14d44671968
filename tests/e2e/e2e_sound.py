# SPDX-License-Identifier: GPL-3.0-or-later
"""The opening cue, heard for real: the game plays through a private PulseAudio server
whose null sink is recorded from its monitor, once with PlayOpeningSound=1 (a clear
sound) and once with PlayOpeningSound=0 (silence)."""

import argparse
import array
import os
import re
import signal
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (Desktop, check, copy_game, log, main, require_tools, wait_for,  # noqa: E402
                     workspace)

MAIN_TITLE = "Flitta v1.4.2"
FIRST_START_TITLE = "Info Box"
SINK = "null_out"
START_TIMEOUT = 20.0
# After the window is up, the recording goes on this long: the cue would be heard by then.
LISTEN_SECONDS = 3.0
HEARD = 0.05
SILENT = 0.001
WAV_HEADER = 44
RECORDING_STARTED = WAV_HEADER + 4096


def settings_text(play_opening):
    keys = [("Version", "1.4.2"), ("PlayOpeningSound", "1" if play_opening else "0"),
            ("PlaySoundAfter15", "1"), ("CostBenefitOption", "1"), ("DisplaySummaryInfo", "1"),
            ("PlayRandomSounds", "1"), ("DataOptionsDisabled", "0")]
    return "[Main]\r\n" + "".join("%s=%s\r\n" % key for key in keys)


def start_sound_server(desk):
    """A PulseAudio server of our own with a null sink; clients find it through XDG_RUNTIME_DIR."""
    env = desk.base_env(with_display=False)
    server = desk.spawn(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                         "--load=module-native-protocol-unix",
                         "--load=module-null-sink sink_name=%s" % SINK, "--load=module-always-sink"],
                        env=env, output=os.path.join(desk.workdir, "pulseaudio.log"))

    def ready():
        check(server.poll() is None, "pulseaudio ended at start: see pulseaudio.log")
        return subprocess.run(["pactl", "info"], env=env, capture_output=True, timeout=10).returncode == 0

    wait_for(ready, START_TIMEOUT, "the PulseAudio server")
    subprocess.run(["pactl", "set-default-sink", SINK], env=env, check=True, capture_output=True, timeout=10)
    pid_file = os.path.join(desk.runtime_dir, "pulse", "pid")
    with open(pid_file) as f:
        check(int(f.read().split()[0]) == server.pid, "the PulseAudio pid file names another process")
    log("PulseAudio server %d with sink %s" % (server.pid, SINK))
    return server


def loudness(wav):
    """sox's largest absolute sample of a recording, from 0 to 1, and its length in seconds."""
    result = subprocess.run(["sox", wav, "-n", "stat"], capture_output=True, text=True, timeout=30)
    check(result.returncode == 0, "sox could not read %s: %s" % (wav, result.stderr))

    def value(name):
        return float(re.search(r"^%s:\s+(\S+)" % re.escape(name), result.stderr, re.M).group(1))

    peak = max(abs(value("Maximum amplitude")), abs(value("Minimum amplitude")))
    return peak, value("Length (seconds)")


def recorded_peak(wav):
    """The largest absolute sample recorded so far (16-bit PCM, as parec writes it), 0 to 1."""
    with open(wav, "rb") as f:
        blob = f.read()
    fmt = blob.find(b"fmt ")
    data = blob.find(b"data")
    if fmt < 0 or data < 0:
        return 0.0
    check(struct.unpack_from("<HHIIHH", blob, fmt + 8)[5] == 16, "the recording is not 16-bit")
    body = blob[data + 8:]
    samples = array.array("h")
    samples.frombytes(body[:len(body) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return max(map(abs, samples), default=0) / 32768


def record_start(desk, game_source, play_opening):
    """Starts the game with the opening cue on or off and returns the recording's peak."""
    name = "opening-%s" % ("on" if play_opening else "off")
    game_dir = copy_game(game_source, os.path.join(desk.workdir, name))
    with open(os.path.join(game_dir, "Flitta.ini"), "w", newline="") as f:
        f.write(settings_text(play_opening))
    wav = os.path.join(desk.workdir, name + ".wav")
    recorder = desk.spawn(["parec", "--latency-msec=20", "-d", SINK + ".monitor", "--file-format=wav", wav],
                          env=desk.base_env(with_display=False), output=os.path.join(desk.workdir, "parec.log"))
    wait_for(lambda: os.path.exists(wav) and os.path.getsize(wav) > RECORDING_STARTED, START_TIMEOUT,
             "the recorder to run")
    game = desk.spawn([os.path.join(game_dir, "Flitta")], cwd=game_dir,
                      env=dict(desk.base_env(), QT_QPA_PLATFORM="xcb"),
                      output=os.path.join(desk.workdir, name + ".log"))
    desk.wait_window(MAIN_TITLE, START_TIMEOUT)
    check(not desk.windows(FIRST_START_TITLE), "a first-start notice although Flitta.ini was there")
    if play_opening:
        wait_for(lambda: recorded_peak(wav) > HEARD, START_TIMEOUT, "the opening cue in the recording", 0.2)
    else:
        # Silence can only be shown by listening for a while.
        time.sleep(LISTEN_SECONDS)
    desk.stop(recorder, signal.SIGINT)
    desk.stop(game)
    peak, length = loudness(wav)
    check(play_opening or length >= LISTEN_SECONDS, "only %.2f s recorded" % length)
    log("PlayOpeningSound=%d: %.2f s recorded, peak amplitude %.4f" % (play_opening, length, peak))
    return peak


def sound(args):
    require_tools("Xvfb", "xdotool", "pulseaudio", "pactl", "parec", "sox")
    with workspace("flitta-e2e-sound-") as workdir, Desktop(workdir) as desk:
        server = start_sound_server(desk)
        heard = record_start(desk, args.game_dir, play_opening=True)
        silent = record_start(desk, args.game_dir, play_opening=False)
        desk.stop(server)
        check(server.poll() is not None, "PulseAudio did not stop")
        check(heard > HEARD, "no opening cue heard with PlayOpeningSound=1: peak %.4f" % heard)
        check(silent < SILENT, "sound heard with PlayOpeningSound=0: peak %.4f" % silent)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game-dir", required=True)
    main(lambda: sound(parser.parse_args()))
