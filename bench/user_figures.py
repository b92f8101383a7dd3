#!/usr/bin/env python3
"""The figures a user waits on, taken from the client itself on the packed sample game:

- start to first frame: the process started until it ran one frame and exited;
- unpaced frame time: `--fps` far above what the host reaches, painting on, at the default
  1280 x 720, over the sample game's tour (a long run less a one-frame run, per extra frame);
- peak resident memory of the long run.

Each figure is the median of several runs taken one after the other (never the best one), with
the machine's load average stated, since other work on the machine moves every timing. There is
no aim: the figures are printed beside the ones kept from the previous landed run, if a file of
them is given and exists (`make bench` compares against bench/user_figures.json and writes this
run's figures into its results folder; copying them over that file when a change lands keeps
the comparison going).

usage: user_figures.py --build BUILD [--runs N] [--frames N] [--previous FILE] [--save FILE]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def RunClient(client, game, persistent, frames):
    """Runs the client once; returns (wall seconds, peak resident KiB, output)."""
    args = [client, "--streaming", game, "--persistent", persistent, "--frames", str(frames), "--fps", "100000"]
    out = tempfile.TemporaryFile()
    start = time.monotonic()
    child = subprocess.Popen(args, stdout=out, stderr=subprocess.STDOUT, cwd=persistent)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    out.seek(0)
    text = out.read().decode("utf-8", "replace")
    if child.returncode != 0:
        sys.exit(f"user_figures: the client failed ({' '.join(args)}, status {child.returncode}):\n{text[-2000:]}")
    return wall, usage.ru_maxrss, text  # ru_maxrss is in KiB on Linux


def Load():
    return "load average %.2f %.2f %.2f on %d cores" % (*os.getloadavg(), os.cpu_count() or 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build holding bin/client and bin/bundle-packer")
    parser.add_argument("--runs", type=int, default=3)
    # At the host's unpaced speed this covers the sample tour, which restarts itself after four
    # seconds of real time.
    parser.add_argument("--frames", type=int, default=150)
    parser.add_argument("--previous", help="figures of the previous landed run, compared against if present")
    parser.add_argument("--save", help="where to write this run's figures")
    options = parser.parse_args()

    # Absolute: the client runs in its persistent folder, where a relative path means nothing.
    build = os.path.abspath(options.build)
    client = os.path.join(build, "bin", "client")
    packer = os.path.join(build, "bin", "bundle-packer")
    for path in (client, packer):
        if not os.access(path, os.X_OK):
            sys.exit(f"user_figures: {path} is missing; build it first")

    with tempfile.TemporaryDirectory(prefix="user-figures-") as work:
        game = os.path.join(work, "StreamingAssets")
        subprocess.run([packer, os.path.join(ROOT, "samples", "game"), game], check=True, stdout=subprocess.DEVNULL)
        load_before = Load()
        first, long_runs, peaks = [], [], []
        for i in range(options.runs):
            # Each run starts from empty persistent data, as a first start does; the one-frame
            # and the long runs alternate so that a change in load falls on both.
            for frames, into in ((1, first), (options.frames + 1, long_runs)):
                persistent = os.path.join(work, f"persistent-{i}-{frames}")
                os.mkdir(persistent)
                wall, peak, _ = RunClient(client, game, persistent, frames)
                into.append(wall)
                if frames > 1:
                    peaks.append(peak)
        load_after = Load()

    frame_times = [(l - f) / options.frames for f, l in zip(first, long_runs)]
    figures = {
        "first_frame_ms": statistics.median(first) * 1e3,
        "frame_ms": statistics.median(frame_times) * 1e3,
        "peak_rss_mib": statistics.median(peaks) / 1024,
    }
    labels = {
        "first_frame_ms": ("start to first frame (exit included)", "ms"),
        "frame_ms": (f"unpaced frame time, 1280x720 painted, {options.frames} frames", "ms"),
        "peak_rss_mib": ("peak resident memory", "MiB"),
    }
    previous = {}
    if options.previous and os.path.exists(options.previous):
        with open(options.previous) as f:
            previous = json.load(f).get("figures", {})

    print()
    print(f"client on the sample game, median of {options.runs} runs ({load_before} before, {load_after} after)")
    width = max(len(label) for label, _ in labels.values())
    print(f"{'figure':<{width}}  {'value':>10}  {'previous':>10}  {'ratio':>6}")
    print("-" * (width + 34))
    for key, (label, unit) in labels.items():
        value = figures[key]
        before = previous.get(key)
        kept = f"{before:10.1f}" if before else "         -"
        ratio = f"{value / before:6.2f}" if before else "     -"
        print(f"{label:<{width}}  {value:7.1f} {unit:<3}  {kept}  {ratio}")
    if not previous:
        print("(no figures of a previous landed run kept" + (f" in {options.previous})" if options.previous else ")"))

    if options.save:
        with open(options.save, "w") as f:
            json.dump({"figures": figures, "runs": options.runs, "frames": options.frames, "load": load_before}, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
