#!/usr/bin/env bash
# Builds the release build and prints the benchmark table: every indicator
# routine at 2000 x 10 and at 7,904 x 1, the conversion to macrozones, the
# filtering, the operand files and the views, each beside its target as a
# ratio to the probes measured in the same run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh" >/dev/null
QT_QPA_PLATFORM=offscreen "$top/build/corvana_bench_table" "$@"
