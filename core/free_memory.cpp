/*
 * Scans /proc/meminfo for one figure and, independently, trims a range to whole huge pages to hint
 * at it through madvise.
 */
#include "core/free_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {

std::optional<std::size_t> availableMemory() {
  std::FILE* info = std::fopen("/proc/meminfo", "r");
  if (!info) return std::nullopt;
  std::optional<std::size_t> bytes;
  char key[64];
  unsigned long long kb = 0;
  // A line without kB still converts two fields, so the scan goes on past it.
  while (!bytes && std::fscanf(info, "%63s %llu kB", key, &kb) == 2)
    if (std::strcmp(key, "MemAvailable:") == 0) bytes = static_cast<std::size_t>(kb) * 1024;
  std::fclose(info);
  return bytes;
}

namespace {

// The whole 2 MB pages inside [start, start + bytes), or none.
bool wholePages(void* start, std::size_t bytes, std::uintptr_t& begin, std::uintptr_t& end) {
  constexpr std::uintptr_t kHuge = kHugePage;
  // Rounded inward: 5 MB from address 1 MB give 2 MB to 6 MB.
  begin = (reinterpret_cast<std::uintptr_t>(start) + kHuge - 1) & ~(kHuge - 1);
  end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kHuge - 1);
  // A short range can leave end below begin, where end - begin would wrap.
  return end > begin;
}

}  // namespace

void adviseHugePages(void* start, std::size_t bytes) {
  std::uintptr_t begin, end;
  if (wholePages(start, bytes, begin, end)) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace platform
