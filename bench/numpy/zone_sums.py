"""converti DISTANZE --zonizzazione PROVINCE --somma --salva NAME: a
Relazionale operand summed into the zones of a zoning, saved."""
import numpy as np

from operands import arguments, read_operand, read_zoning, write_operand

root, name, zoning, result = arguments(4)
_, matrix = read_operand(root, name)
extension, zones, table = read_zoning(root, zoning)
zone = table[: len(matrix)].astype(np.int64)
# The comuni of each zone side by side (the register's order keeps them so
# for its provinces and regions), those of no zone first; then each zone's
# rows and columns added up.
order = np.argsort(zone, kind="stable")
if np.any(order != np.arange(len(zone))):
    matrix = matrix[order][:, order]
zone = zone[order]
skip = np.count_nonzero(zone < 0)
present, starts = np.unique(zone[skip:], return_index=True)
sums = np.zeros((zones, zones), dtype=np.float32)
if len(present):
    rows = np.add.reduceat(matrix[skip:, skip:], starts, axis=0)
    sums[np.ix_(present, present)] = np.add.reduceat(rows, starts, axis=1)
write_operand(root, result, extension, 1, sums)
