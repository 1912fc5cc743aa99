#!/usr/bin/env python3
"""Builds the national sample data/national/KAB from data/source/, or a ready drive root.

    make_national_sample.py          regenerates data/national/KAB
    make_national_sample.py ROOT     makes the drive root ROOT: ROOT/KAB gets the files of
                                     data/national/KAB and DISTANZE.DAT (about 250 MB, not kept
                                     in the repository)

COM.DSC holds every comune of Italy with its real ISTAT codes and names
(Windows-1252, CR LF), in ISTAT order of region then code. Each code is written
as eight digits, two for the region, three for the province and three for the
comune, because the provinces numbered from 100 do not fit the two-digit
province field of the shorter form. COMUNI.VEC holds illustrative outlines:
each region's outline (its largest part, so small islands are left out)
tessellated into as many cells as it has comuni, the cells of one province
side by side, at most 40 points per comune; not surveyed boundaries.
POP2011.DAT is the 2011 census population as a Puntuale operand file.
REGIONI.KAB (extension REG) and PROVINCE.KAB (extension PRV) group the comuni
into the 20 regions and the 107 provinces; with more than 2000 comuni their
comune tables hold one entry per comune. DISTANZE.DAT holds the straight-line
distances in km between the centres of the illustrative cells.
Fixed seed: the output is the same byte for byte at every run.
"""
import csv
import math
import os
import random
import shutil
import struct
import sys
from array import array
from multiprocessing import Pool
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_sample import MAX_POINTS, SOURCE, SPAN, TOP, area, clip, inside, parse_path, simplify  # noqa: E402

OUT = TOP / "data" / "national" / "KAB"
ITALY_KM = 1160.0  # north to south across the outlines drawn, for the distances
SAMPLES_PER_CELL = 20
LLOYD_STEPS = 10


