/*
 * Turns one parsed command line into a list of named steps and runs them on a study held in
 * memory, as if the menu commands were chosen one after the other. plan() picks the method for the
 * verb, which checks the options and queues closures; run() then calls them in order. Steps share
 * kab_ (the study), ui_ (the boxes shown) and output_ (what run returns). Their order matters:
 * planWorkspace sets modes and loads operands first, then comes the verb's command, and saving
 * works on operand 1. A wrong line throws UsageError, mostly while planning, and a command that
 * cannot go on throws Refusal.
 */
#include "app/cli/study.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <new>
#include <set>
#include <sstream>

#include "app/cli/command_list.h"
#include "app/cli/drawing_library.h"
#include "commands/color_ramps.h"
#include "commands/commuting_commands.h"
#include "commands/csv_commands.h"
#include "commands/exchange_commands.h"
#include "commands/gis_commands.h"
#include "commands/indicator_dispatch.h"
#include "commands/indicator_table.h"
#include "commands/map_commands.h"
#include "commands/menu_rules.h"
#include "commands/operand_commands.h"
#include "commands/operand_filter.h"
#include "commands/operation.h"
#include "commands/thematic_classes.h"
#include "commands/typed_numbers.h"
#include "commands/zoning_modes.h"
#include "formats/zoning_file.h"
#include "model/operand_table.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/text_codec.h"

namespace cli {

namespace {

// Also the limit for the numbered names of planImportaPendolarismo, where the digits count among
// the 8.
constexpr int kNameLength = 8;  // the name boxes take 8 characters
constexpr int kMaxFiles = 10;   // OPLOADBOX takes up to ten files

// Empty items are kept: "a,,b" gives three items and an empty text gives one empty item, so
// callers never get an empty list.
std::vector<std::string> splitList(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // At the last item end is npos and the count is far too large; substr cuts it at the end of
    // the text.
    items.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return items;
    start = end + 1;
  }
}

// Such an indicator makes lines of text and no operand, so planCalcola refuses to save it and asks
// for its lines instead of running it.
bool isListStatistic(int c) {
  const kab::IndicatorDescriptor* d = kab::findIndicator(c);
  return d && d->kind == kab::IndicatorKind::List;
}

// An indicator of the menu that calcola runs: every one but the settings,
// which are options of the line.
bool isMenuIndicator(int c) {
  const kab::IndicatorDescriptor* d = kab::findIndicator(c);
  return d && d->kind != kab::IndicatorKind::Setting;
}

// Knows only two types, so anything but Puntuale reads as Relazionale; run() gives it the type of
// an operand that exists.
const char* typeName(int type) {
  return type == kab::kPuntuale ? "Puntuale" : "Relazionale";
}

std::string articulations(int n) {
  return n == 1 ? "1 articolazione" : std::to_string(n) + " articolazioni";
}

// A field of DISTCOEFBOX or PLOTOPTBOX shows its value as "%f"; OK reads
// every field back, the ones left as they were included.
float fieldValue(const std::string& text) {
  // atof reads the number at the start and ignores the rest, and gives 0 where there is none:
  // "--", the text of a closed field, becomes 0. Nothing is reported, so input that must be
  // refused goes through platform::typedNumber instead.
  return static_cast<float>(std::atof(platform::withDecimalPoint(text.substr(0, 99)).c_str()));
}

// Six decimals are kept, so 0.1234567 becomes "0.123457". The buffer is ample: the largest float
// needs 39 digits, a point, 6 decimals and perhaps a sign, 47 characters in all.
std::string shownValue(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return buffer;
}

// The coefficients typed on the line: texts of the fields of DISTCOEFBOX
// changed, the others read back as the box shows them.
struct CoefficientAnswer {
  // A field absent from the map was not typed and keeps its present value. An empty item between
  // two commas is in the map, so it does count as typed.
  std::map<int, std::string> beta, mu;  // field index 0..9 -> text
  std::optional<std::string> alfabeta, tLim;

  // Returns a changed copy of c. Each field passes through its text, so even those not typed are
  // rounded to six decimals. With two beta values, beta[0] and beta[1] take the typed texts and
  // beta[2] to beta[9] are read back from their own.
  kab::Coefficients over(kab::Coefficients c) const {
    auto field = [](const std::map<int, std::string>& typed, int v, float value) {
      const auto it = typed.find(v);
      return fieldValue(it == typed.end() ? shownValue(value) : it->second);
    };
    // Ten is the number of fields in each list; planWorkspace refuses an eleventh value, so no
    // typed index is left unread here.
    for (int v = 0; v < 10; ++v) {
      c.beta[v] = field(beta, v, c.beta[v]);
      c.mu[v] = field(mu, v, c.mu[v]);
    }
    c.alfabeta = fieldValue(alfabeta.value_or(shownValue(c.alfabeta)));
    c.tLim = fieldValue(tLim.value_or(shownValue(c.tLim)));
    return c;
  }
};

// The sizes are compared first because the subtraction is unsigned: with a text shorter than end
// it would wrap round and substr would throw.
bool endsWithIgnoringCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && kab::sameName(text.substr(text.size() - end.size()), end);
}

// `name` without `extension` at its end, in upper or lower case.
std::string withoutExtension(const std::string& name, const std::string& extension) {
  // The extension comes with its point: "dati.txt" and ".TXT" give "dati", while "dati" comes back
  // unchanged. In inListOrder the extension has no point.
  if (!endsWithIgnoringCase(name, extension)) return name;
  return name.substr(0, name.size() - extension.size());
}

// The files of an operand as OPLOADBOX gives them: upper case, in the order
// of its list, which is sorted ignoring case.
std::vector<std::string> inListOrder(const std::vector<std::string>& files, const std::string& extension) {
  // The order typed on the line does not count: "b+a" and "A+B" give the same list. Whole file
  // names are compared, because the point and extension can place a name that begins another one
  // differently from the bare names.
  std::vector<std::string> names;
  for (const std::string& name : files) names.push_back(platform::upper(name));
  std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return kab::beforeIgnoringCase(a + "." + extension, b + "." + extension);
  });
  return names;
}

// A text typed in a name box of `what`: at most 8 characters.
std::string typedText(const std::string& text, const std::string& what) {
  // The limit is on characters, counted by platform::characterCount, and not on bytes. Which
  // characters may appear is left to plainName, for names that become files.
  if (text.empty() || platform::characterCount(text) > kNameLength)
    throw UsageError(what + ": da 1 a 8 caratteri (" + text + ")");
  return text;
}

}  // namespace

// Gives the name back unchanged so that it can be checked inside another expression, as
// planWorkspace does while looking for duplicates.
std::string plainName(const std::string& name, const std::string& what) {
  if (!kab::isOperandFileName(name))
    throw UsageError(what + ": nome non valido \"" + name +
                     "\" (da 1 a 8 caratteri, senza spazi ne' \\ . : - / ? * + & \" =)");
  return name;
}

// Makes a folder of its own and only names the file inside it, which the export then creates;
// nothing is there yet to be replaced. The extension is kept because planMappa and planStampa
// check the ending of the path they get back.
StdoutFile::StdoutFile(const std::string& extension) {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvana-uscita-XXXXXX").string();
  // mkdtemp writes the final name over the six X's, so it needs the string's own characters and
  // not a constant copy.
  if (!mkdtemp(pattern.data())) throw Refusal{{"Impossibile creare un file temporaneo per l'uscita", "Errore", 0}};
  folder_ = pattern;
  path_ = folder_ + "/uscita" + extension;
}

