#!/usr/bin/env bash
# Install what is missing, build, and start Corvana. Without CORVANA_ROOT the
# drive root is a writable copy of the sample region in ~/.corvana.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/setup.sh"
if [ -z "${CORVANA_ROOT:-}" ]; then
  export CORVANA_ROOT="$HOME/.corvana"
  if [ ! -d "$CORVANA_ROOT/KAB" ]; then
    mkdir -p "$CORVANA_ROOT"
    cp -r "$top/data/sample/KAB" "$CORVANA_ROOT/KAB"
    mkdir -p "$CORVANA_ROOT/MULTI"
  fi
fi
exec "$top/build/corvana" "$@"
