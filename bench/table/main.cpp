// corvana_bench_table: one table of every routine, the conversion to
// macrozones, the filtering, the operand files and the views, each beside
// its target as a ratio to the probes of the same run. Run by bench/run.sh;
// arguments name the parts to run (routines, national, zoning, files,
// commuting, views), all of them when none is named; numbers choose the routines by
// their command. "first-load NAME" prints only the milliseconds of the first
// load of operand NAME in the main window, on the drive root of
// $CORVANA_ROOT (bench/e2e.py runs it).
#include <QApplication>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "bench/table/measure.h"
#include "core/thread_pool.h"
#include "tests/support/drive_root.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  if (argc == 3 && std::strcmp(argv[1], "first-load") == 0) {
    const double seconds = bench::firstWindowLoad(argv[2]);
    std::printf("%.2f\n", seconds * 1e3);
    return seconds < 0 ? 1 : 0;
  }

  const testing_support::TempDriveRoot scratch;
  bench::Probes probes = bench::measureProbes(scratch.root());
  bench::Table table(probes);
  table.printProbes(kab::poolThreads());
  std::vector<int> commands;
  std::vector<const char*> names;
  for (int k = 1; k < argc; ++k)
    if (std::isdigit(static_cast<unsigned char>(argv[k][0])))
      commands.push_back(std::atoi(argv[k]));
    else
      names.push_back(argv[k]);
  const std::pair<const char*, std::function<void()>> parts[] = {
      {"routines", [&] { bench::routineRows(table, 2000, 10, commands); }},
      {"national", [&] { bench::routineRows(table, 7904, 1, commands); }},
      {"zoning",
       [&] {
         bench::zoningRows(table, 2000, 10);
         bench::zoningRows(table, 7904, 1);
       }},
      {"files", [&] { bench::fileRows(table); }},
      {"commuting", [&] { bench::commutingRows(table); }},
      {"views", [&] { bench::viewRows(table); }},
  };
  for (const auto& [name, run] : parts) {
    bool wanted = names.empty();
    for (const char* asked : names) wanted = wanted || std::strcmp(asked, name) == 0;
    if (wanted) run();
  }
  std::printf("\n%d figures below their targets\n", table.unmet());
  return 0;
}