// Takes the error code form of remove_all, since an exception leaving a destructor would end the
// program. It also cleans up when a step throws and the study is destroyed.
StdoutFile::~StdoutFile() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

// Binary mode keeps each byte as written, as PNG and PDF need. A file that cannot be opened gives
// an empty string, not an error.
std::string StdoutFile::bytes() const {
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

Study::Study(kab::Kab started, const VerbLine& line, std::filesystem::path base)
    : line_(line), base_(std::move(base)), kab_(std::move(started)), ui_(kab_) {}

// A relative name starts from base_, not from the process's current folder. The path is tidied as
// text only: from /a/b, "../c.csv" becomes /a/c.csv without looking at the disk.
std::string Study::path(const std::string& file) const {
  if (file.empty()) throw UsageError(line_.verb + ": manca il nome del file");
  const std::filesystem::path p(file);
  return (p.is_absolute() ? p : base_ / p).lexically_normal().string();
}

// The working folder comes first, and the data folder is tried only for a name without a slash.
// When neither has the file the first path is returned, so the later error names the place the
// user would expect.
std::string Study::inputPath(const std::string& file) const {
  const std::string here = path(file);
  std::error_code failed;
  if (std::filesystem::exists(here, failed) || file.find('/') != std::string::npos) return here;
  const std::string kab = platform::resolveName(platform::kabDirectory(), file);
  return std::filesystem::is_regular_file(kab, failed) ? kab : here;
}

// The option must be present, for its value is read without a test. "-" stands for the standard
// output: the command writes to a temporary file, and run() reads it back when all steps are done.
std::string Study::outputPath(const std::string& option, const std::string& extension) {
  const std::string file = *line_.value(option);
  if (file != "-") return path(file);
  // The output carries the bytes of one file, so a second "-" is refused before anything runs.
  if (stdout_) throw UsageError(line_.verb + ": un solo file sull'uscita (-)");
  stdout_ = std::make_unique<StdoutFile>(extension);
  return stdout_->path();
}

namespace {

// The zonings of R/KAB, by their files' names without .KAB.
std::vector<std::string> zoningNames() {
  std::vector<std::string> names;
  // The pattern ends in .KAB, so each name has at least the 4 characters cut here: "ZONE.KAB"
  // gives "ZONE".
  for (const std::string& file : platform::listFiles(platform::kabDirectory(), "*.KAB"))
    names.push_back(file.substr(0, file.size() - 4));
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "nessuna" : out;
}

// A folder of that name does not count, and an error while looking is taken as absence.
bool inKab(const std::string& fileName) {
  std::error_code failed;
  return std::filesystem::is_regular_file(platform::resolveName(platform::kabDirectory(), fileName), failed);
}

// The zoning whose operands have files of `extension`, "" for none.
std::string zoningOfExtension(const std::string& extension, int numCom) {
  // Opens the zoning files one by one and stops at the first match, skipping those that do not
  // read well. It runs only to explain an operand that was not found, so ordinary runs do not pay
  // for it.
  for (const std::string& name : zoningNames()) {
    kab::Zoning zoning;
    if (kab::readZoningFile(platform::kabDirectory() + "/" + name + ".KAB", numCom, 1, zoning) == kab::ZoningRead::Ok &&
        platform::upper(zoning.extension) == platform::upper(extension))
      return name;
  }
  return "";
}

}  // namespace

// Returns the text of the refusal, or "" when the file is there, so that the caller chooses the
// box. The message lists the zonings present, to put a mistyped name right.
std::string Study::missingZoning(const std::string& name, const std::string& option) const {
  if (inKab(name + ".KAB")) return "";
  return "Il file specificato non esiste: " + name + ".KAB nella cartella " + platform::kabDirectory() + " (--" +
         option + " sceglie fra le zonizzazioni: " + joined(zoningNames()) + ")";
}

// Must run inside a step: currExt is the extension of the mode in use, which earlier steps may
// have changed. Only the first file not found is told.
std::string Study::missingOperand(const std::vector<std::string>& files) const {
  for (const std::string& file : files) {
    const std::string name = platform::upper(file), wanted = name + "." + kab_.currExt;
    if (inKab(wanted)) continue;
    const std::string text =
        "Impossibile aprire il file: " + wanted + ": non c'e' nella cartella " + platform::kabDirectory();
    // A file of that name for another mode says which mode reads it.
    for (const std::string& other : platform::listFiles(platform::kabDirectory(), name + ".*")) {
      // The pattern asked for a point, so rfind finds one: "ZONE.DAT" gives "DAT".
      const std::string extension = platform::upper(other.substr(other.rfind('.') + 1));
      // When neither this nor the DAT test explains the file, the loop tries the next one, and the
      // general message below is the last resort.
      const std::string zoning = zoningOfExtension(extension, kab_.numCom);
      if (extension == "DAT")
        return text + "; " + other + " e' un operando per comune (senza --zonizzazione, o con --somma o --media)";
      if (!zoning.empty())
        return text + "; " + other + " e' un operando della zonizzazione " + zoning + " (--zonizzazione " + zoning +
               ")";
    }
    return text + " (--radice sceglie un'altra cartella dati)";
  }
  return "";
}

// Does not return: the statements after a call to it are reached only when the caller's test did
// not lead here.
void Study::refuse(const std::string& text, const std::string& caption) const {
  throw Refusal{{text, caption, kab::MB_OK | kab::MB_ICONEXCLAMATION}};
}

// Runs the operation of command c with the values of the line: refused
// when the menu rules gray its item, stopped at the box that ends it.
void Study::command(int c, const std::function<kab::Outcome()>& run) {
  // The rules are asked now and not while planning, because the steps before this one decide
  // whether the item is available.
  if (const auto why = kab::refusalOf(kab_, c)) refuse(kab::refusalMessage(c, *why), MenuText(c));
  // Marks where this command's messages begin: with 3 messages before and 5 after, only those at 3
  // and 4 become notices, and nothing is told twice.
  const std::size_t seen = ui_.messages.size();
  kab::Outcome outcome;
  try {
    outcome = run();
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an ordinary outcome, so it ends the verb as a refusal like any
    // other box.
    outcome = kab::noMemory("Errore");  // as the window's router tells it
  }
  // Both tests come before the copy below, so a command that fails adds none of its ui_ messages
  // to the notices. ui_.failure is looked at even when the outcome is empty.
  check(outcome);
  if (ui_.failure) throw Refusal{*ui_.failure};
  for (std::size_t k = seen; k < ui_.messages.size(); ++k) output_.notices.push_back(ui_.messages[k]);
}

// The zone of the filter zoning named `name` ignoring case, -1 for "" (the
// whole data).
int Study::zoneOf(const std::string& name) const {
  // The result is a position in kab::filterZones, which follows the filter zoning in use, so the
  // filter mode must have been entered: callers ask from within a step.
  if (name.empty()) return -1;
  const kab::NameList zones = kab::filterZones(kab_);
  for (std::size_t z = 0; z < zones.size(); ++z)
    if (kab::sameName(zones[z], name)) return static_cast<int>(z);
  throw Refusal{{"Zona \"" + name + "\" non presente nella zonizzazione filtro", "Filtra Operando",
                 kab::MB_OK | kab::MB_ICONHAND}};
}

// An empty outcome means the command went through; a filled one is the box that ended it, passed
// on with its own caption and flags.
void Study::check(const kab::Outcome& outcome) const {
  if (outcome) throw Refusal{{outcome->text, outcome->caption, outcome->flags}};
}

// The question before a file is replaced, answered by --sovrascrivi: Yes,
// told as a notice, or No, which ends the verb.
void Study::answerReplace(const std::optional<std::string>& question, const std::string& caption) {
  // No question means there is nothing to replace. Callers ask before they write, within the same
  // step, so a No leaves the old file untouched.
  if (!question) return;
  if (!line_.has("sovrascrivi"))
    throw Refusal{{*question + "\nNo: il file resta com'era (--sovrascrivi lo ricopre).", caption,
                   kab::MB_OK | kab::MB_ICONHAND}};
  output_.notices.push_back({*question + "\nSi' (--sovrascrivi).", caption, kab::MB_YESNO | kab::MB_ICONQUESTION});
}

// The step outlives the plan method that queues it, so c and run are copied. It also keeps a
// pointer to this study, which must therefore stay where it is until run() ends.
void Study::operation(int c, std::function<kab::Outcome()> run, const std::string& what) {
  add(what.empty() ? MenuText(c) : what, [this, c, run] { command(c, run); });
}

// The operands of the line, in the zoning mode its options ask for.
void Study::planWorkspace(const std::vector<std::string>& operands) {
  // Queues, in this order, the coefficients, the matrix switches, the zoning or filter mode, the
  // loading of operands, the conversion and the choice of a zone. Importing verbs pass no operands
  // and get only the steps for the modes and settings.
  const auto zoning = line_.value("zonizzazione"), filter = line_.value("filtro"), zone = line_.value("zona");
  const bool sum = line_.has("somma"), mean = line_.has("media");
  const std::string& v = line_.verb;
  // Options that contradict each other are refused here, before this method queues a step.
  if (sum && mean) throw UsageError(v + ": --somma o --media, non tutte e due");
  if ((sum || mean) && !zoning) throw UsageError(v + ": --somma e --media vogliono --zonizzazione");
  if (zoning && filter) throw UsageError(v + ": --zonizzazione o --filtro, non tutte e due");
  if (zone && !filter) throw UsageError(v + ": --zona vuole --filtro");
  if (zoning) plainName(*zoning, "--zonizzazione");
  if (filter) plainName(*filter, "--filtro");

  if (line_.has("beta") || line_.has("mu") || line_.has("alfabeta") || line_.has("tlim")) {
    CoefficientAnswer typed;
    // One value per articulation: more values than any operand has are a
    // decimal comma taken for a separator far more often than a wish.
    std::size_t articulations = 0;
    // Takes the operand with the most files: "A+B" and "C" give 2. It stays 0 when there are no
    // operands, and the check against it is then skipped.
    for (const std::string& operand : operands) articulations = std::max(articulations, splitList(operand, '+').size());
    for (const char* name : {"beta", "mu"}) {
      const auto list = line_.value(name);
      if (!list) continue;
      const std::vector<std::string> values = splitList(*list, ',');
      // Ten is the number of fields for each coefficient, whatever the operands.
      if (values.size() > 10) throw UsageError(v + ": --" + name + " ha al massimo 10 valori");
      // With an operand of one file, "0,05" is split into "0" and "05": 2 values for 1
      // articulation, so it is refused instead of being read as 0 and 5.
      if (articulations > 0 && values.size() > articulations)
        throw UsageError(
            v + ": --" + name + " ha " + std::to_string(values.size()) + " valori per " +
            (articulations == 1 ? std::string("1 articolazione") : std::to_string(articulations) + " articolazioni") +
            ": un valore per articolazione, separati da virgole, con il punto decimale (0.05)");
      // Values go by position: the first is for field 0, the second for field 1. Fields past the
      // last value keep what they had.
      for (std::size_t k = 0; k < values.size(); ++k) (name[0] == 'b' ? typed.beta : typed.mu)[int(k)] = values[k];
    }
    typed.alfabeta = line_.value("alfabeta");
    typed.tLim = line_.value("tlim");
    operation(kab::CMD_COEFFICIENTS, [this, typed] {
      kab_.coefficients = typed.over(kab_.coefficients);
      return kab::Outcome();
    });
  }
  for (const auto& [option, item] :
       {std::pair{"ignora-diagonale", kab::CMD_IGNORE_DIAG}, std::pair{"ignora-nulli", kab::CMD_IGNORE_NULL}})
    if (line_.has(option))
      operation(item, [this, command = item] {  // clang 14 captures no structured binding
        // The line can only turn these switches on; without the option no step is queued and the
        // setting stays as it was.
        kab::SetSwitch(kab_, ui_, command, true);
        return kab::Outcome();
      });
  // The zoning files are named as LOADBOX gives them, in upper case.
  const std::string zoningName = platform::upper(zoning.value_or("")),
                    filterName = platform::upper(filter.value_or(""));
  // Queued at one of two places below, depending on whether a conversion is asked for. The file is
  // looked up when the step runs, and the message then lists the zonings present at that moment.
  const auto enterMacrozones = [this, zoningName] {
    if (const std::string missing = missingZoning(zoningName, "zonizzazione"); !missing.empty())
      refuse(missing, "Errore");
    return kab::EnterMacrozones(kab_, ui_, zoningName);
  };
  // Without a conversion the mode comes before the loading, so that currExt is already the
  // zoning's own extension when the operand files are looked for.
  if (zoning && !sum && !mean) operation(kab::CMD_PER_MACROZONE, enterMacrozones);
  if (filter)
    operation(kab::CMD_PER_COMUNE_FILTERED, [this, filterName] {
      if (const std::string missing = missingZoning(filterName, "filtro"); !missing.empty()) refuse(missing, "Errore");
      return kab::EnterFilterMode(kab_, ui_, filterName);
    });
  for (const std::string& operand : operands) {
    std::vector<std::string> files = splitList(operand, '+');
    // Names are compared in upper case, as they will be opened, so "dati+DATI" counts as the same
    // file twice.
    std::set<std::string> distinct;
    for (const std::string& f : files)
      if (!distinct.insert(platform::upper(plainName(f, "operando"))).second)
        throw UsageError(v + ": il file " + f + " compare due volte in " + operand);
    if (files.size() > kMaxFiles) throw UsageError(v + ": un operando e' fatto di al massimo 10 file");
    // The step is named after the operand as typed, since the menu text would be the same for each
    // load.
    operation(
        kab::CMD_OP_LOAD,
        [this, files] {
          // Checked here, ahead of the load, to give a message that can say which mode reads a
          // file of that name.
          if (const std::string missing = missingOperand(files); !missing.empty()) refuse(missing, "Errore");
          return kab::LoadOperandFiles(kab_, ui_, inListOrder(files, kab_.currExt));
        },
        "Caricamento di " + operand);
  }
  if (zoning && (sum || mean)) {
    // With a conversion the operands are loaded per comune first. The way to convert must be set
    // before the macrozone mode is entered, since the step that enters it is given only the
    // zoning's name.
    operation(mean ? kab::CMD_CONVERT_MEAN : kab::CMD_CONVERT_SUM, [this, mean] {
      kab::SetConversion(kab_, ui_, mean ? kab::kByMean : kab::kBySum);
      return kab::Outcome();
    });
    operation(kab::CMD_PER_MACROZONE, enterMacrozones);
  }
  // Each operand has its own menu command, numbered from CMD_FILTER_FIRST: the first uses that
  // number, the second the next. The same zone goes to each, and its name is looked up in the step
  // because the filter zoning is not in use earlier.
  if (zone)
    for (std::size_t s = 0; s < operands.size(); ++s)
      operation(kab::CMD_FILTER_FIRST + static_cast<int>(s),
                [this, s, zone] { return kab::FilterOperand(kab_, ui_, static_cast<int>(s), zoneOf(*zone)); });
}

// The inputs go, so the result is the only operand and operand 1.
void Study::planDropInputs() {
  // Relies on the result being the last operand and on closing a data window taking its operand
  // out of the list. With two inputs and a result the count goes 3, 2, 1. The loop always closes
  // the first, because the others move down.
  add("Chiusura degli operandi", [this] {
    while (kab_.numOp() > 1) ui_.destroyWindow(kab_.operands[0].dataWindow);
  });
}

// Saves operand 1 under `name` as the save command does.
void Study::planSave(const std::string& name) {
  // The name is checked while planning, so a bad one stops the verb before long work. The question
  // and the save share one command, which lets the menu rules speak first.
  plainName(name, "--salva");
  add(MenuText(kab::CMD_OP_SAVE), [this, name] {
    // With no operand there is nothing to save, and the step ends without a message.
    if (kab_.numOp() < 1) return;
    // Asked ahead of the command, so an operand that cannot be saved is refused before the
    // question about replacing the file.
    check(kab::savable(kab_, 0));
    command(kab::CMD_OP_SAVE, [&] {
      answerReplace(kab::replaceQuestion(kab_, name), "Salvataggio dati");
      return kab::SaveOperandAs(kab_, ui_, 0, name, true);
    });
  });
}

// Writes operand 1 as CSV as "Esporta CSV..." does, the file type chosen
// by --punto-decimale.
void Study::planCsv() {
  // Does nothing without --csv, so verbs call it without testing first; a lone --punto-decimale is
  // still refused.
  if (line_.has("punto-decimale") && !line_.has("csv")) throw UsageError(line_.verb + ": --punto-decimale vuole --csv");
  if (!line_.has("csv")) return;
  // Worked out while planning, which also reserves the standard output for "-" before any step
  // runs.
  const std::string target = outputPath("csv", ".csv");
  const int type = line_.has("punto-decimale") ? 1 : 0;
  const bool allPairs = line_.has("tutte-le-coppie");
  // The name as given: the window's dialog adds ".csv" to a name without one, the command line does not.
  operation(kab::CMD_EXPORT_CSV, [this, target, type, allPairs] {
    answerReplace(kab::csvReplaceQuestion(target), "Esportazione dati");
    // The decimal mark decides the base style; the choice of writing all pairs is laid over it.
    kab::CsvStyle style = kab::csvStyleOf(type == 1);
    style.allPairs = allPairs;
    return kab::ExportCsvTable(kab_, ui_, target, style, true);
  });
}

// All that can be judged from the line is judged before the first step: the number, the count of
// operands, the answer to the command's question and the saving options. The parser is expected to
// have supplied at least one argument.
void Study::planCalcola() {
  const std::string& text = line_.args[0];
  char* end = nullptr;
  // The whole text must be a number: "12x" leaves end at the x and is refused. An empty text
  // leaves end on the closing zero, so it needs its own test.
  const long c = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || !isMenuIndicator(static_cast<int>(c)))
    throw UsageError("calcola: " + text + " non e' un indicatore del menu (corvana-cli comandi li elenca)");
  const int n = static_cast<int>(c);
  const std::vector<std::string> operands(line_.args.begin() + 1, line_.args.end());
  // The descriptor exists, as isMenuIndicator has just accepted the number.
  const int wanted = static_cast<int>(kab::findIndicator(n)->inputs.size());
  if (static_cast<int>(operands.size()) != wanted)
    throw UsageError("calcola " + text + ": \"" + MenuText(n) + "\" vuole " + std::to_string(wanted) +
                     (wanted == 1 ? " operando" : " operandi") + ", ne sono dati " + std::to_string(operands.size()));
  std::optional<std::string> answer;
  // The options of each question: they answer it only for the commands that ask it.
  for (const kab::Question q : kab::kQuestions) {
    // The flags of one question are different names for the same answer; the first is the one used
    // in messages.
    const std::vector<std::string>& flags = kab::questionFlags(q);
    std::vector<std::string> given;
    for (const std::string& f : flags)
      if (line_.has(f)) given.push_back(f);
    if (given.empty()) continue;
    if (given.size() > 1) throw UsageError("calcola: --" + given[0] + " e --" + given[1] + " sono la stessa domanda");
    // An answer to a question this command does not ask is refused and not ignored, so the user
    // does not believe it had an effect.
    if (kab::findIndicator(n)->asks != q)
      throw UsageError("calcola: --" + flags[0] + " vale per " + kab::numbersInWords(kab::commandsAsking(q)));
    // Only the length is checked here; whether the text is a number is decided in the step, which
    // shows the box for it.
    answer = typedText(*line_.value(given[0]), "--" + flags[0]);
  }
  // The question the window asks before the command is answered on the line, never left to a default.
  const kab::Question asks = kab::findIndicator(n)->asks;
  if (!answer && asks != kab::Question::None)
    throw UsageError("calcola " + text + ": vuole --" + kab::questionFlags(asks)[0] +
                     (asks == kab::Question::Iterations ? " N" : " X") + ", la risposta a \"" +
                     kab::questionPrompt(asks) + "\"");
  const bool list = isListStatistic(n);
  if (list && (line_.has("salva") || line_.has("csv")))
    throw UsageError("calcola " + text + ": una statistica non fa un operando da salvare");

  planWorkspace(operands);
  // The step looks the descriptor up again and takes only plain values with it, since the locals
  // of the plan are gone by then.
  operation(n, [this, n, answer, list]() -> kab::Outcome {
    const kab::IndicatorDescriptor& c = *kab::findIndicator(n);
    std::optional<double> value;
    if (answer) {
      value = kab::readAnswer(c.asks, *answer);
      // The box is returned, not thrown, so command() turns it into a refusal and the indicator is
      // not run.
      if (!value)
        return kab::Box{platform::notANumberText(*answer), kab::questionCaption(c),
                        kab::MB_OK | kab::MB_ICONEXCLAMATION};
    }
    if (!list) return kab::RunIndicator(kab_, ui_, n, value);
    // StatisticLines gets only the study and the number, so the answer must be stored first.
    // RunIndicator above is handed the value directly.
    kab::takeAnswer(kab_, ui_, c, value);
    output_.lists.push_back({n, kab::StatisticLines(kab_, n)});
    return kab::Outcome();
  });
  // Both ways of saving write operand 1, so the inputs must go first. Otherwise they stay, and
  // run() describes the last operand instead.
  if (line_.has("salva") || line_.has("csv")) planDropInputs();
  if (const auto name = line_.value("salva")) planSave(*name);
  planCsv();
}

