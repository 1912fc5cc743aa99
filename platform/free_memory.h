// The memory the system can still give the program.
#pragma once

#include <cstddef>
#include <optional>

namespace platform {

// Bytes the system can give without swapping other programs out (MemAvailable
// of /proc/meminfo); nullopt where the system does not tell.
std::optional<std::size_t> availableMemory();

}  // namespace platform
