// The largest exchanges: a Relazionale operand of 2000 comuni, 4 million
// pairs, imported from a flow file and from a coded ASCII file, and exported.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/bench_data.h"
#include "formats/export_formats.h"
#include "formats/import_formats.h"

namespace {

// A register of kZones comuni in 20 provinces of one region.
const kab::Kab& largeRegister() {
  // Built on the first call and then shared, so the files and the benchmarks all use the same
  // codes.
  static const kab::Kab kab = [] {
    kab::Kab k;
    k.numCom = bench::kZones;
    for (int i = 0; i < k.numCom; ++i) {
      k.comReg.push_back(10);
      // Each province takes 100 comuni, so the pair of codes is unique: comune 0 is province 1,
      // code 1, and comune 1999 is province 20, code 100.
      k.comProv.push_back(static_cast<short>(1 + i / 100));
      k.comCodes.push_back(static_cast<short>(1 + i % 100));
      k.comNames.push_back("Comune " + std::to_string(i));
    }
    return k;
  }();
  return kab;
}

// A file written once for the whole run and removed at its end.
class TempFile {
 public:
  // `fill` receives the open stream and only writes; opening and closing stay here.
  template <typename Fill>
  explicit TempFile(Fill fill) {
    // mkstemp overwrites the X's in place, so the name must be a writable array and not a pointer
    // to a literal.
    char name[] = "/tmp/corvana-bench-XXXXXX";
    // Only the name is wanted: the descriptor is closed at once and the file, which now exists, is
    // reopened as a stream.
    close(mkstemp(name));
    path_ = name;
    std::FILE* f = std::fopen(name, "wb");
    fill(f);
    std::fclose(f);
  }
  // The objects are function statics, so this runs at normal program exit.
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Row by row, 2000 x 2000 values from a fixed seed.
const kab::Block& flows() {
  static const kab::Block block = bench::randomBlock(std::size_t(bench::kZones) * bench::kZones, 7, 0.0f, 5000.0f);
  return block;
}

// Every pair "%d,%d,%d,%d,%f" with province and comune codes.
const TempFile& flowFile() {
  static const TempFile file([](std::FILE* f) {
    const kab::Kab& kab = largeRegister();
    const kab::Block& values = flows();
    // i = 0, j = 101 writes "1,1,2,2," and then the value at index 101.
    for (int i = 0; i < kab.numCom; ++i)
      for (int j = 0; j < kab.numCom; ++j)
        std::fprintf(f, "%d,%d,%d,%d,%f\r\n", kab.comProv[i], kab.comCodes[i], kab.comProv[j], kab.comCodes[j],
                     static_cast<double>(values[std::size_t(i) * kab.numCom + j]));
  });
  return file;
}

const TempFile& asciiFile() {
  static const TempFile file([](std::FILE* f) { kab::writeAsciiFile(f, largeRegister(), flows(), 1, bench::kZones); });
  return file;
}

// The path is ready before the timed loop, so writing the input file is not measured; opening and
// closing it are. The block is allocated once and reused.
void runImport(benchmark::State& state, const std::string& path,
               kab::ImportResult (*import)(std::FILE*, const kab::Kab&, int, kab::Block&)) {
  kab::Block block(std::size_t(bench::kZones) * bench::kZones);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const kab::ImportResult result = import(f, largeRegister(), 1, block);
    std::fclose(f);
    // SkipWithError does not leave the loop body, so the stream is closed before the check.
    if (result.status != kab::ImportResult::Status::Ok) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(block.data());
  }
}

void BM_ImportFlowFile(benchmark::State& state) {
  runImport(state, flowFile().path(), kab::importTextValues);
}
void BM_ImportAsciiPairs(benchmark::State& state) {
  runImport(state, asciiFile().path(), kab::importAsciiValues);
}

// Writing to /dev/null leaves the cost of formatting without that of a disk.
void BM_ExportAsciiPairs(benchmark::State& state) {
  for (auto _ : state) {
    std::FILE* f = std::fopen("/dev/null", "wb");
    benchmark::DoNotOptimize(kab::writeAsciiFile(f, largeRegister(), flows(), 1, bench::kZones));
    std::fclose(f);
  }
}

void BM_ExportFilePairs(benchmark::State& state) {
  const kab::NameList& names = largeRegister().comNames;
  for (auto _ : state) {
    std::FILE* f = std::fopen("/dev/null", "wb");
    benchmark::DoNotOptimize(kab::writeExportFile(f, flows(), 1, bench::kZones, names));
    std::fclose(f);
  }
}

}  // namespace

// Times are reported in milliseconds, which suits 4 million pairs per iteration.
BENCHMARK(BM_ImportFlowFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAsciiPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAsciiPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFilePairs)->Unit(benchmark::kMillisecond);