// Has no command of its own: planWorkspace loads the operand per comune and converts it on
// entering the macrozones, and the rest is saving.
void Study::planConverti() {
  if (!line_.has("zonizzazione") || !(line_.has("somma") || line_.has("media")))
    throw UsageError("converti: vuole --zonizzazione NOME e --somma o --media");
  // The run keeps nothing in memory afterwards, so without a place to write the converted operand
  // would be lost.
  if (!line_.has("salva") && !line_.has("csv")) throw UsageError("converti: vuole --salva NOME o --csv FILE");
  planWorkspace(line_.args);
  if (const auto name = line_.value("salva")) planSave(*name);
  planCsv();
}

// The values are read into an operand that already exists: the one named by --su, loaded from its
// file, or a new empty one. Either way it is operand 1, which planSave writes at the end.
void Study::planImporta() {
  const std::string format = line_.args[0];
  if (format != "censimento" && format != "flussi" && format != "ascii")
    throw UsageError("importa: il formato e' censimento, flussi o ascii, non " + format);
  if (line_.has("relazionale") && format != "ascii")
    throw UsageError("importa: --relazionale vale per ascii (censimento e' Puntuale, flussi Relazionale)");
  if (!line_.has("salva")) throw UsageError("importa: vuole --salva NOME");
  const std::string given = line_.args[1], extension = format == "ascii" ? ".ASC" : ".TXT";
  if (given.empty()) throw UsageError("importa: manca il nome del file");
  if (const auto base = line_.value("su")) {
    planWorkspace({*base});
  } else {
    // The format fixes the type of the new operand: flussi is Relazionale and censimento Puntuale,
    // while ascii is Puntuale unless --relazionale is given.
    const int type = format == "flussi" || line_.has("relazionale") ? kab::kRelazionale : kab::kPuntuale;
    operation(kab::CMD_OP_NEW, [this, type] { return kab::MakeOperand(kab_, ui_, type); });
  }
  if (format == "ascii")
    operation(kab::CMD_IMPORT_ASCII,
              [this, given, extension] { return kab::ImportAsciiFile(kab_, ui_, importSource(given, extension)); });
  else
    operation(kab::CMD_IMPORT,
              [this, given, extension] { return kab::ImportTextFile(kab_, ui_, importSource(given, extension)); });
  planSave(*line_.value("salva"));
}

