// The import of a national commuting matrix of the 2011 file's size (about
// five million lines, one S record in five) with the save of its operand,
// beside a plain read of the same bytes and the same save, per comune.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "bench/table/measure.h"
#include "commands/commuting_commands.h"
#include "commands/operand_commands.h"
#include "tests/support/session.h"

namespace bench {

namespace {

constexpr long kRecordsS = 1000000;
constexpr long kRecordsL = 4000000;

// Records between comuni of the register: a third within the comune, the
// others to one of the comuni near it in register order.
void writeMatrix(const kab::Kab& kab, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::mt19937 random(2011);
  const int n = kab.numCom;
  char line[128];
  for (long r = 0; r < kRecordsS + kRecordsL; ++r) {
    const int i = static_cast<int>(random() % static_cast<unsigned>(n));
    const bool within = random() % 3 == 0;
    const int j = within ? i : std::clamp(i + static_cast<int>(random() % 101) - 50, 0, n - 1);
    const unsigned u = static_cast<unsigned>(random());
    int length;
    if (r < kRecordsS)
      length = std::snprintf(line, sizeof line, "S %d %03d %03d %d %d %d %03d %03d 000 + + + + %u\r\n", 1 + (u & 1),
                             kab.comProv[i], kab.comCodes[i], 1 + (u >> 1 & 1), 1 + (u >> 2 & 1), within ? 1 : 2,
                             kab.comProv[j], kab.comCodes[j], 1 + u % 40);
    else
      length = std::snprintf(line, sizeof line, "L %d %03d %03d %d %d %d %03d %03d 000 %02u %u %u %u.%06u +\r\n",
                             1 + (u & 1), kab.comProv[i], kab.comCodes[i], 1 + (u >> 1 & 1), 1 + (u >> 2 & 1),
                             within ? 1 : 2, kab.comProv[j], kab.comCodes[j], 1 + (u >> 3) % 12, 1 + (u >> 7) % 4,
                             1 + (u >> 9) % 4, (u >> 11) % 30, u % 1000000);
    std::fwrite(line, 1, static_cast<std::size_t>(length), f);
  }
  std::fclose(f);
}

double plainRead(const std::string& path) {
  std::vector<char> buffer(std::size_t{1} << 20);
  const auto start = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  while (std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {
  }
  std::fclose(f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of three of the import and save, and of the read and save alone.
void importRow(Table& table, testing_support::RegionRun& run, const std::string& path, const char* what) {
  const auto saved = [&] { kab::SaveOperandAs(run.kab, run.ui, run.kab.numOp() - 1, "PEND", true); };
  const auto timed = [](auto f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double import = 1e30, reference = 1e30;
  for (int k = 0; k < 3; ++k) {
    kab::CommutingSummary summary;
    import = std::min(import, timed([&] {
      kab::ImportCommutingMatrix(run.kab, run.ui, path, {}, summary);
    saved();
  }));
  reference = std::min(reference, plainRead(path) + timed(saved));
  run.ui.destroyWindow(run.kab.operands.back().dataWindow);
}
Row row{what, std::to_string(run.kab.numZon), import, static_cast<double>(std::filesystem::file_size(path)),
        Target::reference};
row.reference = reference;
row.referenceName = "read + save";
table.add(row);
}  // namespace

}  // namespace bench

void commutingRows(Table& table) {
  table.section("Commuting matrix (5 million lines)");
  testing_support::RegionRun run(std::string(CORVANA_SOURCE_DIR) + "/data/national/KAB");
  if (!run.started) return;
  const std::string path = run.drive.root() + "/pendolarismo.txt";
  writeMatrix(run.kab, path);
  importRow(table, run, path, "Import of the commuting matrix and save");
}

}  // namespace bench
