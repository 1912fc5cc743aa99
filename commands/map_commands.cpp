#include "commands/map_commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "commands/startup.h"
#include "commands/thematic_classes.h"
#include "formats/boundary_package.h"
#include "model/operand_table.h"
#include "platform/drive_paths.h"

namespace kab {

namespace {

constexpr const char* kExportCaption = "Esporta Mappa";

// The map of the last operand with the plot options of the run, drawn
// from the whole geometry when the drive root holds it (read at the first
// map, told once when it is not the register's).
ThematicMap lastOperandMap(Kab& kab, Ui& ui) {
  ReadOutlines(kab, ui);
  if (!std::exchange(kab.boundaryShapesRead, true)) {
    std::string problem;
    kab.boundaryShapes = loadBoundaryShapes(kab, problem);
    if (!problem.empty()) ui.messageBox(problem, "Errore", MB_OK | MB_ICONINFORMATION);
  }
  return MakeThematicMap(kab, PlotOptionsOf(kab), LastOperandPlot(kab));
}

// The pattern must hold exactly one %s. A result longer than 599 bytes is cut to fit the buffer.
std::string format(const char* pattern, const std::string& value) {
  char text[600];
  std::snprintf(text, sizeof text, pattern, value.c_str());
  return text;
}

// The picture takes the operand's name, or "MAPPA" for an operand of
// several articulations or without a name.
std::string proposedPath(const Kab& kab) {
  // Needs an operand: with none the index would be -1, which the cast turns into a huge number.
  // MapCommand returns before that.
  const Operand& op = kab.operands[static_cast<std::size_t>(kab.numOp() - 1)];
  const std::string& name = op.dataNames[0];
  return platform::kabDirectory() + "/" + (op.numArt == 1 && !name.empty() ? name : "MAPPA") + ".png";
}

// The window's export: the save dialog on the proposed path, then whether
// an existing file may go.
void askExportMap(Kab& kab, Ui& ui) {
  std::string path = proposedPath(kab);
  if (!ui.SaveMapName(path, kab.mapReport)) return;
  if (MapFormatOf(path) != MapFormat::None)
    if (const auto question = mapReplaceQuestion(path);
        question && ui.messageBox(*question, kExportCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  show(ui, ExportMapFile(kab, ui, path, true));
}

}  // namespace

MapFormat MapFormatOf(const std::string& path) {
  // Only the last extension counts, dot included: "a.b.PNG" gives ".png", while a name without a
  // dot gives an empty text and so None.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return MapFormat::Png;
  if (extension == ".svg") return MapFormat::Svg;
  if (extension == ".pdf") return MapFormat::Pdf;
  return MapFormat::None;
}

PlotRequest LastOperandPlot(const Kab& kab) {
  const int s = kab.numOp() - 1;
  const Operand& op = kab.operands[static_cast<std::size_t>(s)];
  // The picture names the operand, for one of several articulations the one
  // drawn, and for relations which row or column ("Da Assisi").
  std::string window = PlotTitle(kab, s);
  const std::string relation = PlotRelation(kab, s);
  if (!relation.empty()) window += (window.empty() ? "" : " - ") + relation;
  const std::string title = operandTitle(kab, s) + (window.empty() ? "" : " - " + window);
  return {PlottedValues(kab, s), kab.zonType,  op.zonFilter, kab.zonIndex, title, window,
          op.dataNames[0],       kab.mapReport};
}

PlotSettings plotSettingsOf(const Kab& kab) {
  return {kab.colorType,  kab.numColors,   kab.displayBN,  kab.limits,     kab.colorRamp,
          kab.showCounts, kab.reverseRamp, kab.rampCentre, kab.centreValue};
}

void SetPlotOptions(Kab& kab, const PlotSettings& settings) {
  kab.colorType = settings.colorType;
  kab.numColors = settings.numColors;
  kab.displayBN = settings.displayBN;
  kab.limits = settings.limits;
  kab.colorRamp = settings.colorRamp;
  kab.showCounts = settings.showCounts;
  kab.reverseRamp = settings.reverseRamp;
  kab.rampCentre = settings.rampCentre;
  kab.centreValue = settings.centreValue;
}

std::optional<std::string> mapReplaceQuestion(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  return replaceQuestionOf(std::filesystem::path(path).filename().string());
}

Outcome ExportMapFile(Kab& kab, Ui& ui, const std::string& path, bool replace) {
  if (kab.numOp() <= 0) return std::nullopt;
  if (MapFormatOf(path) == MapFormat::None)
    return Box{format("Formato non riconosciuto: %s\nUsare l'estensione .png, .svg o .pdf", path), kExportCaption,
               MB_OK | MB_ICONEXCLAMATION};
  if (!replace && mapReplaceQuestion(path))
    return notReplaced(std::filesystem::path(path).filename().string(), kExportCaption);
  std::string failure;
  {
    WaitCursor wait(ui);
    failure = ui.ExportMap(lastOperandMap(kab, ui), path);
  }
  if (!failure.empty())
    return Box{"Impossibile scrivere il file " + path + ": " + failure, kExportCaption, MB_OK | MB_ICONHAND};
  return std::nullopt;
}

void MapCommand(Kab& kab, Ui& ui, int command) {
  if (command == CMD_PLOT_OPTIONS) {
    // The box edits the settings in place: a scale or a count of classes
    // chosen stays also after "Annulla", as in the original.
    ui.PlotOpt(kab.colorType, kab.numColors, kab.displayBN, kab.limits, kab.colorRamp, kab.showCounts, kab.reverseRamp,
               kab.rampCentre, kab.centreValue);
    return;
  }
  if (kab.numOp() <= 0) return;
  if (command == CMD_PLOT) ui.DoPlot(lastOperandMap(kab, ui), LastOperandPlot(kab).windowTitle);
  if (command == CMD_EXPORT_MAP) askExportMap(kab, ui);
  if (command == CMD_PRINT_MAP) {
    WaitCursor wait(ui);
    ui.PrintMap(lastOperandMap(kab, ui));
  }
}

}  // namespace kab
