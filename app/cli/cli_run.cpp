#include "app/cli/cli_run.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "app/cli/boundaries_verb.h"
#include "app/cli/command_list.h"
#include "app/cli/json.h"
#include "app/cli/study.h"
#include "app/cli/verbs.h"
#include "commands/commuting_commands.h"
#include "commands/indicator_guide.h"
#include "commands/startup.h"
#include "platform/data_folder.h"
#include "platform/drive_lock.h"
#include "platform/line_reader.h"
#include "platform/path_checks.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// The line on the error stream that tells the step and the fraction done;
// only on a terminal.
class Progress {
 public:
  Progress(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
  ~Progress() { clear(); }
  void show(int done, int steps, const std::string& what) {
    if (!enabled_) return;
    err_ << "\r\033[K[" << done + 1 << "/" << steps << "] " << what << " " << 100 * done / std::max(steps, 1) << "%"
         << std::flush;
    shown_ = true;
  }
  void clear() {
    if (shown_) err_ << "\r\033[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  bool enabled_, shown_ = false;
};

// The line of a command file being run, named by every error.
struct ScriptLine {
  std::string file;
  int number;
};

}  // namespace

struct Run {
  Streams io;
  bool json = false;
  bool quiet = false;  // no progress line, no summaries
  fs::path base;       // where the command line was given: relative paths start here
  std::optional<kab::Kab> started;
  bool writes = false;                            // a verb of the run writes into R
  std::unique_ptr<platform::DriveRootLock> lock;  // held from start-up to the end of the run
  std::optional<ScriptLine> line;
};

namespace {

void printError(Run& run, int status, const std::string& text, const std::string& caption = "") {
  if (run.json) {
    Json error = {{"stato", status}, {"titolo", caption}, {"messaggio", text}};
    if (run.line) {
      error["file"] = run.line->file;
      error["riga"] = run.line->number;
    }
    run.io.err << JsonLine({{"errore", error}});
    return;
  }
  run.io.err << "corvana-cli: ";
  if (run.line) run.io.err << run.line->file << ", riga " << run.line->number << ": ";
  run.io.err << (caption.empty() ? "" : caption + ": ") << text << "\n";
}

void printNotice(Run& run, const Message& m) {
  if (run.json)
    run.io.err << JsonLine({{"avviso", {{"titolo", m.caption}, {"messaggio", m.text}}}});
  else
    run.io.err << "corvana-cli: " << messageLine(m) << "\n";
}

// Whether the verb's line writes into R: a line that only reads shares R
// with the window and with other readers.
bool writesRoot(const VerbLine& line) {
  static const std::set<std::string> readers = {"calcola", "converti", "esporta", "stampa", "mappa"};
  if (!readers.count(line.verb)) return true;
  for (const char* option : {"salva", "out", "ascii", "multicriteri"})
    if (line.has(option)) return true;
  return false;
}

// Holds the drive root for the rest of the run, unless another program does.
// A root that could not be locked before (it did not exist) is tried again.
bool lockRoot(Run& run, CliUi& ui) {
  using Mode = platform::DriveRootLock::Mode;
  if (!run.lock || run.lock->state() == platform::DriveRootLock::State::Unavailable)
    run.lock = std::make_unique<platform::DriveRootLock>(run.writes ? Mode::Exclusive : Mode::Shared);
  if (kab::TakeDriveRoot(ui, *run.lock)) return true;
  run.lock.reset();
  return false;
}

// Reads the register and the outlines once, as the window does at start,
// first making the default data folder when it is the first run on it.
bool start(Run& run) {
  if (run.started) return true;
  if (const platform::DataFolderSetup made = platform::prepareDefaultDataFolder(); !made.failure.empty()) {
    printError(run, kExitFailed, made.failure, "Errore");
    return false;
  } else if (!made.notice.empty()) {
    printNotice(run, {made.notice, "Cartella dati", kab::MB_ICONINFORMATION});
  }
  kab::Kab kab;
  CliUi ui(kab);
  // The outlines wait for the first command that draws or exports them.
  const bool ok = lockRoot(run, ui) && kab::InitInstance(kab, ui, false);
  for (const Message& m : ui.messages)
    if (ok || &m != &ui.messages.back()) printNotice(run, m);
  if (!ok) {
    printError(run, kExitFailed, ui.messages.empty() ? "avvio non riuscito" : ui.messages.back().text,
               ui.messages.empty() ? "" : ui.messages.back().caption);
    return false;
  }
  run.started = std::move(kab);
  return true;
}

// What the import of a commuting matrix read: its lines, or one document.
void printCommuting(Run& run, const StudyOutput::Commuting& c) {
  if (!run.json) {
    for (const std::string& line : kab::commutingSummaryLines(c.file, c.read)) run.io.out << line << "\n";
    return;
  }
  const kab::CommutingSummary& s = c.read;
  Json codes = Json::array();
  for (const auto& [code, persons] : s.unknownCodes)
    codes.push_back({{"codice", kab::commutingCodeText(code)}, {"persone", persons}});
  run.io.out << JsonLine({{"comando", kab::CMD_IMPORT_COMMUTING},
                          {"file", c.file},
                          {"record_s", s.recordsS},
                          {"record_l", s.recordsL},
                          {"da", s.estimates ? "L" : "S"},
                          {"persone_lette", s.personsRead},
                          {"persone_di_altro_motivo_o_residenza", s.personsNotChosen},
                          {"persone_all_estero", s.personsAbroad},
                          {"persone_fuori_registro", s.personsUnknown},
                          {"codici_fuori_registro", codes},
                          {"numero_codici_fuori_registro", s.unknownCodeCount},
                          {"persone_date_ai_successori", s.personsMoved},
                          {"persone_fuori_dalle_zone", s.personsOutsideZones},
                          {"persone_nell_operando", s.personsInOperand},
                          {"righe_malformate", s.malformedLines},
                          {"prima_riga_malformata", s.firstMalformedLine}});
}

void printOutput(Run& run, const StudyOutput& output) {
  for (const Message& m : output.notices) printNotice(run, m);
  for (const StudyOutput::List& list : output.lists) {
    if (run.json) {
      run.io.out << JsonLine({{"comando", list.command}, {"titolo", MenuText(list.command)}, {"righe", list.lines}});
    } else {
      for (const std::string& line : list.lines) run.io.out << line << "\n";
    }
  }
  run.io.out << output.standardOutput;
  if (output.commuting && !run.quiet) printCommuting(run, *output.commuting);
  if (output.summary.empty() || run.quiet) return;
  if (run.json)
    run.io.out << JsonLine({{"risultato", output.summary}});
  else
    run.io.out << output.summary << "\n";
}

int runVerb(Run& run, const VerbLine& line);

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;  // a command file is a few lines typed by hand
constexpr std::size_t kMaxScriptLine = 4096;

// Why the drive root cannot be used, "" when it can: checked before the
// first file of it is touched. A root that `confini` makes may be missing.
std::string rootProblem(const std::string& root, bool made) {
  if (root.empty()) return "--radice vuole una cartella, non un nome vuoto";
  std::error_code failed;
  const fs::file_status status = fs::status(root, failed);
  if (!fs::exists(status) && made) return "";
  if (!fs::exists(status)) return "la cartella dati " + root + " non esiste";
  if (!fs::is_directory(status)) return root + " non e' una cartella";
  if (access(root.c_str(), R_OK | X_OK) != 0) return "la cartella dati " + root + " non si puo' leggere";
  return "";
}

// The run whose messages the libraries' own notes join (Qt's, GDAL's).
Run* current = nullptr;

}  // namespace

// Runs the lines of a command file; every line is checked first, and the
// first that fails ends the run, named in its error.
int RunScript(Run& run, const VerbLine& line) {
  // "-" reads the commands from standard input.
  const bool standardInput = line.args[0] == "-";
  const fs::path file = fs::path(line.args[0]).is_absolute() ? fs::path(line.args[0]) : run.base / line.args[0];
  // A folder, a FIFO or a device is no command file, and a file of more
  // than a few thousand lines is none either: neither is waited on or read.
  std::string problem = standardInput ? "" : platform::inputPathProblem(file.string());
  std::error_code unknown;
  const std::string tooLong = "piu' di " + std::to_string(kMaxScriptBytes / 1024) + " KB, non e' un file di comandi";
  if (problem.empty() && !standardInput && fs::file_size(file, unknown) > kMaxScriptBytes) problem = tooLong;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
      problem.empty() && !standardInput ? std::fopen(file.c_str(), "rb") : nullptr,
      [](std::FILE* f) { return f ? std::fclose(f) : 0; });
  std::FILE* in = standardInput ? run.io.in : opened.get();
  const std::string shownName = standardInput ? "ingresso" : file.filename().string();
  if (!in) {
    printError(run, kExitFailed,
               "Impossibile aprire il file: " + file.string() + (problem.empty() ? "" : " (" + problem + ")"),
               "esegui");
    return kExitFailed;
  }
  std::vector<std::pair<int, VerbLine>> lines;
  std::string text;
  platform::LineReader reader(in, kMaxScriptLine, platform::LineEnds::Lf);
  std::uintmax_t bytes = 0;
  for (int number = 1; reader.next(text); ++number) {
    bytes += text.size() + 1;
    if (bytes > kMaxScriptBytes) {  // standard input has no size to check before
      printError(run, kExitFailed, "Impossibile aprire il file: " + shownName + " (" + tooLong + ")", "esegui");
      return kExitFailed;
    }
    if (reader.cut()) {
      run.line = ScriptLine{shownName, number};
      printError(run, kExitUsage, "riga piu' lunga di " + std::to_string(kMaxScriptLine) + " caratteri");
      return kExitUsage;
    }
    // Editors on Windows begin a UTF-8 file with a byte-order mark.
    if (number == 1 && text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
    try {
      const std::vector<std::string> words = SplitLine(text);
      if (words.empty() || words[0][0] == '#') continue;
      VerbLine verb = ParseVerb(words);
      const VerbRunner runner = FindVerb(verb.verb)->runner;
      if (runner == RunScript) throw UsageError(verb.verb + " non si usa dentro un file di comandi");
      // A command of the menu is checked whole: planned on an empty state, with no file touched.
      if (runner == RunStudy && !verb.switches.count("help")) Study(kab::Kab{}, verb, run.base).plan();
      run.writes = run.writes || writesRoot(verb);
      lines.emplace_back(number, std::move(verb));
    } catch (const UsageError& e) {
      run.line = ScriptLine{shownName, number};
      printError(run, kExitUsage, e.what());
      return kExitUsage;
    }
  }
  for (const auto& [number, verb] : lines) {
    run.line = ScriptLine{shownName, number};
    const int status = runVerb(run, verb);
    if (status != kExitOk) return status;
  }
  run.line.reset();
  return kExitOk;
}

namespace {

// The usage of a verb (or of the program), one JSON document with --json.
std::string usageFor(const Run& run, const std::string& verb) {
  return run.json ? JsonLine(Json{{"uso", Usage(verb)}}) : Usage(verb);
}

}  // namespace

// "aiuto": the usage of the verbs, or the guide of one indicator or of all.
int RunHelp(Run& run, const VerbLine& line) {
  const std::string topic = line.args.empty() ? "" : line.args[0];
  const bool markdown = line.switches.count("markdown") > 0;
  if (markdown && topic != "indicatori") throw UsageError("aiuto: --markdown vale solo con aiuto indicatori");
  if (topic == "indicatori") {
    run.io.out << (markdown ? kab::guideMarkdown() : GuideIndex(run.json));
  } else if (!topic.empty() && topic.find_first_not_of("0123456789") == std::string::npos && topic.size() < 9) {
    run.io.out << GuideText(std::stoi(topic), run.json);
  } else {
    run.io.out << usageFor(run, topic);
  }
  return kExitOk;
}

int RunCommandList(Run& run, const VerbLine&) {
  run.io.out << (run.json ? CommandListJson(MenuCommands()) : CommandListText(MenuCommands()));
  return kExitOk;
}

// A verb of the commands of the menu, on the drive root started once.
int RunStudy(Run& run, const VerbLine& line) {
  if (!start(run)) return kExitFailed;
  // A verb on its own takes the state; each line of a command file starts on a copy.
  Study study(run.line ? kab::Kab(*run.started) : std::move(*run.started), line, run.base);
  if (!run.line) run.started.reset();
  Progress progress(run.io.err, run.io.progress && !run.quiet);
  study.onStep = [&progress](int k, int n, const std::string& what) { progress.show(k, n, what); };
  const StudyOutput output = study.run();
  progress.clear();
  printOutput(run, output);
  return kExitOk;
}

// Writes the register of a new region; the verbs after it start on it.
int RunBoundaries(Run& run, const VerbLine& line) {
  kab::Kab none;
  CliUi ui(none);
  if (!lockRoot(run, ui)) {
    printError(run, kExitFailed, ui.messages.back().text, ui.messages.back().caption);
    return kExitFailed;
  }
  const std::string summary = ImportBoundaryFile(line, run.base);
  if (!run.quiet) run.io.out << summary << "\n";
  run.started.reset();
  return kExitOk;
}

namespace {

int runVerb(Run& run, const VerbLine& line) {
  const bool json = run.json, quiet = run.quiet;
  run.json = json || line.switches.count("json");
  run.quiet = quiet || line.switches.count("quiet");
  struct Restore {
    Run& r;
    bool j, q;
    ~Restore() { r.json = j, r.quiet = q; }
  } restore{run, json, quiet};
  try {
    if (line.switches.count("help")) {
      run.io.out << usageFor(run, line.verb);
      return kExitOk;
    }
    return FindVerb(line.verb)->runner(run, line);
  } catch (const UsageError& e) {
    printError(run, kExitUsage, e.what());
    return kExitUsage;
  } catch (const Refusal& r) {
    printError(run, kExitFailed, r.message.text, r.message.caption.empty() ? "Errore" : r.message.caption);
    return kExitFailed;
  }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, Streams streams) {
  std::error_code noFolder;
  Run run{streams, false, false, fs::current_path(noFolder), std::nullopt, false, nullptr, std::nullopt};
  current = &run;
  struct Forget {
    ~Forget() { current = nullptr; }
  } forget;
  const CommandLine command = ParseCommandLine(args);
  run.json = command.json;
  run.quiet = command.quiet;
  if (!command.error.empty()) {
    printError(run, kExitUsage, command.error);
    return kExitUsage;
  }
  if (command.version) {
    run.io.out << (run.json ? JsonLine(Json{{"versione", VersionText()}}) : VersionText() + "\n");
    return kExitOk;
  }
  // Relative paths start in the working folder, which must still exist.
  if (noFolder) {
    printError(run, kExitUsage, "la cartella di lavoro non esiste piu': cambiare cartella e riprovare");
    return kExitUsage;
  }
  if (command.root && !command.line.switches.count("help")) {
    if (const std::string problem = rootProblem(*command.root, command.line.verb == "confini"); !problem.empty()) {
      printError(run, kExitUsage, problem);
      return kExitUsage;
    }
    setenv("CORVANA_ROOT", fs::absolute(*command.root).c_str(), 1);
  }
  run.writes = command.line.verb != "esegui" && writesRoot(command.line);
  return runVerb(run, command.line);
}

void LibraryMessage(const std::string& text) {
  if (current) printNotice(*current, {text, "", 0});
}

}  // namespace cli
