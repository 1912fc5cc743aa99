// The value blocks of the operands. A block is made only when the memory the
// system has free can hold it: the system hands out address space freely and
// would end the program while the block is being filled, where a block
// refused at once lets the command say "Memoria insufficiente" and leave the
// operand table as it was.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/block_allocator.h"

namespace kab {

// A value block in the layouts of the operands; the four slots' blocks.
using Block = std::vector<float, BlockAllocator<float>>;
using Blocks = std::array<Block, 4>;

// A block of `count` zeros; throws std::bad_alloc when it does not fit.
Block makeBlock(std::size_t count);
std::shared_ptr<Block> newBlock(std::size_t count);

// A block of `count` cells for a maker that writes every one of them: its
// memory as it comes, zeros or the values of a block freed before, which
// saves clearing what is written anyway; throws std::bad_alloc when it does
// not fit.
Block blockToFill(std::size_t count);

// The bytes that one new block may take, in place of the memory the system
// has free (tests inject a failed allocation so); nullopt restores the system's.
void setBlockLimit(std::optional<std::size_t> bytes);

}  // namespace kab
