#!/usr/bin/env bash
# The Debian package of build/ unpacked into a scratch folder (dpkg -x): its
# corvana-cli runs on a copy of its own sample, and its files are where the
# desktop, man and bash look for them.
set -euo pipefail
build=$(cd "${1:?uso: installed_package_test.sh BUILD}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "installed_package_test: $*" >&2; exit 1; }

made=$(cd "$build" && cpack -G DEB -B "$scratch/cpack" 2>&1) || fail "cpack failed: $made"
dpkg-deb -x "$scratch"/cpack/corvana_*_amd64.deb "$scratch/usr-root"
usr="$scratch/usr-root/usr"
for f in bin/corvana bin/corvana-cli lib/corvana/libcorvana_gdal.so lib/corvana/libcorvana_drawing.so share/corvana/sample/KAB/COM.DSC share/applications/corvana.desktop \
         share/metainfo/it.corvana.corvana.metainfo.xml share/icons/hicolor/scalable/apps/corvana.svg \
         share/icons/hicolor/48x48/apps/corvana.png share/man/man1/corvana.1.gz share/man/man1/corvana-cli.1.gz \
         share/bash-completion/completions/corvana-cli share/doc/corvana/copyright share/doc/corvana/LICENSE; do
  [ -e "$usr/$f" ] || fail "the package lacks /usr/$f"
done
# Nothing of the build tree or the test and benchmark libraries at run time;
# GDAL and corvana-cli's drawing come in the plugins the programs open from <bin>/../lib/corvana.
dpkg-deb -f "$scratch"/cpack/corvana_*_amd64.deb Depends | grep -Eq 'gtest|gmock|benchmark' && fail "a test library among the dependencies"
for f in bin/corvana bin/corvana-cli lib/corvana/libcorvana_gdal.so lib/corvana/libcorvana_drawing.so; do
  ldd "$usr/$f" | grep -Eq 'not found|gtest|benchmark' && fail "/usr/$f links a missing or test library"
done
dpkg-deb -f "$scratch"/cpack/corvana_*_amd64.deb Depends | grep -q libgdal || fail "GDAL is not among the dependencies"

root="$scratch/root"
mkdir -p "$root"
cp -r "$usr/share/corvana/sample/KAB" "$root/KAB"
cli() { env -u CORVANA_ROOT "$usr/bin/corvana-cli" --radice "$root" "$@"; }
cli comandi >"$root/comandi.txt" && grep -q "Zonizzazione" "$root/comandi.txt" || fail "comandi failed"
cli esporta POP2011 --csv "$root/pop.csv" || fail "esporta --csv failed"
grep -q "Perugia" "$root/pop.csv" || fail "the CSV lacks Perugia"
cli esporta POP2011 --gpkg "$root/pop.gpkg" || fail "esporta --gpkg failed"
[ -s "$root/pop.gpkg" ] || fail "no GeoPackage written"
cli mappa POP2011 --png "$root/pop.png" || fail "mappa --png failed"
[ "$(head -c 4 "$root/pop.png" | tail -c 3)" = PNG ] || fail "the map is not a PNG"

# Without a chosen folder the first run makes ~/.corvana from the installed sample.
home="$scratch/home"
mkdir -p "$home"
told=$(HOME="$home" env -u CORVANA_ROOT "$usr/bin/corvana-cli" esporta POP2011 --csv "$scratch/first.csv" 2>&1) ||
  fail "the first run without a data folder failed: $told"
[ -f "$home/.corvana/KAB/COM.DSC" ] || fail "the first run made no ~/.corvana"
[[ $told == *"$usr/share/corvana/sample"* ]] || fail "the first run did not take the installed sample: $told"

# The completion loads in bash and offers the verbs, a verb's options and the
# words of its first argument: each case is the words typed, then the offer.
while IFS='|' read -r typed offered; do
  got=$(bash -c "source '$usr/share/bash-completion/completions/corvana-cli'
    COMP_WORDS=(corvana-cli $typed); COMP_CWORD=\$((\${#COMP_WORDS[@]} - 1)); _corvana_cli; echo \"\${COMPREPLY[*]}\"")
  [ "$got" = "$offered" ] || fail "completing '$typed' offers '$got', not '$offered'"
done <<'CASES'
esp|esporta
mappa POP2011 --sc|--scala
importa c|censimento
aiuto conv|converti
--q|--quiet
--c|
CASES
# The man pages read without a warning.
for page in corvana corvana-cli; do
  warnings=$(MANWIDTH=100 man -l -Tutf8 "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
echo "installed_package_test: ok"
