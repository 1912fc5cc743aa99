#!/usr/bin/env python3
"""Builds the national sample data/national/KAB from data/source/, or a ready drive root.

    make_national_sample.py          regenerates data/national/KAB
    make_national_sample.py ROOT     makes the drive root ROOT: ROOT/KAB gets the files of
                                     data/national/KAB, CONFINI.GPKG and DISTANZE.DAT (about
                                     250 MB, not kept in the repository)

The register is every comune of the surveyed boundaries (italia_confini_comuni_2023.gpkg,
7,899 comuni as of June 2023; © ISTAT, elaborazione Openpolis, CC BY 4.0), read by the
program's own "corvana-cli confini": COM.DSC with the real ISTAT codes and names
(Windows-1252, CR LF) in order of region, province and comune, each code in eight digits
(two of region, three of province, three of comune, since the provinces numbered from 100
do not fit the shorter form); COMUNI.VEC with each comune's largest part in at most 40
points, neighbours sharing their borders. POP2011.DAT is the 2011 census population of
italia_comuni.csv (the 7,904 comuni of 2020) joined by code, and by name for the two
comuni that changed province since (Montecopiolo and Sassofeltrio); a comune born after
2011 (Misiliscemi) has no 2011 figure and gets 0. REGIONI.KAB (extension REG) and
PROVINCE.KAB (extension PRV) group the comuni into the 20 regions and the 107 provinces
of the boundaries; with more than 2000 comuni their comune tables hold one entry per
comune. The output is the same byte for byte at every run of the same program.
"""
import csv
import shutil
import sqlite3
import struct
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_sample import BOUNDARIES, SOURCE, TOP, import_boundaries  # noqa: E402

OUT = TOP / "data" / "national" / "KAB"
ALL_REGIONS = None
MOVED = {"099030": "Montecopiolo", "099031": "Sassofeltrio"}  # from Pesaro e Urbino to Rimini in 2021


def read_register():
    """The comuni of the boundaries in register order: code, names of province and region."""
    with sqlite3.connect(BOUNDARIES) as db:
        rows = db.execute("SELECT com_istat_code, name, prov_istat_code, prov_name, reg_istat_code, reg_name "
                          "FROM comuni").fetchall()
    rows.sort(key=lambda r: (int(r[4]), int(r[2]), int(r[0]) % 1000))
    return [dict(zip(("code", "name", "province", "province_name", "region", "region_name"), r)) for r in rows]


def populations(register):
    """The 2011 population of each comune of the register: by code, the moved ones by name."""
    with open(SOURCE / "italia_comuni.csv", encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    by_code = {r["istat_code"]: int(r["population_2011"]) for r in rows}
    by_name = {r["name"]: int(r["population_2011"]) for r in rows}
    return [by_name[MOVED[c["code"]]] if c["code"] in MOVED else by_code.get(c["code"], 0) for c in register]


def zoning_bytes(extension, names, zones):
    """A zoning file: one table entry per comune, or 2000 entries for a register of up to 2000."""
    table = zones + [-1] * (2000 - len(zones))
    data = extension.encode("cp1252").ljust(4, b"\0") + struct.pack("<h", len(names))
    data += b"".join(name.encode("cp1252").ljust(30, b"\0") for name in names)
    return data + struct.pack(f"<{len(table)}h", *table)


def zoning(register, key, name_key):
    """The zones in the order they first come in the register, and each comune's zone."""
    keys = list(dict.fromkeys(c[key] for c in register))
    names = [next(c[name_key] for c in register if c[key] == k) for k in keys]
    return names, [keys.index(c[key]) for c in register]


def make_sample():
    register = read_register()
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as root:
        import_boundaries(ALL_REGIONS, root, distances=False)
        for name in ("COM.DSC", "COMUNI.VEC"):
            shutil.copyfile(Path(root) / "KAB" / name, OUT / name)
    lines = (OUT / "COM.DSC").read_bytes().decode("cp1252").split("\r\n")[:-1]
    assert [line.split(" ", 1)[0][2:] for line in lines] == [c["code"] for c in register]
    with open(OUT / "POP2011.DAT", "wb") as f:
        f.write(struct.pack("<h", 0))
        f.write(struct.pack(f"<{len(register)}f", *[float(p) for p in populations(register)]))
    (OUT / "REGIONI.KAB").write_bytes(zoning_bytes("REG", *zoning(register, "region", "region_name")))
    (OUT / "PROVINCE.KAB").write_bytes(zoning_bytes("PRV", *zoning(register, "province", "province_name")))


def make_root(root):
    kab = Path(root).expanduser() / "KAB"
    print(f"{kab}: {len(read_register())} comuni, CONFINI.GPKG e DISTANZE.DAT (circa 250 MB)...", flush=True)
    import_boundaries(ALL_REGIONS, Path(root).expanduser())
    assert (kab / "COM.DSC").read_bytes() == (OUT / "COM.DSC").read_bytes(), "data/national/KAB is not up to date"
    for name in ("POP2011.DAT", "REGIONI.KAB", "PROVINCE.KAB"):
        shutil.copyfile(OUT / name, kab / name)
    print(f"Pronto: CORVANA_ROOT={Path(root).expanduser()} ./corvana.sh")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        make_root(sys.argv[1])
    else:
        make_sample()
