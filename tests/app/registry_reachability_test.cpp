// Every entry of the registries is reachable from both front ends: a map
// scale by its button in the window's plot options and its name on
// corvana-cli's --scala, a file format by its item of the menu and its verb or
// option in corvana-cli's usage, and every reader by its fuzz target. A place
// that a new entry forgot fails here, naming the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/cli/cli_options.h"
#include "app/cli/cli_run.h"
#include "app/cli/command_list.h"
#include "app/cli/verbs.h"
#include "commands/file_format_registry.h"
#include "commands/indicator_table.h"
#include "commands/main_menu.h"
#include "commands/map_scale_registry.h"
#include "resources/dialog_templates.h"
#include "tests/support/desktop.h"
#include "tests/support/drive_root.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int runCli(const std::vector<std::string>& args, std::string& err) {
  std::ostringstream out, errors;
  const int status = cli::RunCli(args, {out, errors, false});
  err = errors.str();
  return status;
}

// The words of corvana-cli mappa that choose the scale and a valid count of classes.
std::vector<std::string> scaleWords(const kab::MapScale& s) {
  std::vector<std::string> words{"--scala", std::string(s.cliName)};
  if (s.typedLimits) return {words[0], words[1], "--classi", "2", "--limiti", "1000,5000"};
  if (!s.countFromValues) words.insert(words.end(), {"--classi", "3"});
  return words;
}

// The words of a format's spelling on the command line.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// `word` stands in `text` as a word of its own, not inside a longer one.
bool hasWord(const std::string& text, const std::string& word) {
  return std::regex_search(text, std::regex("(^|[^-A-Za-z0-9])" + word + "($|[^-A-Za-z0-9])"));
}

fs::path source(std::string_view file) {
  return fs::path(CORVANA_SOURCE_DIR) / file;
}

}  // namespace

TEST(MapScaleRegistry, NumberedInOrderWithTheThreeOfOldFirst) {
  const std::vector<kab::MapScale>& scales = kab::mapScales();
  ASSERT_GE(scales.size(), 7u);
  std::set<std::string, std::less<>> names;
  for (std::size_t k = 0; k < scales.size(); ++k) {
    SCOPED_TRACE(std::string(scales[k].dialogText));
    EXPECT_EQ(scales[k].id, static_cast<int>(k));
    EXPECT_NE(scales[k].limits, nullptr);
    EXPECT_TRUE(names.insert(std::string(scales[k].cliName)).second) << "a CLI name used twice";
    EXPECT_EQ(kab::findMapScale(scales[k].id), &scales[k]);
    EXPECT_EQ(kab::findMapScaleByCliName(scales[k].cliName), &scales[k]);
  }
  EXPECT_EQ(scales[kab::SCALE_LINEARE].dialogText, "Automatica Lineare");
  EXPECT_EQ(scales[kab::SCALE_MEDIA_VARIANZA].dialogText, "Automatica Media-Varianza");
  EXPECT_EQ(scales[kab::SCALE_MANUALE].dialogText, "Manuale");
  EXPECT_EQ(kab::findMapScaleByCliName("Testa-CODA"), &scales[kab::SCALE_TESTA_CODA]);
  EXPECT_EQ(kab::findMapScaleByCliName("larga"), nullptr);
  const std::string choices = kab::mapScaleCliChoices();
  EXPECT_TRUE(choices.starts_with("lineare, media-varianza, manuale, quantili, naturali, arrotondata")) << choices;
  EXPECT_EQ(choices.substr(choices.rfind(" o ")), " o " + std::string(scales.back().cliName));
  EXPECT_EQ(kab::findMapScale(static_cast<int>(scales.size())), nullptr);
  // A number beyond the list draws with the nearest scale, as the map always has.
  EXPECT_EQ(&kab::mapScaleOf(-1), &scales.front());
  EXPECT_EQ(&kab::mapScaleOf(99), &scales.back());
}

