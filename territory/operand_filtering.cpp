#include "territory/operand_filtering.h"

#include "indicators/thread_pool.h"
#include "model/value_blocks.h"

namespace kab {

namespace {

// Copies the cells of `members` between a block of all comuni (`whole`,
// numCom rows) and one of the members only (`part`), in either direction.
// The members' rows are copied side by side on the pool.
template <bool toPart>
void copyMembers(const Block& from, Block& to, int type, int numCom, int numArt, const std::vector<int>& members) {
  const std::size_t n = numCom, v = members.size(), arts = numArt;
  if (type == kPuntuale) {
    for (std::size_t g = 0; g < v; ++g)
      for (std::size_t a = 0; a < arts; ++a) {
        const std::size_t i = members[g];
        if constexpr (toPart)
          to[g * arts + a] = from[i * arts + a];
        else
          to[i * arts + a] = from[g * arts + a];
      }
    return;
  }
  parallelFor(static_cast<int>(v), leastRows(static_cast<long long>(arts * v)), [&](int first, int last) {
    for (std::size_t g = first; g < static_cast<std::size_t>(last); ++g) {
      const std::size_t i = members[g];
      for (std::size_t a = 0; a < arts; ++a) {
        const std::size_t wholeRow = (i * arts + a) * n, partRow = (g * arts + a) * v;
        for (std::size_t m = 0; m < v; ++m) {
          if constexpr (toPart)
            to[partRow + m] = from[wholeRow + members[m]];
          else
            to[wholeRow + members[m]] = from[partRow + m];
        }
      }
    }
  });
}

std::size_t blockSize(int type, std::size_t rows, int numArt) {
  return type == kPuntuale ? rows * numArt : rows * numArt * rows;
}

}  // namespace

std::vector<int> zoneMembers(const std::vector<int>& zonIndex, int numCom, int zone) {
  std::vector<int> members;
  for (int k = 0; k < numCom; ++k)
    if (zonIndex[k] == zone) members.push_back(k);
  return members;
}

Block narrowOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members) {
  Block part = makeBlock(blockSize(type, members.size(), numArt));
  copyMembers<true>(values, part, type, numCom, numArt, members);
  return part;
}

Block widenOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members) {
  Block whole = makeBlock(blockSize(type, numCom, numArt));
  copyMembers<false>(values, whole, type, numCom, numArt, members);
  return whole;
}

}  // namespace kab
