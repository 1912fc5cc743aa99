// One verb of corvana-cli run on a fresh state: the operands loaded, the
// zoning entered, the command run and the result saved, each step a command
// of the menu: its operation called with the values of the line, refused as
// the menu rules refuse its item.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/cli_options.h"
#include "app/cli/cli_ui.h"
#include "commands/operation.h"
#include "formats/commuting_matrix.h"
#include "model/kab_state.h"

namespace cli {

// The plot options of the line, as PLOTOPTBOX would be filled in.
struct PlotAnswer {
  int colorType = 0;                // a PlotScale
  std::optional<int> numColors;     // the classes chosen in the list, 1..16
  std::vector<std::string> limits;  // the texts typed in the limit fields (manual scale)
  bool blackWhite = false;
  std::optional<int> colorRamp;  // the colours chosen in their list
  bool showCounts = false;
  bool reverse = false;               // "Inverti colori"
  std::optional<std::string> centre;  // the text of "Centro:": "media" or a value
};

// A step that cannot be done, with the message the command gave or the
// refusal of the menu rules: exit status 1.
struct Refusal {
  Message message;
};

// What a verb printed: the lines of the list statistics, a summary.
struct StudyOutput {
  struct List {
    int command;
    std::vector<std::string> lines;
  };
  std::vector<List> lists;
  std::vector<Message> notices;  // boxes that did not stop the command
  std::string summary;           // the result left, "" for none
  std::string standardOutput;    // the bytes of the file written to "-"
  struct Commuting {
    std::string file;
    kab::CommutingSummary read;
  };
  std::optional<Commuting> commuting;  // what the import of a commuting matrix read
};

// A file written for standard output ("-" in place of its path): made in a
// folder of its own, read back once the verb is done, removed with it.
class StdoutFile {
 public:
  explicit StdoutFile(const std::string& extension);
  ~StdoutFile();
  StdoutFile(const StdoutFile&) = delete;
  StdoutFile& operator=(const StdoutFile&) = delete;
  const std::string& path() const { return path_; }
  std::string bytes() const;

 private:
  std::string folder_, path_;
};

class Study {
 public:
  // `started` is the state after start-up; `base` resolves relative paths.
  Study(kab::Kab started, const VerbLine& line, std::filesystem::path base);

  // Called before each step with its number, the number of steps and its name.
  std::function<void(int, int, const std::string&)> onStep;

  // Checks the line and lays out its steps without running any: throws
  // UsageError for a line that is not a valid use of its verb.
  void plan();

  // Runs the verb, planned first if it was not. Throws UsageError or Refusal.
  StudyOutput run();

  kab::Kab& state() { return kab_; }

 private:
  using Step = std::pair<std::string, std::function<void()>>;

  void planWorkspace(const std::vector<std::string>& operands);
  void planCalcola();
  void planConverti();
  void planImporta();
  void planEsporta();
  void planGis();
  void planStampa();
  void planMappa();
  void planImportaCsv();
  void planImportaPendolarismo();
  void planSave(const std::string& name);
  void planCsv();
  void planDropInputs();

  void add(const std::string& what, std::function<void()> action) { plan_.emplace_back(what, std::move(action)); }
  // A step that runs the operation of command c, named by its menu text.
  void operation(int command, std::function<kab::Outcome()> run, const std::string& what = "");
  // Runs the operation of command c, refused as the menu refuses its item.
  void command(int command, const std::function<kab::Outcome()>& run);
  // Ends the verb with the box of a refused operation.
  void check(const kab::Outcome& outcome) const;
  int zoneOf(const std::string& name) const;
  void printFirst(const std::string& file);
  kab::Outcome setPlotOptions(const PlotAnswer& answer);
  void answerReplace(const std::optional<std::string>& question, const std::string& caption);
  [[noreturn]] void refuse(const std::string& text, const std::string& caption) const;
  std::string path(const std::string& file) const;
  // A file to read: from the working folder, else a file of R/KAB by that name.
  std::string inputPath(const std::string& file) const;
  // The path of the file of `option`, "-" for standard output: a file of `extension`.
  std::string outputPath(const std::string& option, const std::string& extension);
  // Why the files of an operand, or a zoning, are not in R/KAB, "" when they are.
  std::string missingOperand(const std::vector<std::string>& files) const;
  std::string importSource(const std::string& given, const std::string& extension) const;
  std::string missingZoning(const std::string& name, const std::string& option) const;

  VerbLine line_;
  std::filesystem::path base_;
  kab::Kab kab_;
  CliUi ui_;
  std::vector<Step> plan_;
  bool planned_ = false;
  StudyOutput output_;
  std::unique_ptr<StdoutFile> stdout_;
};

// A name as LOADBOX, NAMEBOX and OPLOADBOX take it: 1 to 8 characters, none
// of the refused ones. Throws UsageError naming `what`.
std::string plainName(const std::string& name, const std::string& what);

}  // namespace cli