def read_comuni():
    with open(SOURCE / "italia_comuni.csv", encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def read_outlines():
    """Region code -> its largest outline, as a point list in map units."""
    outlines = {}
    with open(SOURCE / "italia_regioni.svgpath.tsv", encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            outlines[int(row["region"])] = max(parse_path(row["path"]), key=lambda p: abs(area(p)))
    xs = [x for poly in outlines.values() for x, _ in poly]
    ys = [y for poly in outlines.values() for _, y in poly]
    x0, y0 = min(xs), min(ys)
    scale = SPAN / max(max(xs) - x0, max(ys) - y0)
    return {r: [((x - x0) * scale + 300, (y - y0) * scale + 300) for x, y in poly] for r, poly in outlines.items()}


class Grid:
    """Points bucketed in square cells, for nearest-neighbour searches."""

    def __init__(self, points, size):
        self.points, self.size, self.cells = points, size, {}
        for k, (x, y) in enumerate(points):
            self.cells.setdefault((int(x // size), int(y // size)), []).append(k)

    def ring(self, p, r):
        cx, cy = int(p[0] // self.size), int(p[1] // self.size)
        for i in range(cx - r, cx + r + 1):
            for j in range(cy - r, cy + r + 1):
                if max(abs(i - cx), abs(j - cy)) == r:
                    yield from self.cells.get((i, j), ())

    def nearest(self, p):
        best, best_d, r = None, math.inf, 0
        while best is None or (r - 1) * self.size <= math.sqrt(best_d):
            for k in self.ring(p, r):
                d = (self.points[k][0] - p[0]) ** 2 + (self.points[k][1] - p[1]) ** 2
                if d < best_d:
                    best, best_d = k, d
            r += 1
        return best

    def within(self, p, radius):
        """Indices of the points within `radius` of p, nearest first."""
        r = int(radius // self.size) + 1
        found = [k for ring in range(r + 1) for k in self.ring(p, ring)]
        found = [(math.dist(self.points[k], p), k) for k in found]
        return [k for d, k in sorted(found) if d <= radius]


def relaxed_seeds(region, n, rng):
    """n points inside the region spread evenly by Lloyd relaxation on random samples."""
    rx, ry = [p[0] for p in region], [p[1] for p in region]

    def random_inside():
        while True:
            p = (rng.uniform(min(rx), max(rx)), rng.uniform(min(ry), max(ry)))
            if inside(region, p):
                return p

    spacing = math.sqrt(abs(area(region)) / n)
    seeds = [random_inside() for _ in range(n)]
    samples = [random_inside() for _ in range(n * SAMPLES_PER_CELL)]
    for _ in range(LLOYD_STEPS):
        grid = Grid(seeds, spacing)
        sums = [[0.0, 0.0, 0] for _ in seeds]
        for s in samples:
            acc = sums[grid.nearest(s)]
            acc[0] += s[0]
            acc[1] += s[1]
            acc[2] += 1
        seeds = [(sx / k, sy / k) if k else seeds[j] for j, (sx, sy, k) in enumerate(sums)]
    return seeds, spacing


def split_groups(groups, cells, seeds, band):
    """Gives each group of comuni (a province) a compact run of cells: the groups are
    halved in order, and the cells across the longer side of their extent in proportion."""
    if len(groups) == 1:
        return [sorted(cells, key=lambda k: (int(seeds[k][1] // band), seeds[k][0]))]
    total = sum(len(g) for g in groups)
    half, taken = 0, 0
    while half < len(groups) - 1 and 2 * (taken + len(groups[half])) <= total:
        taken += len(groups[half])
        half += 1
    if half == 0:
        taken, half = len(groups[0]), 1
    xs, ys = [seeds[k][0] for k in cells], [seeds[k][1] for k in cells]
    axis = 0 if max(xs) - min(xs) > max(ys) - min(ys) else 1
    ordered = sorted(cells, key=lambda k: seeds[k][axis])
    return (split_groups(groups[:half], ordered[:taken], seeds, band) +
            split_groups(groups[half:], ordered[taken:], seeds, band))


def voronoi_cell(region, seeds, grid, k, spacing):
    """The part of the region nearer seed k than any other seed."""
    s = seeds[k]
    reach = 3 * spacing
    while True:
        cell = region
        for a, b, c in ((1, 0, s[0] + reach), (-1, 0, reach - s[0]), (0, 1, s[1] + reach), (0, -1, reach - s[1])):
            cell = clip(cell, a, b, c)
        for j in grid.within(s, 2 * reach):
            if j != k and cell:
                t = seeds[j]
                radius = max(math.dist(s, p) for p in cell)
                if math.dist(s, t) > 2 * radius:
                    break
                cell = clip(cell, t[0] - s[0], t[1] - s[1], (t[0] ** 2 + t[1] ** 2 - s[0] ** 2 - s[1] ** 2) / 2)
        if cell and max(math.dist(s, p) for p in cell) < reach * 0.99:
            return cell
        reach *= 2


def region_cells(args):
    """The comuni of one region (ISTAT order) and their cells, as lists of points."""
    code, region, comuni = args
    rng = random.Random(2011 + code)
    seeds, spacing = relaxed_seeds(region, len(comuni), rng)
    provinces = []
    for c in comuni:
        if not provinces or provinces[-1][-1]["province"] != c["province"]:
            provinces.append([])
        provinces[-1].append(c)
    order = [k for run in split_groups(provinces, list(range(len(seeds))), seeds, 3 * spacing) for k in run]
    grid = Grid(seeds, spacing)
    return [simplify(voronoi_cell(region, seeds, grid, k, spacing), MAX_POINTS) for k in order]


def full_code(c):
    return f'{int(c["region"]):02d}{int(c["province"]):03d}{int(c["comune"]):03d}'


def zoning_bytes(extension, names, zones):
    """A zoning file: one table entry per comune, or 2000 entries for a register of up to 2000."""
    table = zones + [-1] * (2000 - len(zones))
    data = extension.encode("cp1252").ljust(4, b"\0") + struct.pack("<h", len(names))
    data += b"".join(name.encode("cp1252").ljust(30, b"\0") for name in names)
    return data + struct.pack(f"<{len(table)}h", *table)


def make_sample():
    comuni = read_comuni()
    outlines = read_outlines()
    by_region = {}
    for c in comuni:
        by_region.setdefault(int(c["region"]), []).append(c)
    jobs = [(r, outlines[r], by_region[r]) for r in sorted(by_region)]
    with Pool(min(4, os.cpu_count() or 1)) as pool:
        cells_of = dict(zip(sorted(by_region), pool.map(region_cells, jobs)))
    # The register is in ISTAT order of region then code, as the source lists it.
    cells = [cell for r in sorted(by_region) for cell in cells_of[r]]
    assert [c["region"] for c in comuni] == [c["region"] for r in sorted(by_region) for c in by_region[r]]

    OUT.mkdir(parents=True, exist_ok=True)
    with open(OUT / "COM.DSC", "wb") as f:
        for c in comuni:
            f.write(f'{full_code(c)} "{c["name"]}"\r\n'.encode("cp1252"))
    with open(OUT / "COMUNI.VEC", "wb") as f:
        for cell in cells:
            pts = [(int(round(x)), int(round(y))) for x, y in cell]
            pts += [(0, 0)] * (MAX_POINTS - len(pts))
            f.write(b"".join(struct.pack("<hh", x, y) for x, y in pts))
        f.write(struct.pack(f"<{len(cells)}h", *[len(cell) for cell in cells]))
    with open(OUT / "POP2011.DAT", "wb") as f:
        f.write(struct.pack("<h", 0))
        f.write(struct.pack(f"<{len(comuni)}f", *[float(c["population_2011"]) for c in comuni]))

    regions = sorted({int(c["region"]) for c in comuni})
    names = [next(c["region_name"] for c in comuni if int(c["region"]) == r) for r in regions]
    (OUT / "REGIONI.KAB").write_bytes(
        zoning_bytes("REG", names, [regions.index(int(c["region"])) for c in comuni]))
    provinces = list(dict.fromkeys(c["province"] for c in comuni))
    names = [next(c["province_name"] for c in comuni if c["province"] == p) for p in provinces]
    (OUT / "PROVINCE.KAB").write_bytes(
        zoning_bytes("PRV", names, [provinces.index(c["province"]) for c in comuni]))


def read_centres(vec):
    """The centres of the outlines of a COMUNI.VEC of 40 points per comune."""
    count = len(vec) // (MAX_POINTS * 4 + 2)
    numbers = struct.unpack_from(f"<{count}h", vec, count * MAX_POINTS * 4)
    centres = []
    for k, n in enumerate(numbers):
        pts = struct.unpack_from(f"<{2 * n}h", vec, k * MAX_POINTS * 4)
        centres.append((sum(pts[0::2]) / n, sum(pts[1::2]) / n))
    return centres


def distance_row(args):
    (ax, ay), centres, km = args
    return array("f", [round(math.hypot(bx - ax, by - ay) * km, 1) for bx, by in centres]).tobytes()


def make_root(root):
    kab = Path(root).expanduser() / "KAB"
    kab.mkdir(parents=True, exist_ok=True)
    (kab.parent / "MULTI").mkdir(exist_ok=True)  # where multicriteria exports go
    for name in ("COM.DSC", "COMUNI.VEC", "POP2011.DAT", "REGIONI.KAB", "PROVINCE.KAB"):
        shutil.copyfile(OUT / name, kab / name)
    centres = read_centres((OUT / "COMUNI.VEC").read_bytes())
    ys = [y for _, y in centres]
    km = ITALY_KM / (max(ys) - min(ys))
    print(f"{kab}: {len(centres)} comuni; DISTANZE.DAT, {len(centres) ** 2 * 4 // 1_000_000} MB...", flush=True)
    with open(kab / "DISTANZE.DAT.part", "wb") as f, Pool(min(8, os.cpu_count() or 1)) as pool:
        f.write(struct.pack("<h", 1))
        for row in pool.imap(distance_row, ((a, centres, km) for a in centres), chunksize=16):
            f.write(row)
    os.replace(kab / "DISTANZE.DAT.part", kab / "DISTANZE.DAT")
    print(f"Pronto: CORVANA_ROOT={Path(root).expanduser()} ./corvana.sh")


if __name__ == "__main__":
    if sys.byteorder != "little":
        sys.exit("array('f') writes native floats: run on a little-endian machine")
    if len(sys.argv) > 1:
        make_root(sys.argv[1])
    else:
        make_sample()
