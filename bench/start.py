#!/usr/bin/env python3
"""The start of corvana-cli beside a bare Qt application's (bench/run.sh start).

Each command is run as a whole process, the best of many runs interleaved
with the others, on the sample region; beside each, the libraries it loads
(ldd) and the share of its start spent in the dynamic loader (LD_DEBUG).
Target: aiuto and comandi within 2 x the bare Qt application.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.join(top, "build")
runs = int(sys.argv[1]) if len(sys.argv) > 1 else 40


def run(argv, env):
    start = time.perf_counter()
    subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def libraries(program):
    out = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    return sum(1 for line in out.splitlines() if line.strip())


def loader_share(argv, env, seconds):
    err = subprocess.run(argv, env=dict(env, LD_DEBUG="statistics"), capture_output=True, text=True).stderr
    cycles = re.search(r"total startup time in dynamic loader: ([\d,]+) cycles", err)
    if not cycles:
        return "-"
    # The loader's cycles at the clock of /proc/cpuinfo, against the whole start.
    mhz = re.search(r"cpu MHz\s*:\s*([\d.]+)", open("/proc/cpuinfo").read())
    if not mhz:
        return "-"
    loader = int(cycles.group(1).replace(",", "")) / (float(mhz.group(1)) * 1e6)
    return f"{100 * loader / seconds:.0f} %"


def main():
    root = tempfile.mkdtemp(prefix="corvana-start-")
    try:
        shutil.copytree(os.path.join(top, "data", "sample", "KAB"), os.path.join(root, "KAB"))
        env = dict(os.environ, CORVANA_ROOT=root)
        cli = os.path.join(build, "corvana-cli")
        bare = os.path.join(build, "corvana_bare_qt")
        commands = [("bare Qt application", [bare]), ("corvana-cli aiuto", [cli, "aiuto"]),
                    ("corvana-cli comandi", [cli, "comandi"])]
        best = {name: float("inf") for name, _ in commands}
        for _ in range(runs):
            for name, argv in commands:
                best[name] = min(best[name], run(argv, env))
        print(f"{'start':<24}{'ms':>8}{'x Qt':>7}{'target':>8}{'libraries':>11}{'loader':>8}")
        floor = best["bare Qt application"]
        for name, argv in commands:
            ratio = best[name] / floor
            target = "" if argv[0] == bare else ("<= 2" if ratio <= 2 else "<= 2 *")
            print(f"{name:<24}{1000 * best[name]:>8.1f}{ratio:>7.2f}{target:>8}{libraries(argv[0]):>11}"
                  f"{loader_share(argv, env, best[name]):>8}")
    finally:
        shutil.rmtree(root, ignore_errors=True)


main()
