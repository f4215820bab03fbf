#!/usr/bin/env python3
"""Kills the game with SIGKILL while it saves, many times, and checks the archive each time.

Each round starts the game headless with the built-in player on one data folder (the progress
of every round carries into the next), waits a random while, waits for the next save to be
handed to the writer, lets a random sliver of a few milliseconds pass (so the kill lands
before, during or after the write) and kills the process. The game traces its saves
(DOUBLEDROP_TRACE_SAVES=1): "save #N queued <path> fnv1a64=<digest>" before a save is handed
over and "save #N written <path>" once it is on disk. After each kill the archive must:

- exist (once any save was written), end in a line break and parse as one JSON object with
  every key of the archive in order, each mode's record complete;
- be exactly the text of the last save reported written or of a later one, never older (with
  no save written in the round: the archive from before the round, or a save of the round);

and a fresh start must read it without any complaint, keep its progress (the summary's gold
and the mode's best score are the archive's), clear the temporary file a kill may have left,
and reset nothing (no dated copy appears).

    tests/kill/kill_saves.py --exe build/app/doubledrop --kills 1000
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

ARCHIVE = "persistentInfo.json"
KEYS = ["FileVersion", "ResurgenceTime", "IsShake", "Gold", "BallInfo", "CubeInfo",
        "CubeSZInfo", "ClassicInfo", "SmokeBallCount", "HeavyBallCount", "SelectBallID",
        "SelectSkinID", "BallIDList", "SkinIDList"]
MODEL_KEYS = ["Exp", "Grade", "BestLevel", "Level", "Score", "BestScore", "CubeDataList"]
MODES = {"ball": "BallInfo", "cube": "CubeInfo", "cubesz": "CubeSZInfo", "classic": "ClassicInfo"}
COMPLAINTS = ["读档错误", "存档版本不一样", "存档为空", "存档失败", "旧存档"]


def fnv1a64(data):
    h = 14695981039346656037
    for b in data:
        h ^= b
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def check_archive(data):
    """Why the bytes are not a complete archive, or None."""
    if not data.endswith(b"\n"):
        return "no line break at the end"
    try:
        doc = json.loads(data.decode("ascii"), object_pairs_hook=list)
    except (UnicodeDecodeError, ValueError) as e:
        return "does not parse: %s" % e
    if not isinstance(doc, list) or [k for k, _ in doc] != KEYS:
        return "keys are not the archive's"
    values = dict(doc)
    if abs(values["FileVersion"] - 2.2) > 1e-6:
        return "version %r" % values["FileVersion"]
    for key in MODES.values():
        model = values[key]
        if not isinstance(model, list) or [k for k, _ in model] != MODEL_KEYS:
            return "%s is not a complete record" % key
    return None


class Trace:
    """The save trace of one run, read from its stderr as it comes."""

    def __init__(self, stream, archive):
        self.queued = {}  # serial -> digest
        self.written = set()
        self.lines = []
        self.new_save = threading.Event()
        self._archive = archive
        self._thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._thread.start()

    def _read(self, stream):
        for raw in stream:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            self.lines.append(line)
            # INFO: Files: save #N queued|written PATH [fnv1a64=D]. The kill may cut the last
            # line short; a save is handed over only after its whole line is out.
            parts = line.split()
            if len(parts) < 6 or parts[1:3] != ["Files:", "save"] or parts[5] != self._archive:
                continue
            try:
                serial = int(parts[3].lstrip("#"))
                if parts[4] == "queued":
                    digest = parts[6].split("=", 1)[1]
                    if len(digest) == 16:
                        self.queued[serial] = digest
                        self.new_save.set()
                elif parts[4] == "written":
                    self.written.add(serial)
            except (IndexError, ValueError):
                pass

    def join(self):
        self._thread.join(timeout=10)


def digest_of(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None, None
    return data, fnv1a64(data)


def one_round(args, data_dir, round_no, rng, stats):
    archive = os.path.join(data_dir, ARCHIVE)
    _, before = digest_of(archive)
    mode = args.modes[round_no % len(args.modes)]
    env = dict(os.environ, DOUBLEDROP_TRACE_SAVES="1")
    cmd = [args.exe, "--headless", "--mode", mode, "--autoplay", "--frames", "100000000",
           "--seed", str(args.seed + round_no), "--data-dir", data_dir]
    game = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    try:
        trace = Trace(game.stderr, archive)
        time.sleep(rng.uniform(args.min_wait, args.max_wait))
        trace.new_save.clear()
        if trace.new_save.wait(timeout=5.0):
            time.sleep(rng.uniform(0.0, args.sliver))
    finally:
        # Also when interrupted: no game left writing into a folder about to be removed.
        game.send_signal(signal.SIGKILL)
        game.wait()
    trace.join()
    if game.returncode != -signal.SIGKILL:
        return "the game ended by itself (%s) before the kill" % game.returncode

    last = max(trace.written) if trace.written else None
    if any(s > (last or 0) for s in trace.queued):
        stats["pending"] += 1
    data, now = digest_of(archive)
    if data is None:
        return None if last is None and before is None else "the archive is gone"
    problem = check_archive(data)
    if problem:
        stats["corrupt"] += 1
        return "corrupt archive: " + problem
    allowed = {d for s, d in trace.queued.items() if last is None or s >= last}
    if last is None and before is not None:
        allowed.add(before)
    if now not in allowed:
        stats["lost"] += 1
        return "the archive is older than save #%s, the last one written" % last

    # The next start keeps the progress.
    values = dict(json.loads(data))
    check = subprocess.run([args.exe, "--headless", "--mode", mode, "--frames", "1", "--summary",
                            "--data-dir", data_dir], capture_output=True, timeout=60)
    err = check.stderr.decode("utf-8", "replace")
    if check.returncode != 0:
        return "the next start failed (%d): %s" % (check.returncode, err)
    for complaint in COMPLAINTS:
        if complaint in err:
            stats["lost"] += 1
            return "the next start complained: " + err
    summary = json.loads(check.stdout.decode().strip().splitlines()[-1])
    model = values[MODES[mode]]
    if summary["gold"] != values["Gold"] or summary["bestScore"] != model["BestScore"]:
        stats["lost"] += 1
        return "the next start lost progress: %s against gold %d, best %d" % (
            summary, values["Gold"], model["BestScore"])
    leftovers = [n for n in os.listdir(data_dir) if ".tmp" in n or n.endswith(".bak")]
    if leftovers:
        return "left in the data folder after the next start: %s" % leftovers
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--modes", default="cube,ball,cubesz,classic")
    parser.add_argument("--min-wait", type=float, default=0.15, help="seconds before a kill")
    parser.add_argument("--max-wait", type=float, default=0.8)
    parser.add_argument("--sliver", type=float, default=0.003,
                        help="most seconds between a save's hand-over and the kill")
    parser.add_argument("--data-dir",
                        help="kept afterwards (default: a fresh folder, removed at the end)")
    args = parser.parse_args()
    args.modes = args.modes.split(",")
    rng = random.Random(args.seed)

    # Beside the build's executable: an ordinary disk, where a flush really goes to the device.
    data_dir = args.data_dir or tempfile.mkdtemp(
        prefix="doubledrop-kill-", dir=os.path.dirname(os.path.abspath(args.exe)))
    os.makedirs(data_dir, exist_ok=True)
    try:
        return kill_rounds(args, data_dir, rng)
    finally:
        # Also when a round raised (a start that hung, a summary that was no JSON).
        if not args.data_dir:
            shutil.rmtree(data_dir, ignore_errors=True)


def kill_rounds(args, data_dir, rng):
    stats = {"corrupt": 0, "lost": 0, "pending": 0}
    failures = []
    start = time.monotonic()
    for i in range(args.kills):
        problem = one_round(args, data_dir, i, rng, stats)
        if problem:
            failures.append("kill %d: %s" % (i + 1, problem))
            print(failures[-1], file=sys.stderr)
        if (i + 1) % 100 == 0:
            print("%d kills, %d failures, %.0f s" % (i + 1, len(failures),
                                                    time.monotonic() - start), flush=True)
    elapsed = time.monotonic() - start
    print("%d kills in %.0f s: %d corrupt, %d lost or older archives, %d other failures; "
          "%d kills with a save handed over and not yet reported written" % (
              args.kills, elapsed, stats["corrupt"], stats["lost"],
              len(failures) - stats["corrupt"] - stats["lost"], stats["pending"]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
