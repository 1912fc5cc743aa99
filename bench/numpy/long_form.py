"""esporta NAME --csv FILE: an operand in long form."""
from operands import arguments, read_operand, read_register, write_long_form

root, name, path = arguments(3)
kind, values = read_operand(root, name)
codes, names = read_register(root)
header = "Codice;Nome" if kind == 0 else "Codice origine;Nome origine;Codice destinazione;Nome destinazione"
write_long_form(path, codes, names, kind, values, header + ";" + name)
