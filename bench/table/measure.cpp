/*
 * Measures what the machine itself can do, in memory reads, maths calls, additions and plain file
 * transfers, and judges each timed row against those figures. measureProbes must fill them all
 * before a Table is used, since the rows divide by them. Table::section takes the memory and
 * arithmetic probes again before each group of rows, while the file probes stay as first measured.
 * Table::add then picks the rule from the row's target, prints the line and counts the rows that
 * miss.
 */
#include "bench/table/measure.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/thread_pool.h"

namespace bench {

namespace {

constexpr std::size_t kProbeFloats = std::size_t(1) << 28;  // 1 GB, far beyond the caches
// 2^24 arguments divide exactly into the groups of 4096 that callsAll hands out, so dividing its
// time by this count gives the true cost of a call.
constexpr std::size_t kProbeCalls = std::size_t(1) << 24;

// Sums the block on every core, sixteen accumulators side by side per thread.
float readAll(const kab::Block& block) {
  std::atomic<float> total = 0;
  const int chunks = kab::poolThreads() * 8;
  kab::parallelFor(chunks, 1, [&](int first, int last) {
    // Multiplying before dividing makes neighbouring ranges meet with no gap or overlap: 1000
    // floats in 3 chunks split at 333 and 666.
    const std::size_t begin = block.size() * first / chunks, end = block.size() * last / chunks;
    float s[16] = {};
    // Sixteen independent sums let the additions run in vectors without changing the order within
    // any one sum. Fewer than 16 floats at the end of a range are passed over, which is nothing
    // beside 1 GB.
    for (std::size_t k = begin; k + 16 <= end; k += 16)
      for (int q = 0; q < 16; ++q) s[q] += block[k + q];
    float sum = 0;
    for (float x : s) sum += x;
    total.fetch_add(sum);
  });
  return total;
}

// f over arguments like the distance-decay ones, on every core.
template <class F>
double callsAll(const kab::Block& distances, F f) {
  std::atomic<double> total = 0;
  kab::parallelFor(static_cast<int>(distances.size() / 4096), 1, [&](int first, int last) {
    double s = 0;
    // The second argument cycles through ten values from 0.05 to 0.95, so that it is no constant:
    // k = 13 gives 0.35.
    for (std::size_t k = std::size_t(first) * 4096; k < std::size_t(last) * 4096; ++k)
      s += f(double(distances[k]), 0.05 + 0.1 * (k % 10));
    total.fetch_add(s);
  });
  return total;
}

// A plain read, or a plain write made durable as the program's saves are.
double plainFileTime(const std::string& path, std::vector<char>& bytes, bool write) {
  return bestTime([&] {
    const int fd = write ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : ::open(path.c_str(), O_RDONLY);
    std::size_t done = 0;
    // One call may move fewer bytes than asked, so the loop goes on from where the last one
    // stopped, and ends early at an error or the end of the file.
    while (done < bytes.size()) {
      const ssize_t n = write ? ::write(fd, bytes.data() + done, bytes.size() - done)
                              : ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // The fsync is inside the timing: without it the probe would measure little more than a copy
    // into the system's cache.
    if (write) ::fsync(fd);
    ::close(fd);
  });
}

std::string megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
  return text;
}

}  // namespace

// The block is split into 256 chunks whatever the number of threads, each with its own generator,
// so a given seed and size yield the same values on every machine and at any thread count.
kab::Block randomBlock(std::size_t size, unsigned seed, float lo, float hi) {
  kab::Block b(size);
  const int chunks = 256;
  kab::parallelFor(chunks, 1, [&](int first, int last) {
    for (int c = first; c < last; ++c) {
      // The generator would stay at zero forever if it started there. The seed fills only the
      // upper 32 bits, and the odd constant times 1 to 256 leaves the lower ones nonzero, so no
      // chunk can start at zero.
      std::uint64_t x = (std::uint64_t(seed) << 32) ^ (0x9E3779B97F4A7C15ull * (c + 1));
      for (std::size_t k = size * c / chunks; k < size * (c + 1) / chunks; ++k) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // The top 24 bits are exactly what a float can hold, and give a fraction from 0 up to but
        // not including 1: x >> 40 = 8388608 is 0.5, the middle of the range from lo to hi.
        b[k] = lo + (hi - lo) * float(x >> 40) / float(1 << 24);
      }
    }
  });
  return b;
}

