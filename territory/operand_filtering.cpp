#include "territory/operand_filtering.h"

#include "indicators/block_writes.h"
#include "indicators/thread_pool.h"
#include "model/value_blocks.h"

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

// Calls row(g, a, piece) for each row (member g, articulation a) of a
// Relazionale block, side by side on the pool, and writes the `width`
// values it leaves in `piece` to the row `target(g, a)` of `to`, once and
// around the caches. Each range has a piece of its own, zeros when made.
template <class Row, class Target>
void eachMemberRow(std::size_t members, std::size_t arts, std::size_t width, Block& to, Row row, Target target) {
  parallelFor(static_cast<int>(members * arts), leastRows(static_cast<long long>(width)), [&](int first, int last) {
    std::vector<float> piece(width);
    for (std::size_t r = first; r < static_cast<std::size_t>(last); ++r) {
      row(r / arts, r % arts, piece.data());
      streamOut(piece.data(), &to[target(r / arts, r % arts) * width], static_cast<int>(width));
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
  eachMemberRow(
      v, arts, v, part,
      [&](std::size_t g, std::size_t a, float* piece) {
        const float* from = &values[(members[g] * arts + a) * n];
        for (std::size_t m = 0; m < v; ++m) piece[m] = from[members[m]];
      },
      [&](std::size_t g, std::size_t a) { return g * arts + a; });
  return part;
}

// The rows of comuni outside the members stay as made, 0; a member's rows
// are written whole, 0 outside the members.
Block widenOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members) {
  Block whole = makeBlock(blockSize(type, numCom, numArt));
  if (type == kPuntuale) {
    copyPuntuale<false>(values, whole, numArt, members);
    return whole;
  }
  const std::size_t n = numCom, v = members.size(), arts = numArt;
  // Each row sets the members' cells of the piece only: the others stay the
  // zeros the piece was made with.
  eachMemberRow(
      v, arts, n, whole,
      [&](std::size_t g, std::size_t a, float* piece) {
        const float* from = &values[(g * arts + a) * v];
        for (std::size_t m = 0; m < v; ++m) piece[members[m]] = from[m];
      },
      [&](std::size_t g, std::size_t a) { return members[g] * arts + a; });
  return whole;
}

}  // namespace kab
