#!/usr/bin/python3
"""Times two commands as whole processes, in turn (A B A B ...), and prints the medians of
wall time and CPU time (user + system, children included) of each and the median of the
ratios A/B taken pair by pair, so a drift of the machine's speed hits both sides alike.

    timepair.py [-n RUNS] [--warmup N] [--label TEXT] -- 'COMMAND A' 'COMMAND B'

Each command is run by /bin/sh -c with its output thrown away. One line is printed:
    TEXT  A wall / cpu  B wall / cpu  ratio wall / cpu
in milliseconds.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import time


def run(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(os.devnull, "wb") as null:
        code = subprocess.call(["/bin/sh", "-c", command], stdout=null, stderr=null)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if code != 0:
        sys.exit("command failed (%d): %s" % (code, command))
    return wall * 1000.0, cpu * 1000.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-n", type=int, default=7)
    ap.add_argument("--warmup", type=int, default=1)
    ap.add_argument("--label", default="")
    ap.add_argument("commands", nargs=2)
    args = ap.parse_args()
    a_cmd, b_cmd = args.commands
    for _ in range(args.warmup):
        run(a_cmd)
        run(b_cmd)
    a, b = [], []
    for _ in range(args.n):
        a.append(run(a_cmd))
        b.append(run(b_cmd))
    med = lambda xs: statistics.median(xs)
    aw, ac = med([x[0] for x in a]), med([x[1] for x in a])
    bw, bc = med([x[0] for x in b]), med([x[1] for x in b])
    rw = med([x[0] / y[0] for x, y in zip(a, b)])
    rc = med([x[1] / max(y[1], 1e-6) for x, y in zip(a, b)])
    print("%s\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%.2f" % (args.label, aw, ac, bw, bc, rw, rc))


if __name__ == "__main__":
    main()