// The file to import: a name of R/KAB (its extension may be given, as the
// load box lists it), else a path from the working folder, wherever it lies.
std::string Study::importSource(const std::string& given, const std::string& extension) const {
  // "dati.txt" and "dati" are the same name for the .TXT formats. The import gets either a bare
  // name in upper case, for a file of the data folder, or a full path with its extension.
  const std::string name = withoutExtension(given, extension);
  // A text with a slash or an inner point is no operand name, so it can only be a path. For a
  // plain name the data folder wins over the working folder, the reverse of inputPath.
  const bool plain = kab::isOperandFileName(name);
  // A file of R/KAB is named as LOADBOX gives it, in upper case.
  if (plain && inKab(name + extension)) return platform::upper(name);
  std::error_code failed;
  const std::string file = path(given);
  if (std::filesystem::exists(file, failed)) return file;
  throw Refusal{
      {"Il file specificato non esiste: " + file +
           (plain ? ", ne' " + platform::upper(name) + extension + " nella cartella " + platform::kabDirectory() : "") +
           " (FILE e' un nome della cartella o un percorso)",
       "Errore", kab::MB_OK | kab::MB_ICONEXCLAMATION}};
}

// The exports differ in what may be named: multicriteri takes several operands and a plain name
// only, .OUT and .ASC also a path, while CSV and the map formats have plans of their own.
void Study::planEsporta() {
  int kinds = 0;
  // has() counts as 0 or 1, so the sum is the number of targets asked for, and exactly one is
  // allowed.
  for (const char* k : {"out", "ascii", "multicriteri", "csv", "gpkg", "geojson"}) kinds += line_.has(k);
  if (kinds != 1)
    throw UsageError("esporta: vuole una sola fra --out, --ascii, --multicriteri, --csv, --gpkg e --geojson");
  if (!line_.has("multicriteri") && line_.args.size() != 1)
    throw UsageError("esporta: --out, --ascii, --csv, --gpkg e --geojson esportano un solo operando");
  planWorkspace(line_.args);
  if (line_.has("csv")) return planCsv();
  if (line_.has("gpkg") || line_.has("geojson")) return planGis();
  const char* option = line_.has("out") ? "out" : line_.has("ascii") ? "ascii" : "multicriteri";
  const int c = line_.has("out") ? kab::CMD_EXPORT : line_.has("ascii") ? kab::CMD_EXPORT_ASCII : kab::CMD_SAVE_MULTI;
  // A plain name is a file of R/KAB; a .OUT or .ASC file may also go to a path anywhere, or to "-".
  const std::string given = *line_.value(option);
  // "TAB" is a name in the data folder, while "TAB.OUT", "out/TAB.OUT" and "-" are paths. A
  // multicriteria name is never taken as a path, and with a slash or a point it is refused by
  // plainName below.
  const bool anywhere = c != kab::CMD_SAVE_MULTI &&
                        (given == "-" || given.find('/') != std::string::npos || given.find('.') != std::string::npos);
  const std::string extension = c == kab::CMD_EXPORT ? ".OUT" : ".ASC";
  // The ending is checked on the text as typed; "-" has none and gets the right one from
  // outputPath.
  if (anywhere && given != "-" && !endsWithIgnoringCase(given, extension))
    throw UsageError("esporta: il file di --" + std::string(option) + " finisce in " + extension);
  const std::string name = anywhere ? outputPath(option, extension) : typedText(given, std::string("--") + option);
  if (!anywhere) plainName(name, std::string("--") + option);
  operation(c, [this, c, name, anywhere] {
    // Comes before the question, so the user is not asked about replacing a file that could not be
    // written anyway.
    if (c == kab::CMD_EXPORT_ASCII) check(kab::asciiExportable(kab_));
    answerReplace(anywhere ? kab::csvReplaceQuestion(name) : kab::exportQuestion(c, name), "Esportazione dati");
    return c == kab::CMD_EXPORT         ? kab::ExportOutFile(kab_, ui_, name, true)
           : c == kab::CMD_EXPORT_ASCII ? kab::ExportAsciiFile(kab_, ui_, name, true)
                                        : kab::SaveMultiFile(kab_, ui_, name, true);
  });
}