// One float accumulator over a block that stays in the first cache: each
// addition waits for the one before, as in a sum whose order is fixed.
double measureChain() {
  // Static, so that the repeated probes reuse it. 4096 floats take 16 KB.
  static const kab::Block terms = randomBlock(std::size_t(1) << 12, 3);
  constexpr int kRounds = 1 << 10;
  // Storing the sum in a volatile obliges the compiler to carry out the additions; the other
  // probes use their sinks likewise.
  volatile float sink = 0;
  const double seconds = bestTime([&] {
    float s = 0;
    for (int round = 0; round < kRounds; ++round)
      for (float x : terms) s = s + x;
    sink = s;
  });
  return seconds / (double(terms.size()) * kRounds);
}

// s[k] = float(s[k] + double(x[k]) × w): the term of the weighted sums,
// every sum rounded to float after each addition, on the widest vectors the
// machine has, as the routines' own kernels are built.
__attribute__((target_clones("avx512f", "avx2", "default"))) void addTerms(float* __restrict s,
                                                                           const float* __restrict x, int n, double w) {
  // __restrict promises that s and x do not overlap, which frees the loop to work in vectors; a
  // caller must keep that promise.
  for (int k = 0; k < n; ++k) s[k] = static_cast<float>(s[k] + double(x[k]) * w);
}

// The terms of sums side by side that stay in the first cache, on every core.
double measureTerms() {
  constexpr int kSums = 1024, kRounds = 1 << 12;
  static const kab::Block x = randomBlock(kSums, 4);
  const int threads = kab::poolThreads();
  std::atomic<float> sink = 0;
  const double seconds = bestTime([&] {
    kab::parallelFor(threads, 1, [&](int first, int last) {
      for (int t = first; t < last; ++t) {
        // Each task sums into an array of its own, so the threads share only x, which they just
        // read.
        float s[kSums] = {};
        for (int round = 0; round < kRounds; ++round) addTerms(s, x.data(), kSums, 1.0 / (round + 1));
        // Using one of the sums keeps the work from being dropped, and the remainder keeps the
        // index inside the array for any thread count.
        sink.fetch_add(s[t % kSums]);
      }
    });
  });
  // Divides by the terms of all threads together, so this is the machine's rate and not one
  // core's: 8 threads make 33,554,432 terms, and 10 ms for them is about 0.3 ns each.
  return seconds / (double(threads) * kSums * kRounds);
}

// The exp and pow figures are elapsed time over calls made on all cores at once, so they lie below
// what a single call costs one core. Rows that run on every core compare with them directly.
void measureCalls(Probes& p) {
  static const kab::Block distances = randomBlock(kProbeCalls, 2);
  volatile double sink = 0;
  p.expSeconds = bestTime([&] { sink = callsAll(distances, [](double d, double b) { return std::exp(-b * d); }); }) /
                 double(kProbeCalls);
  p.powSeconds = bestTime([&] { sink = callsAll(distances, [](double d, double b) { return std::pow(d, -b); }); }) /
                 double(kProbeCalls);
  p.chainAddSeconds = measureChain();
  p.termSeconds = measureTerms();
}

// The 1 GB block is built at the first call and kept until the program ends, so later sections pay
// only for the reading.
double measureRead() {
  static const kab::Block big = randomBlock(kProbeFloats, 1);
  volatile float sink = 0;
  return double(big.size() * 4) / bestTime([&] { sink = readAll(big); });
}

