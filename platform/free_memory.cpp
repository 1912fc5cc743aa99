/*
 * Scans /proc/meminfo pair by pair until the wanted key turns up, and converts its figure to
 * bytes: 2048 kB gives 2097152.
 */
#include "platform/free_memory.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::optional<std::size_t> availableMemory() {
  std::FILE* info = std::fopen("/proc/meminfo", "r");
  if (!info) return std::nullopt;
  std::optional<std::size_t> bytes;
  char key[64];
  unsigned long long kb = 0;
  while (!bytes && std::fscanf(info, "%63s %llu kB", key, &kb) == 2)
    if (std::strcmp(key, "MemAvailable:") == 0) bytes = static_cast<std::size_t>(kb) * 1024;
  std::fclose(info);
  return bytes;
}

}  // namespace platform
