// Large text files made side by side: the text is cut into pieces that can
// be made apart (the lines of a range of rows), made on the pool a batch at
// a time, and written in their order while the next batch is made.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace kab {

// Writes pieces 0 .. count-1 to `file` in that order, piece k the text that
// make(k, text) appends to an empty `text`. The stream is flushed first and
// the pieces go straight to its file, so nothing may be written through the
// stream after them. False when a write failed (no batch is made after it).
bool writeTextPieces(std::FILE* file, int count, const std::function<void(int piece, std::string& text)>& make);

// The rows of `rows` whose text a piece holds, each row about `rowBytes`:
// about a megabyte, so that the two batches in memory take a few hundred,
// but enough pieces for every thread to share the work.
int rowsPerPiece(int rows, std::size_t rowBytes);

}  // namespace kab
