"""calcola 333 DISTANZE POP2011 --csv FILE: simple accessibility, the sum over
the destinations j of A[i][j] B[j], written as CSV."""
from operands import arguments, read_operand, read_register, write_long_form

root, weights, quantities, path = arguments(4)
_, a = read_operand(root, weights)
_, b = read_operand(root, quantities)
codes, names = read_register(root)
write_long_form(path, codes, names, 0, a @ b, "Codice;Nome;Risultato")
