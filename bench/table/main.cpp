// corvana_bench_table: one table of every routine, the conversion to
// macrozones, the filtering, the operand files and the views, each beside
// its target as a ratio to the probes of the same run. Run by bench/run.sh;
// arguments name the parts to run (routines, national, zoning, files,
// views), all of them when none is named.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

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
  const std::pair<const char*, std::function<void()>> parts[] = {
      {"routines", [&] { bench::routineRows(table, 2000, 10); }},
      {"national", [&] { bench::routineRows(table, 7904, 1); }},
      {"zoning",
       [&] {
         bench::zoningRows(table, 2000, 10);
         bench::zoningRows(table, 7904, 1);
       }},
      {"files", [&] { bench::fileRows(table); }},
      {"views", [&] { bench::viewRows(table); }},
  };
  for (const auto& [name, run] : parts) {
    bool wanted = argc == 1;
    for (int k = 1; k < argc; ++k) wanted = wanted || std::strcmp(argv[k], name) == 0;
    if (wanted) run();
  }
  std::printf("\n%d figures below their targets\n", table.unmet());
  return 0;
}
