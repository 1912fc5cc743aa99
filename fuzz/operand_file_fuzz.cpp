// An operand file loaded by command 201 for 1 to 32 zones (the first byte):
// either an operand whose block has the layout of its type, or nothing.
#include "commands/operand_commands.h"
#include "fuzz/fuzz_drive.h"
#include "tests/support/fake_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::enterDriveRoot();
  kab::Kab& kab = fuzzing::state();
  fuzzing::makeRegister(kab, data[0] % 32 + 1);
  fuzzing::writeFile("X.DAT", data + 1, size - 1);
  testing_support::FakeUi ui(kab);
  ui.opLoadAnswers = {{"X"}};
  kab::LoadOperand(kab, ui);
  fuzzing::require(kab.numOp() <= 1, "one operand at most");
  if (kab.numOp() == 1) {
    const kab::Operand& op = kab.operands[0];
    const std::size_t z = static_cast<std::size_t>(kab.numZon);
    fuzzing::require(op.dataType == 0 || op.dataType == 1, "a known type");
    fuzzing::require(op.dataMatrix->size() == (op.dataType == 0 ? z : z * z), "the layout of its type");
    fuzzing::require(size - 1 == 2 + 4 * op.dataMatrix->size(), "a file of exactly its layout");
  }
  return 0;
}
