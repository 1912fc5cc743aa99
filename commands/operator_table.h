// The operator table of the indicator commands 300..405: how many input
// operands each takes, of which types, and what result it makes. The
// dispatcher and the menu rules both read it, and both use operandsFit.
#pragma once

#include "model/kab_state.h"

namespace kab {

inline constexpr int kFirstOperator = 300;
inline constexpr int kLastOperator = 405;

struct OperatorRow {
  int reqOp;          // number of input operands, 1..3
  int opTypes[3];     // type of input 1..3: 0 Puntuale, 1 Relazionale, -1 any
  int resultType;     // 0 Puntuale, 1 Relazionale, -1 no result operand
  int resultSize[2];  // rows, columns; -1: numRows[0], numArt[0]
};

bool isOperator(int command);

// The row of command 300..405.
const OperatorRow& operatorRow(int command);

// Whether the operand table fits command c (300..405 or the composite
// commands 10001..10003): the table rule (exactly reqOp operands of the
// required types, in zoning mode 2 all on one filter zone) and the
// command's further condition on the articulation counts and zoning mode.
bool operandsFit(const Kab& kab, int command);

}  // namespace kab