// Operand 1 with its geometry, as "Esporta GeoPackage..." writes it.
void Study::planGis() {
  // Called by planEsporta after it has made sure that just one target is given, so not having
  // --gpkg means --geojson.
  const bool package = line_.has("gpkg");
  const std::string file = package ? outputPath("gpkg", ".gpkg") : outputPath("geojson", ".geojson");
  std::optional<double> threshold;
  if (const auto text = line_.value("soglia")) {
    // Without --soglia the threshold stays empty, which is not the same as zero, and it is passed
    // on like that.
    threshold = platform::typedNumber(*text);
    if (!threshold) throw UsageError("esporta: --soglia vuole un numero, non " + *text);
  }
  const kab::GisFormat format = package ? kab::GisFormat::GeoPackage : kab::GisFormat::GeoJson;
  // Both formats go through the one menu command, so the same menu rules hold for them.
  operation(kab::CMD_EXPORT_GPKG, [this, file, format, threshold] {
    answerReplace(kab::csvReplaceQuestion(file), "Esportazione dati");
    return kab::ExportGisFile(kab_, ui_, file, format, threshold, true);
  });
}

// Two steps: the first prints, the second looks whether the file is there. The check is needed
// because a print can end without an error text and still leave no file.
void Study::planStampa() {
  if (!line_.has("pdf")) throw UsageError("stampa: vuole --pdf FILE");
  const std::string file = outputPath("pdf", ".pdf");
  // Checked on the finished path, so "-" passes: its temporary file already ends in .pdf.
  if (!endsWithIgnoringCase(file, ".pdf")) throw UsageError("stampa: il file di --pdf finisce in .pdf");
  planWorkspace(line_.args);
  operation(kab::CMD_PRINT_FIRST, [this, file] {
    // The printer replaces its file without asking: the command line asks as the exports do.
    if (std::filesystem::exists(file) && !line_.has("sovrascrivi"))
      refuse("Il file " + file + " esiste gia'.\nRicoprire ?\nNo: il file resta com'era (--sovrascrivi lo ricopre).",
             "Stampa");
    printFirst(file);  // whole or not at all: a failed print leaves the old file
    return kab::Outcome();
  });
  add("Verifica della stampa", [this, file] {
    if (!std::filesystem::exists(file)) refuse("Impossibile creare il file " + file, "Stampa");
  });
}

