// The memory the system can still give the program.
#pragma once

#include <cstddef>
#include <optional>

namespace platform {

// Bytes the system can give without swapping other programs out (MemAvailable
// of /proc/meminfo); nullopt where the system does not tell.
std::optional<std::size_t> availableMemory();

}  // namespace platform

namespace platform {

// Asks the system to back the whole 2 MB pages inside [start, start + bytes),
// memory not yet touched, with huge pages where it allows them: a large block
// then costs a few hundred page faults on its first touch instead of tens of
// thousands. A hint only; nothing changes where it is refused.
void adviseHugePages(void* start, std::size_t bytes);

// The size of a huge page: a large block is cleared in pieces of whole ones.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace platform
