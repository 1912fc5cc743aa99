#!/usr/bin/env bash
# Runs every fuzz target of the readers for SECONDS seconds each (default
# 60), built with clang and libFuzzer in build-fuzz/ (no Qt). A finding
# leaves its input in build-fuzz/findings/ and makes the script fail: turn
# each into a small fixture test in tests/. Not part of ./test.sh.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
build="$top/build-fuzz"

# clang and libFuzzer of Debian, and what the readers' libraries need.
packages=(clang-14 libfuzzer-14-dev cmake libgdal-dev qt6-base-dev qt6-svg-dev libcli11-dev nlohmann-json3-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCORVANA_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++-14
fi
cmake --build "$build" --parallel 4

# Seeds: the sample region's files, cut to the register the target makes
# from the first byte (0x1f: 32 comuni of codes 1054001..1054032).
sample="$top/data/sample/KAB"
seed() {  # seed TARGET NAME < BYTES
  mkdir -p "$build/corpus/$1"
  cat > "$build/corpus/$1/seed-$2"
}
cat "$sample/COM.DSC" | seed register_fuzz COM.DSC
{ printf '\x1f'; head -c $((32 * 162)) "$sample/COMUNI.VEC"; } | seed outlines_fuzz COMUNI.VEC
{ printf '\x1f'; head -c $((2 + 32 * 4)) "$sample/POP2011.DAT"; } | seed operand_file_fuzz POP2011.DAT
{ printf '\x1f'; cat "$sample/PROVINCE.KAB"; } | seed zoning_file_fuzz PROVINCE.KAB
{ printf '\x1f'; head -n 40 "$sample/CENS2011.TXT"; } | seed census_fuzz CENS2011.TXT
{ printf '\x1f'; head -n 40 "$sample/FLUSSI.TXT"; } | seed flow_fuzz FLUSSI.TXT
{ printf '\x1f'; head -n 40 "$sample/CENS2011.ASC"; } | seed ascii_import_fuzz CENS2011.ASC
{ printf '\x9f'; head -n 40 "$sample/FLUSSI.ASC"; } | seed ascii_import_fuzz FLUSSI.ASC
printf '\x9fPRO_COM_T;POP;MASCHI;COMUNE\r\n054001;27377;13158;Assisi\r\n054002;21653,5;;"Bastia; Umbra"\r\n' |
  seed csv_table_fuzz puntuale.csv
printf '\xdforigine,destinazione,a,b\n1054001,1054002,5,1.5\n54002,54001,6,2e3\n' | seed csv_table_fuzz relazionale.csv
{ printf '\x1f'; head -n 40 "$sample/PENDOLARISMO.TXT"; } | seed commuting_matrix_fuzz PENDOLARISMO.TXT
{ printf '\x9f'; awk '/^L/ && n++ < 40' "$sample/PENDOLARISMO.TXT"; } | seed commuting_matrix_fuzz PENDOLARISMO-L.TXT
printf 'VECCHIO;NUOVO\r\n054900;054001\r\n10054901;10054900\r\n' | seed code_changes_fuzz variazioni.csv
cat > "$build/corpus.geojson" <<'EOF'
{"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"COD_REG":10,"PRO_COM_T":"054001","COMUNE":"Assisi"},
 "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,1],[0,0]]]}},
{"type":"Feature","properties":{"COD_REG":10,"PRO_COM_T":"054002","COMUNE":"Bastia Umbra"},
 "geometry":{"type":"MultiPolygon","coordinates":[[[[1,0],[2,0],[2,1],[1,1],[1,0]]]]}}]}
EOF
seed boundary_import_fuzz comuni.geojson < "$build/corpus.geojson"
# A Shapefile of two squares as the Shapefile target takes it: the lengths of
# the .shp and the .shx, then the three files.
python3 - <<'PY' | seed boundary_shapefile_fuzz comuni.shp
import struct, sys
squares = [(0, 0), (1, 0)]
rows = [(10, "054001", "Assisi"), (10, "054002", "Bastia Umbra")]
def header(words, box):
    return struct.pack(">7i", 9994, 0, 0, 0, 0, 0, words) + struct.pack("<2i4d4d", 1000, 5, *box, 0, 0, 0, 0)
records, index, offset = b"", b"", 50
for n, (x, y) in enumerate(squares, 1):
    ring = [(x, y), (x, y + 1), (x + 1, y + 1), (x + 1, y), (x, y)]
    content = struct.pack("<i4d2i1i", 5, x, y, x + 1, y + 1, 1, len(ring), 0)
    content += b"".join(struct.pack("<2d", *p) for p in ring)
    records += struct.pack(">2i", n, len(content) // 2) + content
    index += struct.pack(">2i", offset, len(content) // 2)
    offset += 4 + len(content) // 2
box = (0, 0, 2, 1)
shp = header(50 + len(records) // 2, box) + records
shx = header(50 + len(index) // 2, box) + index
fields = [(b"COD_REG", b"N", 2), (b"PRO_COM_T", b"C", 6), (b"COMUNE", b"C", 20)]
length = 1 + sum(f[2] for f in fields)
dbf = struct.pack("<B3BIHH20x", 3, 123, 1, 1, len(rows), 32 + 32 * len(fields) + 1, length)
dbf += b"".join(name.ljust(11, b"\0") + kind + b"\0" * 4 + bytes([size, 0]) + b"\0" * 14 for name, kind, size in fields)
dbf += b"\r" + b"".join(b" " + str(r).rjust(2).encode() + c.encode().ljust(6) + m.encode().ljust(20) for r, c, m in rows)
dbf += b"\x1a"
sys.stdout.buffer.write(struct.pack("<2H", len(shp), len(shx)) + shp + shx + dbf)
PY

printf 'comandi --json\ncalcola 300 POP --csv p.csv\nmappa POP --svg m.svg\n# nota\nesporta POP --out X\n' |
  seed cli_script_fuzz comandi.txt

mkdir -p "$build/findings"
status=0
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  echo "== $name: $seconds s"
  # Qt keeps some memory for the whole run: the command files' target looks for no leaks.
  leaks=1
  [ "$name" = cli_script_fuzz ] && leaks=0
  if ! ASAN_OPTIONS="detect_leaks=$leaks" "$target" "$build/corpus/$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -detect_leaks=$leaks \
    -max_len=70000 -artifact_prefix="$build/findings/$name-" -print_final_stats=1 \
    >"$build/$name.log" 2>&1; then
    echo "   finding: see $build/$name.log and $build/findings/"
    status=1
  fi
  grep -E "stat::number_of_executed_units" "$build/$name.log" | tail -1 || true
done
exit $status