// Prints the table of operand 1 into the PDF file `file`. A table of more
// pages than are printed without a question goes on only with --continua.
void Study::printFirst(const std::string& file) {
  const bool goOn = line_.has("continua");
  // Filled by the callback and thrown only once printTable has returned, so no exception has to
  // cross the plugin's own calls.
  std::optional<Message> refused;
  std::string failure;
  // Opens the drawing plugin if no earlier call did; when it cannot be had, failure holds the
  // reason for the user.
  const DrawingLibrary* drawing = drawingLibrary(failure);
  if (!drawing) throw Refusal{{failure, "Stampa", kab::MB_OK | kab::MB_ICONHAND}};
  failure = drawing->printTable(
      file, kab::spreadData(kab_.operands[0]), kab::operandTitle(kab_, 0), [&](const std::string& question) {
        // A Yes is also told as a notice, so the user learns that the long table was printed on
        // purpose.
        if (goOn)
          output_.notices.push_back({question + "\nSi' (--continua).", "Stampa", kab::MB_YESNO | kab::MB_ICONQUESTION});
        else
          refused = Message{question + "\nNo: la tabella non si stampa (--continua la stampa tutta).", "Stampa",
                            kab::MB_OK | kab::MB_ICONHAND};
        return goOn;
      });
  // Looked at before failure, so a print stopped at the question is told with that question and
  // not with whatever text printTable gave back.
  if (refused) throw Refusal{*refused};
  if (!failure.empty()) throw Refusal{{failure, "Stampa", kab::MB_OK | kab::MB_ICONHAND}};
}

// The plot options as PLOTOPTBOX sets them when filled in as on the line and
// OK pressed: it reads the first numColors limit fields, "--" (0) where
// they are closed, a number where the manual scale opens them.
kab::Outcome Study::setPlotOptions(const PlotAnswer& answer) {
  // Works on a copy of the present settings and applies it in one go at the end: a limit that is
  // no number returns earlier and changes nothing.
  kab::PlotSettings settings = kab::plotSettingsOf(kab_);
  settings.colorType = answer.colorType;
  if (answer.numColors) settings.numColors = *answer.numColors;
  // Sixteen is the most limits this loop will touch, and plotAnswer holds --classi to the same
  // bound.
  for (int k = 0; k < settings.numColors && k < 16; ++k) {
    if (settings.colorType != kab::SCALE_MANUALE) {
      settings.limits[k] = fieldValue("--");
      continue;
    }
    // With the manual scale, a class without a typed limit takes its present value through its
    // shown text, so rounded to six decimals.
    const std::string text =
        k < static_cast<int>(answer.limits.size()) ? answer.limits[k] : shownValue(settings.limits[k]);
    const std::optional<double> value = platform::typedNumber(text);
    if (!value) return kab::Box{platform::notANumberText(text), "Opzioni Grafico", kab::MB_OK | kab::MB_ICONHAND};
    settings.limits[k] = static_cast<float>(*value);
  }
  // This setting, showCounts and reverseRamp are switched off when their option is not given,
  // whereas the number of colours and the ramp keep their present value.
  settings.displayBN = answer.blackWhite ? 1 : 0;
  if (answer.colorRamp) settings.colorRamp = *answer.colorRamp;
  settings.showCounts = answer.showCounts ? 1 : 0;
  settings.reverseRamp = answer.reverse ? 1 : 0;
  if (answer.centre) {
    // "media" chooses the mean and leaves centreValue as it was; a number chooses kCentreValue and
    // is stored with it.
    const std::optional<double> value = platform::typedNumber(*answer.centre);
    settings.rampCentre = *answer.centre == "media" ? kab::kCentreMean : kab::kCentreValue;
    if (value) settings.centreValue = static_cast<float>(*value);
  }
  kab::SetPlotOptions(kab_, settings);
  return std::nullopt;
}

// The option's value among `names`, ignoring case; -1 for none.
int indexOf(const std::string& value, const std::vector<std::string>& names) {
  // Returns the first match, so a name that occurs twice always stands for its earlier position.
  for (std::size_t k = 0; k < names.size(); ++k)
    if (kab::sameName(value, names[k])) return static_cast<int>(k);
  return -1;
}

// Checks the map options against one another without touching the study. numColors is the number
// of classes now set, needed to count the limits when --classi is not given.
PlotAnswer plotAnswer(const VerbLine& line, int numColors) {
  PlotAnswer plot;
  if (const auto scale = line.value("scala")) {
    const kab::MapScale* found = kab::findMapScaleByCliName(*scale);
    if (!found) throw UsageError("mappa: --scala e' " + kab::mapScaleCliChoices() + ", non " + *scale);
    plot.colorType = found->id;
  }
  // Without --scala this looks at the scale PlotAnswer starts with. When a scale takes the number
  // of classes from the values, --classi is refused and not ignored.
  const bool fixedCount = kab::mapScaleOf(plot.colorType).countFromValues;
  if (const auto classes = line.value("classi")) {
    const std::optional<int> n = platform::typedInteger(*classes);
    if (!n || *n < 1 || *n > 16) throw UsageError("mappa: --classi va da 1 a 16");
    if (fixedCount) throw UsageError("mappa: con questa scala il numero delle classi viene dai valori");
    plot.numColors = *n;
  }
  if (const auto limits = line.value("limiti")) {
    if (plot.colorType != kab::SCALE_MANUALE) throw UsageError("mappa: --limiti vale per la scala manuale");
    plot.limits = splitList(*limits, ',');
    // One limit is wanted for each class: with --classi 5 the list must have 5 values, and without
    // it as many as the classes now set.
    const int wanted = plot.numColors.value_or(numColors);
    if (static_cast<int>(plot.limits.size()) != wanted)
      throw UsageError("mappa: --limiti vuole un valore per classe (" + std::to_string(wanted) + ")");
  } else if (plot.colorType == kab::SCALE_MANUALE) {
    throw UsageError("mappa: la scala manuale vuole --limiti");
  }
  if (const auto colours = line.value("colori")) {
    const auto& names = kab::ColorRampNames();
    // The result may be -1, so it is tested at once and an unknown colour never leaves this
    // function.
    plot.colorRamp = indexOf(*colours, std::vector<std::string>(names.begin(), names.end()));
    if (*plot.colorRamp < 0) throw UsageError("mappa: --colori sconosciuti: " + *colours);
  }
  plot.blackWhite = line.has("bn");
  plot.showCounts = line.has("conteggi");
  plot.reverse = line.has("inverti");
  if (const auto centre = line.value("centro")) {
    if (*centre != "media" && !platform::typedNumber(*centre))
      throw UsageError("mappa: --centro e' media o un valore, non " + *centre);
    // Only a ramp named on this same line counts, not one left in the settings by an earlier
    // choice.
    if (!kab::IsDivergingRamp(plot.colorRamp.value_or(-1)))
      throw UsageError("mappa: --centro vale per i colori divergenti (--colori Rosso-Blu)");
    plot.centre = *centre;
  }
  return plot;
}

