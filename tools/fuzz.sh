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
packages=(clang-14 libfuzzer-14-dev cmake libgdal-dev)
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
cat > "$build/corpus.geojson" <<'EOF'
{"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"COD_REG":10,"PRO_COM_T":"054001","COMUNE":"Assisi"},
 "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,1],[0,0]]]}},
{"type":"Feature","properties":{"COD_REG":10,"PRO_COM_T":"054002","COMUNE":"Bastia Umbra"},
 "geometry":{"type":"MultiPolygon","coordinates":[[[[1,0],[2,0],[2,1],[1,1],[1,0]]]]}}]}
EOF
seed boundary_import_fuzz comuni.geojson < "$build/corpus.geojson"

mkdir -p "$build/findings"
status=0
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  echo "== $name: $seconds s"
  if ! "$target" "$build/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=70000 -artifact_prefix="$build/findings/$name-" -print_final_stats=1 \
    >"$build/$name.log" 2>&1; then
    echo "   finding: see $build/$name.log and $build/findings/"
    status=1
  fi
  grep -E "stat::number_of_executed_units" "$build/$name.log" | tail -1 || true
done
exit $status
