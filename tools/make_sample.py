#!/usr/bin/env python3
"""Builds the sample region data/sample/KAB from data/source/.

COM.DSC holds Umbria's comuni with their real ISTAT codes and names
(Windows-1252, CR LF). COMUNI.VEC holds illustrative outlines: a Voronoi
tessellation of random seeds clipped to the region's outline, at most 40
points per comune, not surveyed boundaries. POP2011.DAT is the 2011 census
population as a Puntuale operand file, DISTANZE.DAT the straight-line
distances in km between the centres of the illustrative cells (a Relazionale
operand file), and PROVINCE.KAB a zoning of the comuni into their two
provinces, whose operand files take the extension PRV. Fixed seed: the output is the same
byte for byte at every run.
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


if __name__ == "__main__":
    main()
