// The benchmark table: timings, the probes of the same run they are judged
// against, and the rows printed.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "indicators/indicators.h"

namespace bench {

// The best of several runs after one to warm up, in seconds: the best run is
// the one least disturbed by the rest of the machine. A short routine runs
// until its runs span kLeastSpan, so that one pause of the machine cannot
// cover them all.
inline constexpr double kLeastSpan = 0.02;
template <class F>
double bestTime(F f, int leastRuns = 3, double budget = 0.3) {
  using Clock = std::chrono::steady_clock;
  f();
  double best = 1e30, spent = 0;
  for (int run = 0; run < leastRuns || (spent < budget && (run < 10 || spent < kLeastSpan)); ++run) {
    const auto start = Clock::now();
    f();
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    best = t < best ? t : best;
    spent += t;
  }
  return best;
}

// The machine on all cores, measured in the same run.
struct Probes {
  double readBytesPerSecond = 0;  // summing a block far larger than the caches
  double expSeconds = 0;          // one double exp, spread over all cores
  double powSeconds = 0;          // one double pow, spread over all cores
  double chainAddSeconds = 0;     // one float addition that waits for the one before, on one core
  double termSeconds = 0;         // one product of doubles added to a float sum and rounded, all cores
  double fileReadBytesPerSecond = 0;
  double fileWriteBytesPerSecond = 0;
};

Probes measureProbes(const std::string& scratchFolder);

// The read and the call probes alone, measured again before each section of
// the table, so that a section is judged against the machine as it was
// while it ran.
double measureRead();
void measureCalls(Probes& probes);

// How a row's time is judged.
enum class Target {
  memory,     // bytes of its inputs over its time, against a third of the read probe
  calls,      // within 1.5 times its exp or pow calls on all cores
  chain,      // one sum whose order is fixed: within 1.5 times its dependent additions on one core
  terms,      // many rounded products per input value: within 1.5 times as many on all cores
  models,     // a calibration: within three times a read of the bytes its balancing passes over and 1.5 times its
              // exp or pow calls, for the models it makes
  puntuale,   // under 2 ms
  fileRead,   // within twice a plain read of the same bytes
  fileWrite,  // within twice a plain write of the same bytes, made durable (fsync) as a save is
  view,       // under 50 ms
  mapPaint,   // under 100 ms: a paint of the whole geometry of every comune
  geometry,   // under 1 s: reading the whole geometry of every comune of Italy
  reference,  // within twice the time of `reference` (what GDAL's own copy of the same data takes, or a plain read and
              // save)
  csvWrite,   // within 1.5 times a plain write of the same bytes, made durable (fsync)
};

struct Row {
  std::string what;
  std::string size;
  double seconds = 0;
  double bytes = 0;  // of the inputs, or of the file
  Target target = Target::memory;
  double expCalls = 0, powCalls = 0;
  double chainAdds = 0;                       // additions of its longest sum, each waiting for the one before
  double terms = 0;                           // products added to float sums and rounded, over all its sums
  int passes = 1;                             // over its inputs, as its formula must make them
  int models = 0;                             // Target::models: the models a calibration makes
  double balancingBytes = 0;                  // and the bytes of their balancing's passes
  double reference = 0;                       // Target::reference: the seconds it is measured against
  std::string referenceName = "GDAL's copy";  // and what they time
};

class Table {
 public:
  explicit Table(Probes& probes) : probes_(probes) {}
  void add(const Row& row);
  void section(const std::string& title);
  void printProbes(int threads) const;
  int unmet() const { return unmet_; }

 private:
  double readRatio(const Row& row) const;
  static std::string passes(const Row& row);

  Probes& probes_;
  int unmet_ = 0;
};

// Random values in [lo, hi) from a fixed seed, filled on the pool.
kab::Block randomBlock(std::size_t size, unsigned seed, float lo = 1.0f, float hi = 100.0f);

// The routines of the given commands, all of them when none is given.
void routineRows(Table& table, int zones, int arts, const std::vector<int>& commands);
void zoningRows(Table& table, int zones, int arts);
void fileRows(Table& table);
void commutingRows(Table& table);
void viewRows(Table& table);

// The seconds from the choice of operand file `name` of the drive root in
// the load box of the main window to its spreadsheet painted; -1 when it
// does not load.
double firstWindowLoad(const std::string& name);

}  // namespace bench
