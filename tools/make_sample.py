#!/usr/bin/env python3
"""Builds the sample region data/sample/KAB from data/source/.

COM.DSC, COMUNI.VEC, CONFINI.GPKG and DISTANZE.DAT come from the surveyed
boundaries of Umbria's 92 comuni (italia_confini_comuni_2023.gpkg, © ISTAT,
elaborazione Openpolis, CC BY 4.0), read by the program's own
"corvana-cli confini": the real ISTAT codes and names (Windows-1252, CR LF),
each comune's largest part in at most 40 points with the borders shared
between neighbours, every part and hole in CONFINI.GPKG (UTM 32N), and the
straight-line distances in km between the comuni. POP2011.DAT is the 2011
census population as a Puntuale operand file, and PROVINCE.KAB a zoning of
the comuni into their two provinces, whose operand files take the extension
PRV.

Exchange files to import: CENS2011.TXT, a census text file of the comuni
(total, males and females; the totals are the real 2011 census ones, the
split into males and females follows each province's real 2011 figures, so
only the provinces' sums of males and females are real), and FLUSSI.TXT, a
flow text file of commuting between the comuni made by a gravity model of
their populations and the distances between them (synthetic). CENS2011.ASC
and FLUSSI.ASC hold the same values in the coded ASCII form. AREE.KAB is an
illustrative zoning of five areas of neighbouring comuni, each named after
the comune at its centre; the other comuni belong to no zone.
PENDOLARISMO.TXT holds FLUSSI.TXT's persons in the layout of the national
commuting matrix (synthetic too): split by residence, sex and reason into
exact counts (S records) that add up to each flow, and further by means,
departure time and duration into estimates (L records) that add up to each
count. The output is
the same byte for byte at every run of the same program.
"""
import csv
import os
import shutil
import struct
import subprocess
import tempfile
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
SOURCE = TOP / "data" / "source"
OUT = TOP / "data" / "sample" / "KAB"
BOUNDARIES = SOURCE / "italia_confini_comuni_2023.gpkg"
CREDIT = "© ISTAT, elaborazione Openpolis, CC BY 4.0"
UMBRIA = 10
# The boundaries' release date as the GeoPackage's own date, so that the
# file is the same at every run.
RELEASE_DATE = "2023-06-30T00:00:00.000Z"