Probes measureProbes(const std::string& scratchFolder) {
  Probes p;
  p.readBytesPerSecond = measureRead();
  measureCalls(p);
  // Each file probe moves the bytes of the row it stands beside: the ten
  // 2000 x 2000 operand files loaded, the one saved (a durable write has a
  // fixed cost, which more bytes would spread thinner).
  std::vector<char> loaded(std::size_t(160) << 20, 1), saved(2 + std::size_t(16) * 1000 * 1000, 1);
  const std::string path = scratchFolder + "/probe.bin";
  // This first write is not measured: it puts in place the file that the next line reads. The
  // write probe then truncates that file and fills it with the smaller block.
  plainFileTime(path, loaded, true);
  p.fileReadBytesPerSecond = double(loaded.size()) / plainFileTime(path, loaded, false);
  p.fileWriteBytesPerSecond = double(saved.size()) / plainFileTime(path, saved, true);
  ::unlink(path.c_str());
  return p;
}

void Table::printProbes(int threads) const {
  std::printf("Probes of this run, on all %d threads:\n", threads);
  std::printf("  read of a 1 GB block      %8.1f GB/s\n", probes_.readBytesPerSecond / 1e9);
  std::printf("  double exp                %8.3f ns per call\n", probes_.expSeconds * 1e9);
  std::printf("  double pow                %8.3f ns per call\n", probes_.powSeconds * 1e9);
  std::printf("  float sum, one chain      %8.3f ns per addition (one core)\n", probes_.chainAddSeconds * 1e9);
  std::printf("  rounded product terms     %8.4f ns per term\n", probes_.termSeconds * 1e9);
  std::printf("  plain read of 160 MB      %8.1f GB/s\n", probes_.fileReadBytesPerSecond / 1e9);
  std::printf("  plain write, fsync, 16 MB %8.1f GB/s\n", probes_.fileWriteBytesPerSecond / 1e9);
}

void Table::section(const std::string& title) {
  // A machine's speed drifts during a long run, so the rows are held against figures taken just
  // before them.
  probes_.readBytesPerSecond = measureRead();
  measureCalls(probes_);
  std::printf("\nProbes again: read %.1f GB/s, exp %.3f ns, pow %.3f ns, chain %.3f ns, term %.4f ns",
              probes_.readBytesPerSecond / 1e9, probes_.expSeconds * 1e9, probes_.powSeconds * 1e9,
              probes_.chainAddSeconds * 1e9, probes_.termSeconds * 1e9);
  std::printf("\n%-44s %-9s %9s %9s  %-26s %s\n", title.c_str(), "size", "ms", "GB/s", "ratio : target", "met");
}

// The bytes of the row's inputs, times the passes its formula makes over
// them, over its time, as a share of the read probe.
double Table::readRatio(const Row& row) const {
  // For example 160 MB passed over twice in 20 ms is 16 GB/s; against a probe of 40 GB/s that is
  // 0.40, above the third that is asked.
  return row.bytes * row.passes / row.seconds / probes_.readBytesPerSecond;
}

std::string Table::passes(const Row& row) {
  return row.passes == 1 ? "" : std::to_string(row.passes) + "x ";
}

