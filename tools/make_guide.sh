#!/usr/bin/env bash
# Writes docs/indicatori.md, the guide to the indicators, from their
# descriptors: run it after changing an indicator's texts or the menu.
# Builds corvana-cli in build/ when it is not there.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${CORVANA_CLI:-build/corvana-cli}
if [ ! -x "$cli" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build --target corvana-cli -j"$(nproc)" >/dev/null
fi
"$cli" aiuto indicatori --markdown > docs/indicatori.md.new
mv docs/indicatori.md.new docs/indicatori.md
echo "docs/indicatori.md"
