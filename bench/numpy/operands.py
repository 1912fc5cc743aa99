"""The drive root's files as a numpy user reads and writes them: operand files
(a little-endian int16 type, 0 Puntuale or 1 Relazionale, then float32 values
row after row), the register COM.DSC, zoning files, and the long-form CSV."""
import mmap
import os
import sys

import numpy as np


def kab(root):
    return os.path.join(root, "KAB")


def read_operand(root, name, ext="DAT"):
    """The type and the values of NAME.EXT, a vector or a square matrix,
    mapped from the file (the quickest way numpy has to read it)."""
    with open(os.path.join(kab(root), f"{name}.{ext}"), "rb") as f:
        mapped = mmap.mmap(f.fileno(), 0, flags=mmap.MAP_SHARED | mmap.MAP_POPULATE, prot=mmap.PROT_READ)
    kind = int(np.frombuffer(mapped, dtype="<i2", count=1)[0])
    values = np.frombuffer(mapped, dtype="<f4", offset=2)
    if kind == 1:
        side = int(round(len(values) ** 0.5))
        values = values.reshape(side, side)
    return kind, values


def write_operand(root, name, ext, kind, values):
    """NAME.EXT, whole on the disk before it takes its name."""
    path = os.path.join(kab(root), f"{name}.{ext}")
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(np.int16(kind).astype("<i2").tobytes())
        f.write(np.ascontiguousarray(values, dtype="<f4").tobytes())
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, path)


def read_register(root):
    """Each comune's province-and-comune code ("054001") and name."""
    codes, names = [], []
    with open(os.path.join(kab(root), "COM.DSC"), encoding="cp1252", newline="") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip():
                continue
            code, _, name = line.partition(" ")
            codes.append(code[-6:])
            names.append(name.strip().strip('"'))
    return codes, names


def read_zoning(root, name):
    """The extension of the zoning NAME and the zone of every comune."""
    raw = open(os.path.join(kab(root), f"{name}.KAB"), "rb").read()
    extension = raw[:4].split(b"\0")[0].decode("ascii")
    zones = int(np.frombuffer(raw, "<i2", 1, 4)[0])
    table = np.frombuffer(raw, "<i2", offset=6 + 30 * zones)
    return extension, zones, table


def number_texts(values):
    """Each value with at most six decimals, a decimal comma, no trailing zeros."""
    return [f"{v:.6f}".rstrip("0").rstrip(".").replace(".", ",") for v in values.tolist()]


def write_long_form(path, codes, names, kind, values, header):
    """A Puntuale operand line by comune; a Relazionale one by pair of comuni
    holding a value other than 0."""
    labels = [f"{c};{n}" for c, n in zip(codes, names)]
    with open(path, "w", encoding="utf-8-sig", newline="") as f:
        f.write(header + "\r\n")
        if kind == 0:
            f.write("".join(f"{l};{t}\r\n" for l, t in zip(labels, number_texts(values))))
        else:
            for i, row in enumerate(values):
                held = np.nonzero(row)[0]
                origin = labels[i]
                f.write("".join(f"{origin};{labels[j]};{t}\r\n" for j, t in zip(held.tolist(), number_texts(row[held]))))
        f.flush()
        os.fsync(f.fileno())


def arguments(count):
    if len(sys.argv) != count + 1:
        sys.exit(f"uso: {os.path.basename(sys.argv[0])} " + " ".join(["ARG"] * count))
    return sys.argv[1:]
