// A CSV table read for a register of 1 to 32 comuni: the layout as detected,
// then the first byte picks one code column (Puntuale) or two (Relazionale)
// and one or two value columns. Either a table of exactly the operand's
// layout, or a refusal that says why.
#include "formats/csv_table.h"
#include "fuzz/fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::enterDriveRoot();
  kab::Kab& kab = fuzzing::state();
  fuzzing::makeRegister(kab, data[0] % 32 + 1);
  fuzzing::writeFile("T.CSV", data + 1, size - 1);
  const std::optional<kab::CsvPreview> preview = kab::readCsvPreview("T.CSV", 5);
  fuzzing::require(preview.has_value(), "a regular file opens");
  kab::CsvChoice choice;
  choice.codeColumns = data[0] & 0x40 ? std::vector<int>{0, 1} : std::vector<int>{0};
  const int first = static_cast<int>(choice.codeColumns.size());
  choice.valueColumns = data[0] & 0x80 ? std::vector<int>{first, first + 1} : std::vector<int>{first};
  const kab::CsvReadResult result = kab::readCsvTable("T.CSV", preview->layout, choice, kab);
  if (!result.ok) {
    fuzzing::require(!result.message.empty(), "a refusal says why");
    return 0;
  }
  const kab::CsvTable& t = result.table;
  const auto n = static_cast<std::size_t>(kab.numCom), arts = choice.valueColumns.size();
  fuzzing::require(t.dataType == (first == 2 ? 1 : 0), "the type of its code columns");
  fuzzing::require(t.numArt == static_cast<int>(arts) && t.names.size() == arts, "one articulation per column");
  fuzzing::require(t.values.size() == (t.dataType == 0 ? n * arts : n * arts * n), "the layout of its type");
  fuzzing::require(t.rowsImported > 0, "a table holds a row of the register");
  return 0;
}
