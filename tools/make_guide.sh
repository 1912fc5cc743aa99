#!/usr/bin/env bash
# Writes docs/indicatori.md, the guide to the indicators, from their
# descriptors: run it after changing an indicator's texts or the menu. It
# brings corvana-cli up to date in build/ (or $CORVANA_BUILD) first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CORVANA_BUILD:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target corvana-cli -j"$(nproc)" >/dev/null
"$build/corvana-cli" aiuto indicatori --markdown > docs/indicatori.md.new
mv docs/indicatori.md.new docs/indicatori.md
echo "docs/indicatori.md"
