// The model's pool of threads, one per core of the machine, for work whose
// parts are independent: rows, columns or destinations of a block that each
// have their own accumulators. Each part is still computed by one thread in
// its own order, so the results are exactly those of one thread whatever the
// number of threads or the split of the ranges.
//
// The pool holds threads only, never state of a run: two runs share it
// without seeing each other.
#pragma once

#include <algorithm>
#include <functional>

namespace kab {

// The fewest rows of `cellsPerRow` cells worth a range of their own: a range
// should outweigh waking a thread.
inline int leastRows(long long cellsPerRow) {
  constexpr long long kCellsPerRange = 1 << 15;
  return static_cast<int>(std::max(1LL, kCellsPerRange / std::max(1LL, cellsPerRow)));
}

// Calls body(first, last) on consecutive ranges that cover [0, count), side
// by side on the pool's threads and the calling thread, and returns when all
// are done. A range holds at least `least` indices (but for a count below
// it), so that small work stays on the calling thread. A call made while the
// pool is busy (from inside a body, or from another thread) runs its ranges
// on its own thread. An exception thrown by a body is thrown again here once
// every range has ended.
void parallelFor(int count, int least, const std::function<void(int first, int last)>& body);

// The number of threads that share the work, the calling one included.
int poolThreads();

// Clears the upper halves of the calling thread's vector registers. Code
// built for wider vectors, in the libraries a window loads, can leave them
// set; then on some processors every call from this plain SSE code into the
// C library's exp, pow and log (built for wider vectors) pays a state change
// that makes it many times slower. parallelFor clears them on its caller;
// callers with long work outside it clear them first.
void clearVectorState();

// Whether the pool splits every count into ranges of one index (for tests);
// helpers that cut their own ranges then cut them as fine.
bool poolSplitsFinest();

// For tests: `threads` threads (1: every call is one range on the calling
// thread; 0: one per core); `finest` splits every count into ranges of one
// index, whatever the callers ask, so that even the smallest operand is cut.
void setPoolThreads(int threads, bool finest = false);

}  // namespace kab
