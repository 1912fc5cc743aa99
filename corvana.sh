#!/usr/bin/env bash
# Install what is missing, build, and start Corvana. Without CORVANA_ROOT the
# program makes its data folder ~/.corvana from the sample region itself.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/setup.sh"
exec "$top/build/corvana" "$@"
