// The files the program reads and writes beside its own state, one record
// each: the menu command that reads or writes it, how corvana-cli spells it,
// the reader or writer of formats/ and, for a reader, its fuzz target
// fuzz/NAME.cpp (tools/fuzz.sh builds and seeds each). A new import or export
// is a record here; the reachability test proves it in the menu, in the
// command line's usage and, for a reader, fuzzed.
#pragma once

#include <any>
#include <string_view>
#include <vector>

namespace kab {

enum class FormatUse { Read, Write };

// A file read or written without a command of the menu.
inline constexpr int kAtStartUp = -1;        // read when the program starts on its drive root
inline constexpr int kCommandLineOnly = -2;  // a verb of corvana-cli only

struct FileFormat {
  std::string_view name;  // the file, as the program's texts name it
  FormatUse use;
  int command;           // its command of the menu (resources/command_ids.h), or kAtStartUp, kCommandLineOnly
  std::string_view cli;  // the verb and its word or option ("importa flussi", "esporta --csv"), or a
                         // global option ("--radice")
  std::any function;     // the reader or writer of formats/, of its own type; empty for what a front end reads or draws
  std::string_view viewsFile = {};   // what a front end reads or draws: the file of views/ or app/ that does
  std::string_view fuzzTarget = {};  // a reader's: fuzz/NAME.cpp
};

const std::vector<FileFormat>& fileFormats();

}  // namespace kab
