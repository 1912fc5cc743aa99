#!/usr/bin/env python3
"""Builds the sample region data/sample/KAB from data/source/.

COM.DSC holds Umbria's comuni with their real ISTAT codes and names
(Windows-1252, CR LF). COMUNI.VEC holds illustrative outlines: a Voronoi
tessellation of random seeds clipped to the region's outline, at most 40
points per comune, not surveyed boundaries. POP2011.DAT is the 2011 census
population as a Puntuale operand file, DISTANZE.DAT the straight-line
distances in km between the centres of the illustrative cells (a Relazionale
operand file), and PROVINCE.KAB a zoning of the comuni into their two
provinces, whose operand files take the extension PRV.

Exchange files to import: CENS2011.TXT, a census text file of the comuni
(total, males and females; the totals are the real 2011 census ones, the
split into males and females follows each province's real 2011 figures, so
only the provinces' sums of males and females are real), and FLUSSI.TXT, a
flow text file of commuting between the comuni made by a gravity model of
their populations and the distances between the centres of the cells
(synthetic). CENS2011.ASC and FLUSSI.ASC hold the same values in the coded
ASCII form. AREE.KAB is an illustrative zoning of five areas of neighbouring
cells, each named after the comune at its centre; the other comuni belong to
no zone. Fixed seed: the output is the same byte for byte at every run.
"""
import csv
import math
import random
import re
import struct
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
SOURCE = TOP / "data" / "source"
OUT = TOP / "data" / "sample" / "KAB"
MAX_POINTS = 40
SPAN = 32000  # coordinates spread over 0..SPAN of the 16-bit range