TEST(MapScaleRegistry, TheOptionsDialogIsTheOneOfOld) {
  // Every control of PLOTOPTBOX as it was before the registry: id, kind, text and row.
  using K = kab::ControlKind;
  struct Control {
    int id;
    K kind;
    std::string text;
    int row;
  };
  std::vector<Control> expected = {{113, K::GroupBox, "Scelta Scala Colori", 0},
                                   {802, K::RadioButton, "Automatica Lineare", 1},
                                   {803, K::RadioButton, "Automatica Media-Varianza", 2},
                                   {804, K::RadioButton, "Manuale", 3},
                                   {860, K::RadioButton, "Quantili", 4},
                                   {861, K::RadioButton, "Intervalli Naturali", 5},
                                   {862, K::RadioButton, "Arrotondata", 6},
                                   {863, K::RadioButton, "Testa/Coda", 7},
                                   {806, K::Static, "N. Colori:", 8},
                                   {805, K::ListBox, "", 8},
                                   {807, K::Static, "Valori Scala:", 9}};
  for (int k = 0; k < 16; ++k) expected.push_back({810 + k, K::Edit, "", 10 + k / 2});
  expected.insert(expected.end(), {{850, K::CheckBox, "Display B/N", 18},
                                   {870, K::Static, "Colori:", 18},
                                   {871, K::ListBox, "", 18},
                                   {873, K::CheckBox, "Inverti colori", 19},
                                   {874, K::Static, "Centro:", 19},
                                   {875, K::Edit, "", 19},
                                   {872, K::CheckBox, "Mostra conteggi", 20},
                                   {800, K::PushButton, "OK", 21},
                                   {801, K::PushButton, "Annulla", 21}});
  std::vector<std::string> texts = kab::mapScaleTexts();
  texts.resize(7);  // the scales of today; a later one adds its button after them
  const kab::DialogTemplate t = kab::PLOTOPTBOX(texts);
  EXPECT_EQ(t.name, "PLOTOPTBOX");
  EXPECT_EQ(t.caption, "Opzioni Grafico...");
  ASSERT_EQ(t.controls.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(expected[k].text + " " + std::to_string(expected[k].id));
    EXPECT_EQ(t.controls[k].id, expected[k].id);
    EXPECT_EQ(t.controls[k].kind, expected[k].kind);
    EXPECT_EQ(t.controls[k].text, expected[k].text);
    EXPECT_EQ(t.controls[k].row, expected[k].row);
    EXPECT_EQ(t.controls[k].style, kab::STYLE_NONE);
  }
}

TEST(MapScaleRegistry, EveryScaleHasItsButtonInTheWindowsOptions) {
  const std::vector<std::string> texts = kab::mapScaleTexts();
  std::set<int> ids;
  for (const kab::ControlTemplate& c : kab::PLOTOPTBOX(texts).controls)
    EXPECT_TRUE(c.id == -1 || ids.insert(c.id).second) << "control " << c.id << " used twice: " << c.text;

  testing_support::Desktop desk(3);
  for (const kab::MapScale& s : kab::mapScales()) {
    SCOPED_TRACE(std::string(s.dialogText));
    const int button = kab::plotoptbox::scaleButton(s.id);
    EXPECT_EQ(kab::plotoptbox::scaleOfButton(button, static_cast<int>(texts.size())), s.id);
    desk.kab.colorType = s.id == 0 ? 1 : 0;
    desk.answer({[&](platform::Dialog& d) {
      EXPECT_EQ(d.text(button), s.dialogText);
      d.sendCommand(button, platform::Notify::Clicked);
      EXPECT_TRUE(d.checked(button));
      EXPECT_EQ(d.isEnabled(kab::plotoptbox::kNumColors), !s.countFromValues);
      EXPECT_EQ(d.isEnabled(kab::plotoptbox::kFirstLimit), s.typedLimits);
      return testing_support::press(d, kab::plotoptbox::kCancel);
    }});
    desk.command(kab::CMD_PLOT_OPTIONS);
    EXPECT_EQ(desk.kab.colorType, s.id);  // the scale takes effect at the click
  }
}

TEST(MapScaleRegistry, EveryScaleDrawsFromCorvanaCliByItsName) {
  testing_support::TempDriveRoot drive;
  drive.copyKab(fs::path(CORVANA_SOURCE_DIR) / "data/sample/KAB");
  // The usage names the scales from the registry, today's seven as they always read.
  const std::string usage = cli::Usage("mappa");
  EXPECT_NE(usage.find("  Disegna la mappa tematica dell'operando nel file, come \"Esporta Mappa...\".\n"
                       "  SCALA: lineare, media-varianza, manuale (con --limiti, un valore per classe), quantili,\n"
                       "  naturali, arrotondata, testa-coda"),
            std::string::npos)
      << usage;
  for (const kab::MapScale& s : kab::mapScales()) {
    SCOPED_TRACE(std::string(s.cliName));
    EXPECT_NE(usage.find(std::string(s.cliName)), std::string::npos) << usage;
    const std::string svg = drive.root() + "/mappa.svg";
    std::vector<std::string> args{"mappa", "POP2011", "--svg", svg, "--sovrascrivi"};
    for (const std::string& w : scaleWords(s)) args.push_back(w);
    std::string err;
    ASSERT_EQ(runCli(args, err), 0) << err;
    EXPECT_NE(fileText(svg).find(">Scala: " + std::string(s.dialogText) + " - POP2011<"), std::string::npos);
    if (s.countFromValues) {
      args.insert(args.end(), {"--classi", "3"});
      EXPECT_EQ(runCli(args, err), cli::kExitUsage);
      EXPECT_NE(err.find("il numero delle classi viene dai valori"), std::string::npos) << err;
    }
  }
  std::string err;
  EXPECT_EQ(runCli({"mappa", "POP2011", "--svg", drive.root() + "/x.svg", "--scala", "larga"}, err), cli::kExitUsage);
  EXPECT_NE(err.find("--scala e' " + kab::mapScaleCliChoices() + ", non larga"), std::string::npos) << err;
}

