#include "formats/text_pieces.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <thread>
#include <vector>

#include "core/thread_pool.h"

namespace kab {

namespace {

// The texts of one batch; their memory is kept from batch to batch, so that
// only the first batch lays out fresh pages.
using Batch = std::vector<std::string>;

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
// A batch of small pieces holds about this much text: small enough that the
// writing of one overlaps the making of the next.
constexpr std::size_t kBatchBytes = std::size_t{2} << 20;

// Pieces made side by side: a few per thread, so that a thread slowed by
// the rest of the machine does not hold the batch up (tests: two, so that a
// few rows make several batches).
int piecesPerBatch() {
  return poolSplitsFinest() ? 2 : 4 * poolThreads();
}

// The pieces of the batch after `made`: by the size of the pieces just made,
// as many as hold the text of a batch, since a piece's size was only guessed
// (the pairs of a sparse long form, most of them without a line).
int nextBatchSize(const Batch& made) {
  std::size_t bytes = 0;
  for (const std::string& text : made) bytes += text.size();
  const std::size_t least = static_cast<std::size_t>(piecesPerBatch());
  if (poolSplitsFinest() || made.empty()) return static_cast<int>(least);
  const std::size_t perPiece = std::max<std::size_t>(1, bytes / made.size());
  return static_cast<int>(std::clamp(kBatchBytes / perPiece, least, std::size_t{1} << 20));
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

// The texts in as few system calls as the system takes: many pieces can be
// small (a sparse long form), and each call costs as much as writing tens
// of kilobytes.
bool writeBatch(int fd, const Batch& batch) {
  std::vector<iovec> parts;
  std::size_t bytes = 0;
  for (const std::string& text : batch)
    if (!text.empty()) parts.push_back({const_cast<char*>(text.data()), text.size()}), bytes += text.size();
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  for (std::size_t k = 0; k < parts.size();) {
    ssize_t put = ::writev(fd, &parts[k], static_cast<int>(std::min<std::size_t>(parts.size() - k, IOV_MAX)));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    for (; k < parts.size() && static_cast<std::size_t>(put) >= parts[k].iov_len; ++k) put -= parts[k].iov_len;
    if (put > 0) {
      parts[k].iov_base = static_cast<char*>(parts[k].iov_base) + put;
      parts[k].iov_len -= static_cast<std::size_t>(put);
    }
  }
  // The disk starts on the batch while the next ones are made, so that the
  // file's final sync finds little left to write (a hint: errors are the sync's).
  if (start >= 0) ::sync_file_range(fd, start, static_cast<off_t>(bytes), SYNC_FILE_RANGE_WRITE);
  return true;
}

}  // namespace

int rowsPerPiece(int rows, std::size_t rowBytes) {
  if (poolSplitsFinest()) return 1;
  const std::size_t bySize = std::max<std::size_t>(1, kPieceBytes / std::max<std::size_t>(1, rowBytes));
  // A text of one piece at most is made on the calling thread, the pool left asleep.
  if (bySize >= static_cast<std::size_t>(rows)) return std::max(1, rows);
  return std::max(1, std::min(static_cast<int>(bySize), rows / piecesPerBatch()));
}

bool writeTextPieces(std::FILE* file, int count, const std::function<void(int, std::string&)>& make) {
  // What the stream holds goes first; the pieces then go straight to its file.
  if (std::fflush(file) != 0) return false;
  const int fd = fileno(file);
  Batch made, written;
  makeBatch(made, 0, std::min(piecesPerBatch(), count), make);
  bool ok = true;
  for (int next = static_cast<int>(made.size()); !made.empty() && ok;) {
    const int size = std::min(nextBatchSize(made), count - next);
    std::swap(made, written);
    // The last batch, or the only one, goes out from here.
    if (size == 0) return writeBatch(fd, written);
    // The batch made goes out on its own thread while the pool makes the next.
    const std::jthread writer([&] { ok = writeBatch(fd, written); });
    makeBatch(made, next, size, make);
    next += size;
  }
  return ok;
}

}  // namespace kab