def read_comuni():
    with open(SOURCE / "umbria_comuni.csv", encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def parse_path(text):
    """Subpaths of an SVG path of m/M, l/L and z commands, as point lists."""
    tokens = re.findall(r"[MmLlZz]|-?\d*\.?\d+(?:e-?\d+)?", text)
    paths, current, x, y, cmd, i = [], [], 0.0, 0.0, "M", 0
    while i < len(tokens):
        t = tokens[i]
        if t in "MmLlZz":
            cmd = t
            i += 1
            if t in "Zz":
                if current:
                    paths.append(current)
                current = []
            continue
        dx, dy = float(tokens[i]), float(tokens[i + 1])
        i += 2
        if cmd in "ml":
            x, y = x + dx, y + dy
        else:
            x, y = dx, dy
        if cmd in "Mm" and current:
            paths.append(current)
            current = []
        current.append((x, y))
        cmd = {"m": "l", "M": "L"}.get(cmd, cmd)
    if current:
        paths.append(current)
    return paths


def area(poly):
    return 0.5 * sum(poly[k - 1][0] * poly[k][1] - poly[k][0] * poly[k - 1][1] for k in range(len(poly)))


def inside(poly, p):
    x, y = p
    hit = False
    for k in range(len(poly)):
        (x1, y1), (x2, y2) = poly[k - 1], poly[k]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def clip(poly, a, b, c):
    """The part of poly where a*x + b*y <= c."""
    out = []
    for k in range(len(poly)):
        p, q = poly[k - 1], poly[k]
        fp, fq = a * p[0] + b * p[1] - c, a * q[0] + b * q[1] - c
        if fq <= 0:
            if fp > 0:
                t = fp / (fp - fq)
                out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
            out.append(q)
        elif fp <= 0:
            t = fp / (fp - fq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def simplify(poly, limit):
    """Drops the points that change the outline least until `limit` remain."""
    pts = list(poly)
    while len(pts) > limit:
        best, best_k = None, 0
        for k in range(len(pts)):
            p, q, r = pts[k - 1], pts[k], pts[(k + 1) % len(pts)]
            a = abs((q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1]))
            if best is None or a < best:
                best, best_k = a, k
        del pts[best_k]
    return pts


def main():
    comuni = read_comuni()
    outline = max(parse_path((SOURCE / "umbria_outline.svgpath").read_text()), key=lambda p: abs(area(p)))
    xs, ys = [p[0] for p in outline], [p[1] for p in outline]
    x0, y0 = min(xs), min(ys)
    scale = SPAN / max(max(xs) - x0, max(ys) - y0)
    region = [((x - x0) * scale + 300, (y - y0) * scale + 300) for x, y in outline]

    rng = random.Random(2011)
    rx, ry = [p[0] for p in region], [p[1] for p in region]

    def random_inside():
        while True:
            p = (rng.uniform(min(rx), max(rx)), rng.uniform(min(ry), max(ry)))
            if inside(region, p):
                return p

    seeds = [random_inside() for _ in comuni]
    samples = [random_inside() for _ in range(6000)]
    for _ in range(12):  # Lloyd relaxation on samples: cells of even size
        sums = [[0.0, 0.0, 0] for _ in seeds]
        for s in samples:
            k = min(range(len(seeds)), key=lambda j: (seeds[j][0] - s[0]) ** 2 + (seeds[j][1] - s[1]) ** 2)
            sums[k][0] += s[0]
            sums[k][1] += s[1]
            sums[k][2] += 1
        seeds = [(sx / n, sy / n) if n else seeds[k] for k, (sx, sy, n) in enumerate(sums)]

    # The province of Terni (55) lies south of Perugia's (54): give its comuni
    # the southern cells, each province in ISTAT order from north-west.
    order = sorted(range(len(seeds)), key=lambda k: seeds[k][1])
    perugia = [c for c in comuni if c["province"] == "54"]
    terni = [c for c in comuni if c["province"] != "54"]
    north = sorted(order[: len(perugia)], key=lambda k: (seeds[k][1] // 4000, seeds[k][0]))
    south = sorted(order[len(perugia):], key=lambda k: (seeds[k][1] // 4000, seeds[k][0]))
    seed_of = {}
    for c, k in zip(perugia, north):
        seed_of[c["istat_code"]] = seeds[k]
    for c, k in zip(terni, south):
        seed_of[c["istat_code"]] = seeds[k]

    cells = []
    all_seeds = [seed_of[c["istat_code"]] for c in comuni]
    for k, s in enumerate(all_seeds):
        cell = region
        for j, t in enumerate(all_seeds):
            if j != k and cell:
                a, b = t[0] - s[0], t[1] - s[1]
                cell = clip(cell, a, b, (t[0] ** 2 + t[1] ** 2 - s[0] ** 2 - s[1] ** 2) / 2)
        cells.append(simplify(cell, MAX_POINTS))

    OUT.mkdir(parents=True, exist_ok=True)
    with open(OUT / "COM.DSC", "wb") as f:
        for c in comuni:
            code = int(c["region"]) * 100000 + int(c["province"]) * 1000 + int(c["comune"])
            f.write(f'{code} "{c["name"]}"\r\n'.encode("cp1252"))
    with open(OUT / "COMUNI.VEC", "wb") as f:
        for cell in cells:
            pts = [(int(round(x)), int(round(y))) for x, y in cell]
            pts += [(0, 0)] * (MAX_POINTS - len(pts))
            for x, y in pts:
                f.write(struct.pack("<hh", x, y))
        for cell in cells:
            f.write(struct.pack("<h", len(cell)))
    with open(OUT / "POP2011.DAT", "wb") as f:
        f.write(struct.pack("<h", 0))
        for c in comuni:
            f.write(struct.pack("<f", float(c["population_2011"])))

    # Umbria is about 120 km from north to south: the map's scale in km per unit.
    km = 120.0 / (max(ry) - min(ry))
    centres = [(sum(p[0] for p in cell) / len(cell), sum(p[1] for p in cell) / len(cell)) for cell in cells]
    with open(OUT / "DISTANZE.DAT", "wb") as f:
        f.write(struct.pack("<h", 1))
        for a in centres:
            for b in centres:
                f.write(struct.pack("<f", round(math.dist(a, b) * km, 1)))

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
    write_flows(comuni, [(x * km, y * km) for x, y in centres])
    write_areas(comuni, centres)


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


def write_flows(comuni, centres):
    """Commuting by a production-constrained gravity model: 40% of each
    comune's residents travel, shared over the destinations (itself
    included) in proportion to population / (distance in km + 2)^2."""
    pops = [int(c["population_2011"]) for c in comuni]
    lines, codes = [], []
    for i, a in enumerate(comuni):
        weights = [pops[j] / (math.dist(centres[i], centres[j]) + 2.0) ** 2 for j in range(len(comuni))]
        total = sum(weights)
        for j, b in enumerate(comuni):
            flow = round(0.4 * pops[i] * weights[j] / total)
            if flow > 0:
                lines.append("%d,%d,%d,%d,%d" % (int(a["province"]), int(a["comune"]), int(b["province"]),
                                                 int(b["comune"]), flow))
            codes.append("%s %s %14.4f" % (ascii_code(a), ascii_code(b), flow))
    write_lines("FLUSSI.TXT", lines)
    write_lines("FLUSSI.ASC", codes)


AREA_CENTRES = ["Perugia", "Terni", "Foligno", "Città di Castello", "Orvieto"]
AREA_SIZE = 6


def write_areas(comuni, centres):
    """Five areas of AREA_SIZE neighbouring cells: each centre comune and the
    cells nearest to it that no area has taken yet."""
    names = [c["name"] for c in comuni]
    zone = [-1] * len(comuni)
    for z, name in enumerate(AREA_CENTRES):
        k = names.index(name)
        nearest = sorted((j for j in range(len(comuni)) if zone[j] == -1),
                         key=lambda j: (math.dist(centres[k], centres[j]), j))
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
