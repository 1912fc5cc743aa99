#include "formats/text_pieces.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "core/thread_pool.h"

namespace kab {

namespace {

// The texts of one batch; their memory is kept from batch to batch, so that
// only the first batch lays out fresh pages.
using Batch = std::vector<std::string>;

// Pieces made side by side: a few per thread, so that a thread slowed by
// the rest of the machine does not hold the batch up (tests: two, so that a
// few rows make several batches).
int piecesPerBatch() {
  return poolSplitsFinest() ? 2 : 4 * poolThreads();
}

void makeBatch(Batch& batch, int first, int count, const std::function<void(int, std::string&)>& make) {
  batch.resize(static_cast<std::size_t>(std::max(0, count)));
  parallelFor(count, 1, [&](int from, int to) {
    for (int k = from; k < to; ++k) {
      batch[k].clear();
      make(first + k, batch[k]);
    }
  });
}

bool writeBatch(std::FILE* file, const Batch& batch) {
  for (const std::string& text : batch)
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return false;
  return true;
}

}  // namespace

int rowsPerPiece(int rows, std::size_t rowBytes) {
  constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
  if (poolSplitsFinest()) return 1;
  const std::size_t bySize = std::max<std::size_t>(1, kPieceBytes / std::max<std::size_t>(1, rowBytes));
  return std::max(1, std::min(static_cast<int>(std::min<std::size_t>(bySize, rows)), rows / piecesPerBatch()));
}

bool writeTextPieces(std::FILE* file, int count, const std::function<void(int, std::string&)>& make) {
  const int size = piecesPerBatch();
  Batch made, written;
  makeBatch(made, 0, std::min(size, count), make);
  bool ok = true;
  for (int first = 0; first < count && ok; first += size) {
    std::swap(made, written);
    // The batch made goes out on its own thread while the pool makes the next.
    const std::jthread writer([&] { ok = writeBatch(file, written); });
    makeBatch(made, first + size, std::min(size, count - first - size), make);
  }
  return ok;
}

}  // namespace kab
