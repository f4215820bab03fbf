#!/usr/bin/env python3
"""Figures from the files that `doubledrop --frame-times FILE` writes.

    tools/frame_times.py [--from N] ft1.txt ft2.txt ...

One line a file: the frames, the frames a second (frames after the first over the time from the
first present to the last), the 50th and 99th percentile and the maximum of the work time, the
99th percentile of the presented interval, and the start (the first frame's end since the
program started). With several files, a last line gives each figure's median over the files and
its spread (lowest to highest). The start alone is measured with a run of one frame:

    for i in 1 2 3 4 5; do doubledrop --frames 1 --frame-times start$i.txt; done
    tools/frame_times.py start*.txt

With --from N, the figures leave out the frames before frame
N (a run with --mode loads the mode in its second frame); the start is the first frame's all
the same.
"""

import math
import statistics
import sys


def read(path):
    """The frames of one file: (end_ms, work_ms, interval_ms or None) in order."""
    frames = []
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            if len(fields) != 4:
                raise ValueError(f"{path}:{number}: expected 4 fields, found {len(fields)}")
            interval = None if fields[3] == "-" else float(fields[3])
            frames.append((float(fields[1]), float(fields[2]), interval))
    if not frames:
        raise ValueError(f"{path}: no frames")
    return frames


def percentile(values, p):
    """The nearest-rank percentile: the smallest value with at least p % of them at or below."""
    ordered = sorted(values)
    rank = max(1, math.ceil(p / 100.0 * len(ordered)))
    return ordered[rank - 1]


def figures(frames, first):
    start = frames[0][0]
    frames = frames[first:]
    if not frames:
        raise ValueError(f"no frames from frame {first}")
    ends = [f[0] for f in frames]
    work = [f[1] for f in frames]
    intervals = [f[2] for f in frames if f[2] is not None]
    span = ends[-1] - ends[0]
    return {
        "frames": len(frames),
        "fps": (len(frames) - 1) / span * 1000.0 if span > 0 else float("nan"),
        "work_p50": percentile(work, 50),
        "work_p99": percentile(work, 99),
        "work_max": max(work),
        "interval_p99": percentile(intervals, 99) if intervals else float("nan"),
        "start": start,
    }


COLUMNS = ["frames", "fps", "work_p50", "work_p99", "work_max", "interval_p99", "start"]


def line(name, values):
    cells = [f"{values[c]:.0f}" if c == "frames" else f"{values[c]:.2f}" for c in COLUMNS]
    return name + "  " + "  ".join(f"{c}={v}" for c, v in zip(COLUMNS, cells))


def main(args):
    first = 0
    if len(args) >= 2 and args[0] == "--from":
        if not args[1].isdigit():
            print("frame_times: --from needs a frame number", file=sys.stderr)
            return 2
        first = int(args[1])
        args = args[2:]
    paths = args
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = []
    for path in paths:
        try:
            runs.append(figures(read(path), first))
        except (OSError, ValueError) as error:
            print(f"frame_times: {error}", file=sys.stderr)
            return 1
        print(line(path, runs[-1]))
    if len(runs) > 1:
        cells = []
        for c in COLUMNS:
            values = [r[c] for r in runs]
            cells.append(
                f"{c}={statistics.median(values):.2f} ({min(values):.2f}..{max(values):.2f})")
        print(f"median of {len(runs)} runs  " + "  ".join(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
