// File names as the program's users know them: patterns and names match
// ignoring case, and an open file is held exclusively (an advisory lock),
// so a file another program holds counts as one that cannot be opened.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The path of the entry of `directory` whose name equals `name` ignoring
// case (an exact match wins), or directory/name when there is none.
std::string resolveName(const std::string& directory, const std::string& name);

// Names of the regular files of `directory` matching a "*.EXT"-style pattern
// ('*' and '?' wildcards) ignoring case, sorted by name.
std::vector<std::string> listFiles(const std::string& directory, const std::string& pattern);

bool matchesPattern(const std::string& name, const std::string& pattern);

// A file opened with exclusive sharing. Empty (false) when it cannot be
// opened, another holder has it locked, it is no regular file (a FIFO, a
// device, a folder: refused at once, never waited on), or its real location
// lies outside the drive root.
class ExclusiveFile {
 public:
  enum class Mode { Read, Write, ReadWrite };
  ExclusiveFile() = default;
  ExclusiveFile(const std::string& path, Mode mode);
  ~ExclusiveFile();
  ExclusiveFile(ExclusiveFile&& other) noexcept;
  ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }
  bool close();            // false when buffered data could not be written
  long long size() const;  // bytes in the file, so readers check it before reading

 private:
  std::FILE* file_ = nullptr;
};

// Opens `name` in the current directory (found ignoring case) exclusively.
ExclusiveFile openExclusive(const std::string& name, ExclusiveFile::Mode mode);

bool fileExists(const std::string& name);  // in the current directory, ignoring case

// Little-endian fields of the binary files.
bool readInt16(std::FILE* f, short& value);
bool writeInt16(std::FILE* f, short value);

}  // namespace platform