// The choice of an option among `names`, ignoring case: its index, 0 when not given.
int choiceOf(const VerbLine& line, const char* option, const std::vector<std::string>& names) {
  // An option not given has the same answer as the first name, so the first name of a list must be
  // the default.
  const auto value = line.value(option);
  if (!value) return 0;
  const int k = indexOf(*value, names);
  if (k < 0) {
    std::string list;
    // Joins the names as a sentence would: "tutti, studio o lavoro", with " o " only before the
    // last.
    for (std::size_t n = 0; n < names.size(); ++n) list += (n ? (n + 1 == names.size() ? " o " : ", ") : "") + names[n];
    throw UsageError(line.verb + ": --" + option + " e' " + list + ", non " + *value);
  }
  return k;
}

// The parts of the report map that the line names.
kab::MapReport mapReport(const VerbLine& line) {
  // Each part keeps MapReport's own default unless its option is given. That is why has() is asked
  // before choiceOf, which would otherwise answer 0 and overwrite the default.
  kab::MapReport report;
  if (const auto title = line.value("titolo")) report.title = *title;
  if (const auto subtitle = line.value("sottotitolo")) report.subtitle = *subtitle;
  if (const auto unit = line.value("unita")) report.unit = *unit;
  if (line.has("etichette")) report.labels = choiceOf(line, "etichette", {"no", "si"});
  if (line.has("pagina")) report.a3 = choiceOf(line, "pagina", {"A4", "A3"}) == 1;
  if (line.has("orientamento")) report.landscape = choiceOf(line, "orientamento", {"verticale", "orizzontale"});
  if (const auto dpi = line.value("dpi")) {
    const std::optional<int> n = platform::typedInteger(*dpi);
    if (!n || *n < kab::kMinDpi || *n > kab::kMaxDpi)
      throw UsageError("mappa: --dpi va da " + std::to_string(kab::kMinDpi) + " a " + std::to_string(kab::kMaxDpi));
    report.dpi = *n;
  }
  return report;
}

// The row (or column) of a Relazionale operand named by its code or its
// name, as the row names of the operand read.
int relationIndex(const kab::Kab& kab, const std::string& option, const std::string& wanted) {
  // Looks at the last operand, the one that is drawn, so it can run only after the loading; a
  // wrong type is therefore found during a step, although it is a UsageError.
  const kab::Operand& op = kab.operands.back();
  if (op.dataType != kab::kRelazionale) throw UsageError("mappa: --" + option + " vale per un operando Relazionale");
  // Uses the names the operand carries and works them out from the zoning in use only when it has
  // none.
  const kab::NameList names = op.rowNames ? *op.rowNames : kab::rowNamesFor(kab, op);
  const std::optional<int> code = platform::typedInteger(wanted);
  for (int k = 0; k < op.numRows; ++k) {
    // Codes belong to comuni, so they are tried only when the operand has one row for each comune.
    const bool comune = op.numRows == kab.numCom && k < kab.numCom;
    // The code typed is province times 1000 plus comune: province 12 and comune 34 make 12034.
    // Code and name are both tried on a row before the next, so the first row that fits either one
    // wins.
    if (code && comune && kab.comProv[k] * 1000 + kab.comCodes[k] == *code) return k;
    if (static_cast<std::size_t>(k) < names.size() && indexOf(wanted, {names[static_cast<std::size_t>(k)]}) == 0)
      return k;
  }
  throw UsageError("mappa: --" + option + ": nessuna riga " + wanted + " (un codice di comune o il nome della riga)");
}

// Checks the whole line first, then queues the operands, the parts of the report, the plot options
// if there are any, and the export, which reads all that the earlier steps have set.
void Study::planMappa() {
  int kinds = 0;
  for (const char* k : {"png", "svg", "pdf"}) kinds += line_.has(k);
  if (kinds != 1) throw UsageError("mappa: vuole una sola fra --png, --svg e --pdf");
  const std::string format = line_.has("png") ? "png" : line_.has("svg") ? "svg" : "pdf";
  const std::string file = outputPath(format, "." + format);
  if (!endsWithIgnoringCase(file, "." + format))
    throw UsageError("mappa: il file di --" + format + " finisce in ." + format);
  // Notes whether the line names a plot option at all. If not, no options step is queued and the
  // map keeps the present settings, where an empty answer would have reset some of them.
  bool options = false;
  for (const char* o : {"scala", "classi", "limiti", "bn", "colori", "conteggi"}) options = options || line_.has(o);
  for (const char* o : {"inverti", "centro"}) options = options || line_.has(o);
  const PlotAnswer plot = plotAnswer(line_, kab_.numColors);
  const kab::MapReport report = mapReport(line_);
  if (line_.has("riga") && line_.has("colonna")) throw UsageError("mappa: --riga o --colonna, non tutte e due");
  planWorkspace(line_.args);
  // Queued with add and not as a command, for it sets values that belong to no menu item. It
  // follows the loading because a row or column is looked up in the operand.
  add("Parti della mappa", [this, report] {
    kab_.mapReport = report;
    if (const auto row = line_.value("riga")) kab_.plotRow = relationIndex(kab_, "riga", *row);
    if (const auto column = line_.value("colonna")) kab_.plotColumn = relationIndex(kab_, "colonna", *column);
  });
  if (options) operation(kab::CMD_PLOT_OPTIONS, [this, plot] { return setPlotOptions(plot); });
  operation(kab::CMD_EXPORT_MAP, [this, file] {
    answerReplace(kab::mapReplaceQuestion(file), "Esporta Mappa");
    return kab::ExportMapFile(kab_, ui_, file, true);
  });
}

// The one character of --separatore or --decimale, when given.
std::optional<char> csvMark(const VerbLine& line, const char* option, const std::string& allowed) {
  // No option gives no mark, and the choice is left to the import.
  const auto value = line.value(option);
  if (!value) return std::nullopt;
  // A tab is hard to type in a shell, so the word stands for it, but only where a tab is allowed:
  // --decimale tab is refused.
  if (*value == "tab" && allowed.find('\t') != std::string::npos) return '\t';
  if (value->size() != 1 || allowed.find((*value)[0]) == std::string::npos)
    throw UsageError(line.verb + ": --" + option + " e' " + (allowed.size() == 3 ? "; , o tab" : ", o .") + ", non " +
                     *value);
  return (*value)[0];
}

