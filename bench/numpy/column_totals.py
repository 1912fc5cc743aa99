"""calcola 397 DISTANZE --salva R397: the column totals of a Relazionale operand, saved."""
import numpy as np

from operands import arguments, read_operand, write_operand

root, name, result = arguments(3)
_, matrix = read_operand(root, name)
write_operand(root, result, "DAT", 0, matrix.sum(axis=0, dtype=np.float64).astype(np.float32))
