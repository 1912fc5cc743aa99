#!/usr/bin/env bash
# The pictures of the README's first steps (docs/img/primi-passi-*.png), shot
# from the real window on a copy of the sample region, offscreen.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
"$top/build/corvana_screenshots" "$top/docs/img"
ls "$top"/docs/img/primi-passi-*.png
