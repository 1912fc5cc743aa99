#!/usr/bin/env bash
# Builds the release build and prints the benchmark table: every indicator
# routine at 2000 x 10 and at 7,904 x 1, the conversion to macrozones, the
# filtering, the operand files and the views, each beside its target as a
# ratio to the probes measured in the same run.
#
#   bench/run.sh [PART...]   the parts of the table (routines, national, zoning, files, commuting, views)
#   bench/run.sh e2e [ROOT]  whole commands on the national sample beside their
#                            floors and the numpy scripts of bench/numpy (bench/e2e.py)
#   bench/run.sh start [RUNS]  corvana-cli's start beside a bare Qt application's (bench/start.py)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh" >/dev/null
if [ "${1:-}" = start ]; then
  shift
  exec python3 "$top/bench/start.py" "$@"
fi
if [ "${1:-}" = e2e ]; then
  shift
  # numpy for the scripts the commands are compared with; without it they are left out.
  if ! dpkg-query -W -f='${Status}' python3-numpy 2>/dev/null | grep -q "install ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then
      { DEBIAN_FRONTEND=noninteractive apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q python3-numpy; } >/dev/null || true
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      { sudo DEBIAN_FRONTEND=noninteractive apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q python3-numpy; } >/dev/null || true
    else
      echo "numpy manca (sudo apt-get install -y python3-numpy): i confronti con numpy sono omessi."
    fi
  fi
  exec python3 "$top/bench/e2e.py" "$@"
fi
QT_QPA_PLATFORM=offscreen "$top/build/corvana_bench_table" "$@"