def read_comuni():
    with open(SOURCE / "umbria_comuni.csv", encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def corvana_cli():
    """The program's own command line, built first when it is not."""
    cli = TOP / "build" / "corvana-cli"
    if not cli.exists():
        subprocess.run([str(TOP / "tools" / "setup.sh")], check=True)
    return cli


def import_boundaries(region, root, distances=True):
    """The register, outlines, whole geometry and distances of the comuni of
    the region (of all Italy for None), as "corvana-cli confini" makes them,
    in root/KAB."""
    env = dict(os.environ, OGR_CURRENT_DATE=RELEASE_DATE)
    words = [str(corvana_cli()), "--radice", str(root), "confini", str(BOUNDARIES), "--codice", "com_istat_code",
             "--regione", "reg_istat_code", "--nome", "name", "--fonte", CREDIT, "--sovrascrivi"]
    words += ["--regioni", str(region)] if region is not None else []
    words += ["--distanze"] if distances else []
    subprocess.run(words, check=True, env=env, stdout=subprocess.DEVNULL)


def read_distances(path, count):
    with open(path, "rb") as f:
        assert struct.unpack("<h", f.read(2))[0] == 1
        values = struct.unpack("<%df" % (count * count), f.read(4 * count * count))
    return [values[i * count:(i + 1) * count] for i in range(count)]


def main():
    comuni = read_comuni()
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as root:
        import_boundaries(UMBRIA, root)
        for name in ("COM.DSC", "COMUNI.VEC", "CONFINI.GPKG", "DISTANZE.DAT"):
            shutil.copyfile(Path(root) / "KAB" / name, OUT / name)
    # The register is the comuni of the list, in its order.
    expected = "".join('%d "%s"\r\n' % (int(c["region"]) * 100000 + int(c["province"]) * 1000 + int(c["comune"]),
                                          c["name"]) for c in comuni)
    assert (OUT / "COM.DSC").read_bytes() == expected.encode("cp1252"), "the boundaries' comuni are not the list's"
    distances = read_distances(OUT / "DISTANZE.DAT", len(comuni))

    with open(OUT / "POP2011.DAT", "wb") as f:
        f.write(struct.pack("<h", 0))
        for c in comuni:
            f.write(struct.pack("<f", float(c["population_2011"])))

    provinces = sorted({c["province"] for c in comuni})
    with open(OUT / "PROVINCE.KAB", "wb") as f:
        f.write(b"PRV\0")
        f.write(struct.pack("<h", len(provinces)))
        for p in provinces:
            name = next(c["province_name"] for c in comuni if c["province"] == p)
            f.write(name.encode("cp1252").ljust(30, b"\0"))
        zones = [provinces.index(c["province"]) for c in comuni] + [-1] * (2000 - len(comuni))
        f.write(struct.pack("<2000h", *zones))

    write_census(comuni)
    flows = write_flows(comuni, distances)
    write_areas(comuni, distances)
    write_commuting(comuni, distances, flows)


def read_sexes():
    with open(SOURCE / "umbria_sexes_2011.csv", encoding="utf-8", newline="") as f:
        return {r["province"]: (int(r["males"]), int(r["females"])) for r in csv.DictReader(f)}


def males_by_comune(comuni):
    """Each province's real number of males shared out over its comuni in
    proportion to their populations, by largest remainders (ties in ISTAT
    order), so that the province's sums of males and females are exact."""
    sexes = read_sexes()
    males = [0] * len(comuni)
    for province, (m, fem) in sexes.items():
        members = [k for k, c in enumerate(comuni) if c["province"] == province]
        total = sum(int(comuni[k]["population_2011"]) for k in members)
        assert total == m + fem, province
        shares = [(int(comuni[k]["population_2011"]) * m, k) for k in members]
        for share, k in shares:
            males[k] = share // total
        left = m - sum(males[k] for k in members)
        for share, k in sorted(shares, key=lambda sk: (-(sk[0] % total), sk[1]))[:left]:
            males[k] += 1
    return males


def ascii_code(c):
    return "%02d%02d%03d" % (int(c["region"]), int(c["province"]), int(c["comune"]))


def write_lines(name, lines):
    with open(OUT / name, "wb") as f:
        for line in lines:
            f.write(line.encode("cp1252") + b"\r\n")


def write_census(comuni):
    males = males_by_comune(comuni)
    lines, codes = [], []
    for c, m in zip(comuni, males):
        total = int(c["population_2011"])
        lines.append('"%s",%d,%d,%d,%d,%d' % (c["name"], int(c["province"]), int(c["comune"]), total, m, total - m))
        codes.append("%s %14.4f" % (ascii_code(c), total))
    write_lines("CENS2011.TXT", lines)
    write_lines("CENS2011.ASC", codes)


def write_flows(comuni, distances):
    """Commuting by a production-constrained gravity model: 40% of each
    comune's residents travel, shared over the destinations (itself
    included) in proportion to population / (distance in km + 2)^2."""
    pops = [int(c["population_2011"]) for c in comuni]
    lines, codes, flows = [], [], []
    for i, a in enumerate(comuni):
        weights = [pops[j] / (distances[i][j] + 2.0) ** 2 for j in range(len(comuni))]
        total = sum(weights)
        for j, b in enumerate(comuni):
            flow = round(0.4 * pops[i] * weights[j] / total)
            if flow > 0:
                flows.append((i, j, flow))
                lines.append("%d,%d,%d,%d,%d" % (int(a["province"]), int(a["comune"]), int(b["province"]),
                                                 int(b["comune"]), flow))
            codes.append("%s %s %14.4f" % (ascii_code(a), ascii_code(b), flow))
    write_lines("FLUSSI.TXT", lines)
    write_lines("FLUSSI.ASC", codes)
    return flows


def shared_out(total, shares):
    """`total` units over the shares in proportion, by largest remainders
    (ties to the first), so that they add up to it exactly."""
    whole = sum(shares)
    exact = [total * s / whole for s in shares]
    parts = [int(e) for e in exact]
    order = sorted(range(len(shares)), key=lambda k: (-(exact[k] - parts[k]), k))
    for k in order[:total - sum(parts)]:
        parts[k] += 1
    return parts


# Plausible shares of the persons who travel: by residence (household,
# institution), by reason (study, work) within and between comuni, males
# by reason; the means 01..12 within and between comuni, for work (study
# takes fewer cars as driver and more lifts and school buses); departure
# times by reason; durations by distance.
RESIDENCE = (0.9993, 0.0007)
STUDY = {True: 0.40, False: 0.30}
MALES = (0.50, 0.57)
MEANS = {True: (0, 0, 0, 8, 3, 4, 38, 16, 4, 4, 1, 22), False: (6, 0, 0, 2, 10, 5, 55, 15, 3, 1, 2, 1)}
STUDY_MEANS = (1, 1, 1, 1, 1, 3, 0.4, 2, 1, 1, 1, 1)
DEPARTURE = ((20, 65, 12, 3), (25, 45, 20, 10))
DURATION = ((70, 25, 4, 1), (35, 50, 13, 2), (5, 45, 42, 8), (1, 10, 54, 35))
MAX_ESTIMATES = 12


def duration_shares(i, j, km):
    if i == j:
        return DURATION[0]
    return DURATION[1] if km < 15 else DURATION[2] if km < 35 else DURATION[3]


def estimates(count, i, j, km, reason):
    """The count's estimates by means, departure and duration: the likeliest
    combinations, at most one for every four persons, in thousandths that
    add up to the count."""
    means = [m * (STUDY_MEANS[k] if reason == 1 else 1) for k, m in enumerate(MEANS[i == j])]
    combos = [(means[m] * d * t, m + 1, n + 1, u + 1) for m in range(12) for n, d in enumerate(DEPARTURE[reason - 1])
              for u, t in enumerate(duration_shares(i, j, km))]
    combos = sorted((c for c in combos if c[0] > 0), key=lambda c: (-c[0], c[1:]))
    kept = combos[:max(1, min(MAX_ESTIMATES, count // 4))]
    thousandths = shared_out(count * 1000, [c[0] for c in kept])
    return [(c[1:], t) for c, t in zip(kept, thousandths) if t > 0]


def write_commuting(comuni, distances, flows):
    """FLUSSI.TXT's flows as the national commuting matrix writes them."""
    code = ["%03d %03d" % (int(c["province"]), int(c["comune"])) for c in comuni]
    counted, estimated = [], []
    for i, j, flow in flows:
        cells = [(h, s, r) for h in (1, 2) for r in (1, 2) for s in (1, 2)]
        shares = [RESIDENCE[h - 1] * (STUDY[i == j] if r == 1 else 1 - STUDY[i == j]) *
                  (MALES[r - 1] if s == 1 else 1 - MALES[r - 1]) for h, s, r in cells]
        place = 1 if i == j else 2
        for (h, s, r), count in zip(cells, shared_out(flow, shares)):
            if count == 0:
                continue
            head = "%d %s %d %d %d %s 000" % (h, code[i], s, r, place, code[j])
            counted.append("S %s + + + + %d" % (head, count))
            for (m, n, u), t in estimates(count, i, j, distances[i][j], r):
                estimated.append("L %s %02d %d %d %d.%03d +" % (head, m, n, u, t // 1000, t % 1000))
    write_lines("PENDOLARISMO.TXT", counted + estimated)


AREA_CENTRES = ["Perugia", "Terni", "Foligno", "Città di Castello", "Orvieto"]
AREA_SIZE = 6


def write_areas(comuni, distances):
    """Five areas of AREA_SIZE neighbouring comuni: each centre comune and the
    comuni nearest to it that no area has taken yet."""
    names = [c["name"] for c in comuni]
    zone = [-1] * len(comuni)
    for z, name in enumerate(AREA_CENTRES):
        k = names.index(name)
        nearest = sorted((j for j in range(len(comuni)) if zone[j] == -1),
                         key=lambda j: (distances[k][j], j))
        for j in nearest[:AREA_SIZE]:
            zone[j] = z
    with open(OUT / "AREE.KAB", "wb") as f:
        f.write(b"ARE\0")
        f.write(struct.pack("<h", len(AREA_CENTRES)))
        for name in AREA_CENTRES:
            f.write(("Area di " + name).encode("cp1252").ljust(30, b"\0"))
        f.write(struct.pack("<2000h", *(zone + [-1] * (2000 - len(comuni)))))


if __name__ == "__main__":
    main()