void Table::add(const Row& row) {
  const double ms = row.seconds * 1e3;
  char bandwidth[16] = "", ratio[48] = "";
  // The printed GB/s counts the bytes once, while the ratio counts every pass, so the two can
  // differ by that factor. Rows without bytes leave the column blank.
  if (row.bytes > 0) std::snprintf(bandwidth, sizeof bandwidth, "%.1f", row.bytes / row.seconds / 1e9);
  bool met = false;
  switch (row.target) {
    case Target::memory: {
      const double r = readRatio(row);
      met = r >= 1.0 / 3;
      std::snprintf(ratio, sizeof ratio, "%.2f of %sread : >= 0.33", r, passes(row).c_str());
      break;
    }
    case Target::calls: {
      // The expected time is that of the row's own mix of calls, so a row using both functions is
      // still labelled pow.
      const double calls = row.expCalls * probes_.expSeconds + row.powCalls * probes_.powSeconds;
      const double r = row.seconds / calls;
      met = r <= 1.5;
      std::snprintf(ratio, sizeof ratio, "%.2f x %s : <= 1.5", r, row.powCalls > 0 ? "pow" : "exp");
      break;
    }
    case Target::chain:
    case Target::terms: {
      // Bound by the slower of its reading and its arithmetic: either target will do.
      const bool chain = row.target == Target::chain;
      const double r =
          row.seconds / (chain ? row.chainAdds * probes_.chainAddSeconds : row.terms * probes_.termSeconds);
      const double read = readRatio(row);
      met = r <= 1.5 || read >= 1.0 / 3;
      // Prints the measure by which the row passes: the read share when it is high enough,
      // otherwise the arithmetic ratio, which then decides alone.
      if (read >= 1.0 / 3)
        std::snprintf(ratio, sizeof ratio, "%.2f of read : >= 0.33", read);
      else
        std::snprintf(ratio, sizeof ratio, "%.2f x %s : <= 1.5", r, chain ? "chain" : "terms");
      break;
    }
    case Target::models: {
      const double calls = row.expCalls * probes_.expSeconds + row.powCalls * probes_.powSeconds;
      // The allowances are already in the divisor, so the limit is 1. If the balancing bytes take
      // 1 s to read and the calls 2 s, the budget is 3 + 3 = 6 s, and a row of 4.5 s scores 0.75.
      const double r = row.seconds / (3 * row.balancingBytes / probes_.readBytesPerSecond + 1.5 * calls);
      met = r <= 1;
      std::snprintf(ratio, sizeof ratio, "%.2f x %d models : <= 1", r, row.models);
      break;
    }
    case Target::puntuale:
      met = ms < 2;
      std::snprintf(ratio, sizeof ratio, "%.3f ms : < 2 ms", ms);
      break;
    case Target::fileRead:
    case Target::fileWrite: {
      // Turns the probe's speed into the time a plain transfer of this row's bytes would take.
      const double plain = row.bytes / (row.target == Target::fileRead ? probes_.fileReadBytesPerSecond
                                                                       : probes_.fileWriteBytesPerSecond);
      const double r = row.seconds / plain;
      met = r <= 2;
      std::snprintf(ratio, sizeof ratio, "%.2f x %s %s : <= 2", r, row.target == Target::fileRead ? "read" : "write",
                    megabytes(row.bytes).c_str());
      break;
    }
    case Target::reference: {
      const double r = row.seconds / row.reference;
      met = r <= 2;
      std::snprintf(ratio, sizeof ratio, "%.2f x %s : <= 2", r, row.referenceName.c_str());
      break;
    }
    case Target::csvWrite: {
      // The text's own length is used, at the speed of the 16 MB durable write, so a longer text
      // is allowed proportionally more time.
      const double r = row.seconds / (row.bytes / probes_.fileWriteBytesPerSecond);
      met = r <= 1.5;
      std::snprintf(ratio, sizeof ratio, "%.2f x write %s : <= 1.5", r, megabytes(row.bytes).c_str());
      break;
    }
    case Target::view:
      // This limit and the two below are fixed times that no probe scales, so a slower machine can
      // miss them with the same code.
      met = ms < 50;
      std::snprintf(ratio, sizeof ratio, "%.1f ms : < 50 ms", ms);
      break;
    case Target::mapPaint:
      met = ms < 100;
      std::snprintf(ratio, sizeof ratio, "%.1f ms : < 100 ms", ms);
      break;
    case Target::geometry:
      met = ms < 1000;
      std::snprintf(ratio, sizeof ratio, "%.0f ms : < 1 s", ms);
      break;
  }
  if (!met) ++unmet_;
  std::printf("%-44.44s %-9s %9.3f %9s  %-26s %s\n", row.what.c_str(), row.size.c_str(), ms, bandwidth, ratio,
              met ? "yes" : "NO");
  // Flushed row by row, so that a long run shows its progress and keeps the rows already printed
  // if it is cut short.
  std::fflush(stdout);
}

}  // namespace bench