// A new operand from a CSV table, as "Importa CSV..." makes it, then saved.
void Study::planImportaCsv() {
  // Fills one request from the line, refusing what contradicts itself, then queues the import, a
  // check on the number of value columns and the save.
  const std::string& v = line_.verb;
  if (!line_.has("salva")) throw UsageError(v + ": vuole --salva NOME");
  if (line_.has("zonizzazione") && !line_.has("somma") && !line_.has("media"))
    throw UsageError(v + ": --zonizzazione vuole --somma o --media, come le righe dei comuni fanno quelle delle zone");
  kab::CsvImportRequest request;
  request.path = inputPath(line_.args[0]);
  if (const auto codes = line_.value("codice")) {
    // One column names the row; two are origin and destination, in that order.
    request.codeColumns = splitList(*codes, ',');
    if (request.codeColumns.size() > 2)
      throw UsageError(v + ": --codice vuole una colonna, o due (origine,destinazione)");
  }
  if (const auto values = line_.value("valori")) request.valueColumns = splitList(*values, ',');
  if (const auto where = line_.value("dove"))
    for (const std::string& item : splitList(*where, ',')) {
      // The first "=" divides the item, so "A=B=C" filters column A on "B=C". An empty value is
      // allowed, an empty column name is not. Since items are split at commas, a value cannot
      // contain one.
      const std::size_t equals = item.find('=');
      if (equals == std::string::npos || equals == 0)
        throw UsageError(v + ": --dove vuole COLONNA=VALORE (" + item + ")");
      request.filters.emplace_back(item.substr(0, equals), item.substr(equals + 1));
    }
  request.separator = csvMark(line_, "separatore", ";,\t");
  request.decimal = csvMark(line_, "decimale", ",.");
  // The first test is needed because two optionals without a value compare equal, and giving
  // neither mark is allowed.
  if (request.separator && request.separator == request.decimal)
    throw UsageError(v + ": il separatore e il segno decimale non possono essere lo stesso carattere");
  if (line_.has("senza-intestazione")) request.header = false;
  if (const auto thousands = line_.value("migliaia")) {
    if (*thousands != ".") throw UsageError(v + ": --migliaia e' . (il punto separa le migliaia), non " + *thousands);
    // Only an explicit decimal point clashes with the dot between thousands; with no --decimale
    // the request goes on.
    if (request.decimal == '.') throw UsageError(v + ": --migliaia . vuole la virgola decimale");
    request.thousandsDot = true;
  }
  if (const auto sheet = line_.value("foglio")) request.sheet = *sheet;
  if (const auto skip = line_.value("salta")) {
    const std::optional<int> n = platform::typedInteger(*skip);
    if (!n || *n < 0) throw UsageError(v + ": --salta vuole un numero di righe, non " + *skip);
    request.skip = *n;
  }
  const std::string name = plainName(*line_.value("salva"), "--salva");
  // With no operands this queues the zoning steps alone, so the conversion and the macrozone mode
  // are in place before the table is read.
  planWorkspace({});
  operation(kab::CMD_IMPORT_CSV, [this, request] { return kab::ImportCsvTable(kab_, ui_, request); });
  // Without --valori every column of numbers is taken; a file saves one.
  if (!line_.has("valori"))
    add("Colonne dei valori", [this] {
      // Exactly one articulation can be saved, so anything else is refused with the names of the
      // columns found, ready to be given to --valori.
      if (kab_.numOp() < 1 || kab_.operands[0].numArt == 1) return;
      const kab::Operand& made = kab_.operands[0];
      std::string columns;
      for (int a = 0; a < made.numArt; ++a) columns += (a ? ", " : "") + made.dataNames[static_cast<std::size_t>(a)];
      refuse("Le colonne dei valori sono " + std::to_string(made.numArt) + " (" + columns +
                 "): un file d'operando ne tiene una, --valori la sceglie",
             "Importa CSV");
    });
  planSave(name);
}

// A new operand from the commuting matrix, as "Importa Pendolarismo..." makes it, then saved.
void Study::planImportaPendolarismo() {
  // One run may save several files, one for each articulation of the split, so it has its own
  // saving step in place of planSave.
  const std::string& v = line_.verb;
  if (!line_.has("salva")) throw UsageError(v + ": vuole --salva NOME");
  // Comparing the two flags refuses either one given without the other; both or neither pass.
  if (line_.has("zonizzazione") != line_.has("somma"))
    throw UsageError(v +
                     ": --zonizzazione NOME --somma, l'una con l'altra: le persone dei comuni fanno quelle delle zone");
  kab::CommutingOptions options;
  // The position in the list becomes the enumerator, here and in the two choices below, so the
  // names must stay in the order of the enum's values.
  options.reason = static_cast<kab::CommutingReason>(choiceOf(line_, "motivo", {"tutti", "studio", "lavoro"}));
  options.residence =
      static_cast<kab::CommutingResidence>(choiceOf(line_, "residenza", {"tutte", "famiglia", "convivenza"}));
  options.split = static_cast<kab::CommutingSplit>(
      choiceOf(line_, "articola", {"nessuna", "sesso", "motivo", "mezzo", "orario", "durata"}));
  if (const auto changes = line_.value("variazioni")) options.changesPath = path(*changes);
  const std::string file = inputPath(line_.args[0]);
  const std::string name = plainName(*line_.value("salva"), "--salva");
  const int arts = kab::commutingArticulationCount(options.split);
  // The digits of the articulation number are part of the file name: with 12 articulations two of
  // the 8 characters are taken and --salva may have 6.
  if (arts > 1 && platform::characterCount(name) + std::to_string(arts).size() > kNameLength)
    throw UsageError(v + ": con " + std::to_string(arts) + " articolazioni si salvano i file " + name + "1... " + name +
                     std::to_string(arts) + ": --salva vuole un nome di al massimo " +
                     std::to_string(kNameLength - std::to_string(arts).size()) + " caratteri");
  planWorkspace({});
  operation(kab::CMD_IMPORT_COMMUTING, [this, file, options] {
    kab::CommutingSummary read;
    kab::Outcome outcome = kab::ImportCommutingMatrix(kab_, ui_, file, options, read);
    // The summary is kept only when the import went through, so a failed one leaves no figures
    // behind.
    if (!outcome) output_.commuting = StudyOutput::Commuting{std::filesystem::path(file).filename().string(), read};
    return outcome;
  });
  add(MenuText(kab::CMD_OP_SAVE), [this, name] {
    if (kab_.numOp() < 1) return;
    command(kab::CMD_OP_SAVE, [&] {
      // All the questions come before the first file is written, so a No to the last one leaves
      // the earlier files untouched too.
      for (const std::string& each : kab::articulationFileNames(kab_, 0, name))
        answerReplace(kab::replaceQuestion(kab_, each), "Salvataggio dati");
      return kab::SaveArticulationFiles(kab_, ui_, 0, name, true);
    });
  });
}

void Study::plan() {
  // A caller may plan first, to learn of a wrong line early; run() calls this again, and without
  // the guard the steps would be queued twice.
  if (planned_) return;
  const std::string& v = line_.verb;
  // The plan of each verb: the commands of the menu it runs, in order.
  static const std::map<std::string, void (Study::*)()> plans = {
      {"calcola", &Study::planCalcola},        {"converti", &Study::planConverti},
      {"importa", &Study::planImporta},        {"esporta", &Study::planEsporta},
      {"stampa", &Study::planStampa},          {"mappa", &Study::planMappa},
      {"importa-csv", &Study::planImportaCsv}, {"importa-pendolarismo", &Study::planImportaPendolarismo},
  };
  const auto plan = plans.find(v);
  if (plan == plans.end()) throw UsageError(v + ": verbo senza comandi");
  (this->*plan->second)();
  planned_ = true;
}

// The steps run in order and the first that throws ends the run: those after it are not tried, and
// no output is returned.
StudyOutput Study::run() {
  plan();
  const std::string& v = line_.verb;
  const int steps = static_cast<int>(plan_.size());
  for (int k = 0; k < steps; ++k) {
    // Tells the step before it starts, with its number counted from 0, so that progress shows the
    // work under way.
    if (onStep) onStep(k, steps, plan_[static_cast<std::size_t>(k)].first);
    plan_[static_cast<std::size_t>(k)].second();
  }
  // Read back and removed before a byte reaches the output, which may close early (| head).
  if (stdout_) output_.standardOutput = stdout_->bytes();
  // Destroying the object removes the temporary folder, so the bytes must have been taken by the
  // line above.
  stdout_.reset();
  // A result computed and not saved is at least described.
  if (v == "calcola" && !line_.has("salva") && !line_.has("csv") && output_.lists.empty() && kab_.numOp() > 0) {
    // With nothing saved the inputs were not closed, so the result is the last operand and not the
    // first.
    const kab::Operand& last = kab_.operands.back();
    output_.summary = std::string("Risultato (non salvato): operando ") + typeName(last.dataType) + ", " +
                      std::to_string(last.numRows) + " righe, " + articulations(last.numArt);
  }
  return output_;
}

}  // namespace cli