TEST(FileFormatRegistry, EveryFormatIsAnItemOfTheMenuAndAWordOfTheCommandLine) {
  for (const kab::FileFormat& f : kab::fileFormats()) {
    SCOPED_TRACE(std::string(f.name) + " " + std::string(f.cli));
    if (f.command > 0)
      EXPECT_FALSE(kab::menuPath(f.command).empty()) << "command " << f.command << " is no item of the menu";
    else
      EXPECT_TRUE(f.command == kab::kAtStartUp || f.command == kab::kCommandLineOnly) << f.command;
    // A verb and the words of its usage, or an option of the program.
    const std::vector<std::string> w = words(f.cli);
    ASSERT_FALSE(w.empty());
    const bool global = w[0].starts_with("--");
    ASSERT_TRUE(global || cli::FindVerb(w[0]));
    const std::string usage = cli::Usage(global ? "" : w[0]);
    for (std::size_t k = global ? 0 : 1; k < w.size(); ++k) EXPECT_TRUE(hasWord(usage, w[k])) << w[k] << "\n" << usage;
    // The reader or writer: a function of formats/, or a file of views/ that draws it.
    EXPECT_NE(f.function.has_value(), !f.viewsFile.empty());
    if (!f.viewsFile.empty()) {
      EXPECT_TRUE(fs::exists(source(f.viewsFile)));
    }
    EXPECT_EQ(f.use == kab::FormatUse::Read, !f.fuzzTarget.empty()) << "every reader, and only a reader, is fuzzed";
  }
}

TEST(FileFormatRegistry, TheFuzzTargetsAreTheReadersOnesAndTheScriptSeedsEach) {
  std::set<std::string> registered, built;
  for (const kab::FileFormat& f : kab::fileFormats()) {
    if (!f.fuzzTarget.empty()) {
      EXPECT_TRUE(registered.insert(std::string(f.fuzzTarget)).second) << f.fuzzTarget;
    }
  }
  // CMakeLists.txt builds one target of each fuzz/*_fuzz.cpp.
  for (const auto& entry : fs::directory_iterator(source("fuzz"))) {
    const std::string file = entry.path().filename().string();
    if (file.ends_with("_fuzz.cpp")) built.insert(file.substr(0, file.size() - 4));
  }
  EXPECT_EQ(built, registered);
  const std::string script = fileText(source("tools/fuzz.sh"));
  for (const std::string& target : registered)
    EXPECT_TRUE(hasWord(script, "seed " + target)) << "tools/fuzz.sh seeds no corpus of " << target;
}

// Every indicator of the table is an item of the menu, a line of
// corvana-cli's "comandi" that runs it, and its question an option named in
// the usage of calcola.
TEST(IndicatorRegistry, EveryIndicatorIsInTheMenuAndOnTheCommandLine) {
  std::map<int, cli::CommandEntry> listed;
  for (const cli::CommandEntry& e : cli::MenuCommands()) listed.emplace(e.number, e);
  const std::string usage = cli::Usage("calcola");
  for (const kab::IndicatorDescriptor& d : kab::indicatorTable()) {
    SCOPED_TRACE(d.command);
    EXPECT_FALSE(kab::menuPath(d.command).empty()) << "no item of the menu";
    ASSERT_TRUE(listed.count(d.command)) << "not in comandi";
    EXPECT_FALSE(listed.at(d.command).commandLine.empty());
    for (const std::string& flag : kab::questionFlags(d.asks))
      EXPECT_NE(usage.find("--" + flag), std::string::npos) << flag;
    if (d.asks != kab::Question::None)
      EXPECT_NE(usage.find(std::to_string(d.command)), std::string::npos) << "the usage does not name it";
  }
}
