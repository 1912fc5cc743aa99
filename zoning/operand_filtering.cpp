#include "zoning/operand_filtering.h"

#include "core/block_writes.h"
#include "core/thread_pool.h"
#include "core/value_blocks.h"

namespace kab {

namespace {

std::size_t blockSize(int type, std::size_t rows, int numArt) {
  return type == kPuntuale ? rows * numArt : rows * numArt * rows;
}

// Copies the cells of `members` between a Puntuale block of all comuni
// (`whole`, numCom rows) and one of the members only (`part`).
template <bool toPart>
void copyPuntuale(const Block& from, Block& to, int numArt, const std::vector<int>& members) {
  const std::size_t arts = numArt;
  for (std::size_t g = 0; g < members.size(); ++g)
    for (std::size_t a = 0; a < arts; ++a) {
      const std::size_t i = members[g];
      if constexpr (toPart)
        to[g * arts + a] = from[i * arts + a];
      else
        to[i * arts + a] = from[g * arts + a];
    }
}

// Calls row(k, a, piece) for each row (k, articulation a) of `count` rows of
// a Relazionale block, side by side on the pool, and writes the `width`
// values it leaves in `piece` to the row `target(k, a)` of `to`, once and
// around the caches; zeros where row returns false. Each range has a piece
// of its own, zeros when made.
template <class Row, class Target>
void eachRow(std::size_t count, std::size_t arts, std::size_t width, Block& to, Row row, Target target) {
  parallelFor(static_cast<int>(count * arts), leastRows(static_cast<long long>(width)), [&](int first, int last) {
    std::vector<float> piece(width);
    for (std::size_t r = first; r < static_cast<std::size_t>(last); ++r) {
      float* const out = &to[target(r / arts, r % arts) * width];
      if (row(r / arts, r % arts, piece.data()))
        streamOut(piece.data(), out, static_cast<int>(width));
      else
        streamZeros(out, width);
    }
    streamedOut();
  });
}

}  // namespace

std::vector<int> zoneMembers(const std::vector<int>& zonIndex, int numCom, int zone) {
  std::vector<int> members;
  for (int k = 0; k < numCom; ++k)
    if (zonIndex[k] == zone) members.push_back(k);
  return members;
}

// Every cell of the narrowed block is written: it is not cleared first.
Block narrowOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members) {
  Block part = blockToFill(blockSize(type, members.size(), numArt));
  if (type == kPuntuale) {
    copyPuntuale<true>(values, part, numArt, members);
    return part;
  }
  const std::size_t n = numCom, v = members.size(), arts = numArt;
  eachRow(
      v, arts, v, part,
      [&](std::size_t g, std::size_t a, float* piece) {
        const float* from = &values[(members[g] * arts + a) * n];
        for (std::size_t m = 0; m < v; ++m) piece[m] = from[members[m]];
        return true;
      },
      [&](std::size_t g, std::size_t a) { return g * arts + a; });
  return part;
}

// A member's rows are written whole, 0 outside the members, and the rows of
// the comuni outside them 0: every cell of a Relazionale block is written,
// so it is not cleared first.
Block widenOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members) {
  if (type == kPuntuale) {
    Block whole = makeBlock(blockSize(type, numCom, numArt));
    copyPuntuale<false>(values, whole, numArt, members);
    return whole;
  }
  Block whole = blockToFill(blockSize(type, numCom, numArt));
  const std::size_t n = numCom, v = members.size(), arts = numArt;
  std::vector<int> memberOf(n, -1);
  for (std::size_t g = 0; g < v; ++g) memberOf[members[g]] = static_cast<int>(g);
  // Each row sets the members' cells of the piece only: the others stay the
  // zeros the piece was made with.
  eachRow(
      n, arts, n, whole,
      [&](std::size_t i, std::size_t a, float* piece) {
        if (memberOf[i] < 0) return false;
        const float* from = &values[(memberOf[i] * arts + a) * v];
        for (std::size_t m = 0; m < v; ++m) piece[members[m]] = from[m];
        return true;
      },
      [&](std::size_t i, std::size_t a) { return i * arts + a; });
  return whole;
}

}  // namespace kab
