#!/usr/bin/env python3
"""Whole commands on the national sample, as a user runs them: each process
timed from its start to its end, the best of several runs interleaved with its
floor and with the numpy script that does the same (bench/numpy/, when numpy
is installed).

    e2e.py [ROOT]     ROOT: a national drive root (made by
                      tools/make_national_sample.py when it has no DISTANZE.DAT;
                      build/national-sample when not given)

The floor of a command is a plain C program (bench/e2e/floor.c) that reads the
same input files as cat does and writes as many bytes as the command's output,
made durable; cat of the inputs and the C program's bare start are printed
beside it. The first load of DISTANZE in the window is timed inside the
program's own main window, offscreen, from the choice of the file to its
spreadsheet painted. E2E_ROUNDS sets the runs of each command (5).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(TOP, "build")
CLI = os.path.join(BUILD, "corvana-cli")
TABLE = os.path.join(BUILD, "corvana_bench_table")
NUMPY = os.path.join(TOP, "bench", "numpy")
ROUNDS = int(os.environ.get("E2E_ROUNDS", "5"))
WINDOW_LIMIT = 0.150


@dataclass
class Row:
    what: str
    cli: list            # corvana-cli's arguments, or None for the window
    inputs: list         # files of R/KAB the command reads
    output: str          # the file it writes, or None
    numpy: list          # the numpy script and its arguments, or None
    limit: float         # times the floor (the window: seconds)
    rounds: int = ROUNDS
    numpy_rounds: int = ROUNDS
    times: dict = field(default_factory=dict)


def run(argv, env=None):
    """Seconds of one whole process, its output thrown away."""
    start = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(argv)}: {done.stderr.decode(errors='replace').strip()}")
    return seconds


def window_load(root):
    env = dict(os.environ, CORVANA_ROOT=root, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([TABLE, "first-load", "DISTANZE"], capture_output=True, env=env, text=True)
    if done.returncode != 0:
        sys.exit("first-load: " + done.stderr.strip())
    return float(done.stdout.strip()) / 1e3


def numpy_python():
    """A Python that imports numpy (Debian's python3-numpy is /usr/bin/python3's)."""
    for python in ("/usr/bin/python3", sys.executable):
        if os.path.exists(python) and subprocess.run([python, "-c", "import numpy"],
                                                     capture_output=True).returncode == 0:
            return python
    return None


def national_root(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(BUILD, "national-sample"))
    if not os.path.exists(os.path.join(root, "KAB", "DISTANZE.DAT")):
        subprocess.run([sys.executable, os.path.join(TOP, "tools", "make_national_sample.py"), root],
                       check=True, stdout=subprocess.DEVNULL)
    return root


def rows(root, out):
    csv = lambda name: os.path.join(out, name)
    kab = lambda name: os.path.join(root, "KAB", name)
    return [
        Row("calcola 397 DISTANZE --salva", ["calcola", "397", "DISTANZE", "--salva", "E2E397"],
            ["DISTANZE.DAT"], kab("E2E397.DAT"), ["column_totals.py", root, "DISTANZE", "E2ENP397"], 3),
        Row("calcola 333 DISTANZE POP2011 --csv", ["calcola", "333", "DISTANZE", "POP2011", "--csv", csv("a.csv")],
            ["DISTANZE.DAT", "POP2011.DAT"], csv("a.csv"),
            ["accessibility.py", root, "DISTANZE", "POP2011", csv("np_a.csv")], 3),
        Row("converti DISTANZE --zonizzazione PROVINCE --somma",
            ["converti", "DISTANZE", "--zonizzazione", "PROVINCE", "--somma", "--salva", "E2EPRV"],
            ["DISTANZE.DAT", "PROVINCE.KAB"], kab("E2EPRV.PRV"),
            ["zone_sums.py", root, "DISTANZE", "PROVINCE", "E2ENPPRV"], 3),
        Row("esporta POP2011 --csv", ["esporta", "POP2011", "--csv", csv("p.csv")], ["POP2011.DAT"], csv("p.csv"),
            ["long_form.py", root, "POP2011", csv("np_p.csv")], 3),
        Row("esporta DISTANZE --csv", ["esporta", "DISTANZE", "--csv", csv("d.csv")], ["DISTANZE.DAT"], csv("d.csv"),
            ["long_form.py", root, "DISTANZE", csv("np_d.csv")], 2, rounds=min(ROUNDS, 3), numpy_rounds=1),
        Row("first load of DISTANZE in the window", None, ["DISTANZE.DAT"], None, None, WINDOW_LIMIT),
    ]


def measure(row, root, out, floor, python, numpy):
    """One round of the row, each kind of run once, interleaved."""
    kab = os.path.join(root, "KAB")
    inputs = [os.path.join(kab, name) for name in ["COM.DSC"] + row.inputs]
    timings = {}
    if row.cli is None:
        timings["corvana"] = window_load(root)
    else:
        timings["corvana"] = run([CLI, "--radice", root] + row.cli + ["--sovrascrivi"])
    written = os.path.getsize(row.output) if row.output else 0
    write = ["-w", str(written), os.path.join(out, "floor.out")] if row.output else []
    timings["floor"] = run([floor] + write + inputs)
    timings["cat"] = run(["sh", "-c", 'exec cat "$@" > /dev/null', "cat"] + inputs)
    timings["start"] = run([floor])
    if python and row.numpy and numpy:
        timings["numpy"] = run([python, os.path.join(NUMPY, row.numpy[0])] + row.numpy[1:])
    for kind, seconds in timings.items():
        row.times[kind] = min(row.times.get(kind, seconds), seconds)


def milliseconds(seconds):
    return "—" if seconds is None else f"{seconds * 1e3:9.1f}"


def report(table, python):
    print(f"{'command':<52}{'corvana':>9}{'floor':>9}{'cat':>9}{'C start':>9}{'× floor':>10}"
          f"{'numpy':>10}{'× numpy':>9}")
    unmet = 0
    for row in table:
        t = row.times
        if row.cli is None:
            ratio, ok = f"{'< 150 ms':>10}", t["corvana"] < row.limit
        else:
            ratio, ok = f"{t['corvana'] / t['floor']:6.2f} ≤{row.limit:g}", t["corvana"] <= row.limit * t["floor"]
        numpy = t.get("numpy")
        versus = "" if numpy is None else f"{t['corvana'] / numpy:9.2f}"
        ok = ok and (numpy is None or t["corvana"] <= 0.5 * numpy)
        unmet += not ok
        print(f"{row.what:<52}{milliseconds(t['corvana'])}{milliseconds(t['floor'])}{milliseconds(t['cat'])}"
              f"{milliseconds(t['start'])}{ratio:>10}{milliseconds(numpy):>10}{versus:>9}{'' if ok else '  *'}")
    print(f"\nTimes in ms, the best of {ROUNDS} runs (the long-form CSV: {min(ROUNDS, 3)}, its numpy script 1)."
          " Targets: within the given times the floor, and at most half the numpy script's time"
          + ("" if python else " (numpy not installed: not compared)") + f"; * marks {unmet} unmet.")


def main(argv):
    for program in (CLI, TABLE):
        if not os.path.exists(program):
            sys.exit(f"{program} is missing: build first")
    root = national_root(argv)
    out = tempfile.mkdtemp(prefix="e2e-", dir=root)
    floor = os.path.join(out, "floor")
    subprocess.run(["cc", "-O2", "-o", floor, os.path.join(TOP, "bench", "e2e", "floor.c")], check=True)
    python = numpy_python()
    table = rows(root, out)
    try:
        for row in table:
            measure(row, root, out, floor, python, row.numpy_rounds > 1)  # warms the caches up
            row.times.clear()
            for round_ in range(row.rounds):
                measure(row, root, out, floor, python, round_ < row.numpy_rounds)
        report(table, python)
    finally:
        shutil.rmtree(out, ignore_errors=True)
        for name in ("E2E397.DAT", "E2ENP397.DAT", "E2EPRV.PRV", "E2ENPPRV.PRV"):
            path = os.path.join(root, "KAB", name)
            if os.path.exists(path):
                os.remove(path)


if __name__ == "__main__":
    main(sys.argv)
