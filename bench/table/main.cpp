// corvana_bench_table: one table of every routine, the conversion to
// macrozones, the filtering, the operand files and the views, each beside
// its target as a ratio to the probes of the same run. Run by bench/run.sh.
#include <QApplication>
#include <clocale>
#include <cstdio>

#include "bench/table/measure.h"
#include "indicators/thread_pool.h"
#include "tests/support/drive_root.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");

  const testing_support::TempDriveRoot scratch;
  bench::Probes probes = bench::measureProbes(scratch.root());
  bench::Table table(probes);
  table.printProbes(kab::poolThreads());
  bench::routineRows(table, 2000, 10);
  bench::routineRows(table, 7904, 1);
  bench::zoningRows(table, 2000, 10);
  bench::zoningRows(table, 7904, 1);
  bench::fileRows(table);
  bench::viewRows(table);
  std::printf("\n%d figures below their targets\n", table.unmet());
  return 0;
}
