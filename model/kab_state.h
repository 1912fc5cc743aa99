// The state of one run of the program: the comuni register, the zoning
// state, the operand table and the settings. A test makes a fresh one.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/zeroed_allocator.h"
#include "indicators/indicators.h"
#include "model/spread_wnd_struct.h"

namespace kab {

inline constexpr int kMaxComuni = 10000;
inline constexpr int kMaxPoints = 40;  // outline points per comune
// The user holds at most three operands; the fourth slot is kept for the
// result of an indicator on three inputs.
inline constexpr int kMaxInputs = 3;
inline constexpr int kMaxOperands = kMaxInputs + 1;
inline constexpr int kMaxArticulations = 10;

enum OperandType : int { kPuntuale = 0, kRelazionale = 1 };

// The zoning modes: per comune, per macrozone, per comune filtered on macrozones.
enum ZoningMode : int { kPerComune = 0, kPerMacrozone = 1, kPerComuneFiltered = 2 };

// How an operand per comune becomes one per macrozone.
enum Conversion : int { kBySum = 0, kByMean = 1 };

struct Point {
  short x = 0;
  short y = 0;
};

// The whole geometry of the comuni beside their 40-point outlines: every part
// and hole of each comune (register order), in the units of a grid of the
// outlines' kind (0..32767, y growing downward), and where it comes from.
struct MapPoint {
  double x = 0, y = 0;
};
using MapRing = std::vector<MapPoint>;
struct BoundaryShapes {
  std::vector<std::vector<MapRing>> comuni;  // rings of comune k: outer rings and holes alike
  std::string source;                        // for the credit line of the maps
  double metresPerUnit = 0;                  // on the ground; 0 when the file names no metric system
};

// What an exported or printed map carries besides the map, as the export
// dialog or the command line chooses it. An empty text takes its default.
struct MapReport {
  std::string title;     // default: the operand's name
  std::string subtitle;  // default: the scale and the articulation
  std::string unit;      // the legend's title; default: the articulation's name
  int labels = -1;       // the zones' names: -1 up to kMaxLabelledZones zones, 0 never, 1 always
  bool a3 = false;       // the page: A4 or A3
  int landscape = -1;    // -1 as the map is shaped, 0 portrait, 1 landscape
  int dpi = 300;         // of a PNG, kMinDpi to kMaxDpi
};
inline constexpr int kMaxLabelledZones = 150;
inline constexpr int kMinDpi = 72, kMaxDpi = 600;

// Where a diverging ramp has its middle colour.
enum RampCentre : int { kCentreNone = 0, kCentreMean, kCentreValue };

// An operand window as the port to the views knows it; 0 is no window.
using WindowId = int;

// One operand: its window, its value block with the names of its rows and
// columns, and what the commands need to know of it.
struct Operand {
  WindowId dataWindow = 0;
  std::shared_ptr<Block> dataMatrix;
  int dataType = kPuntuale;  // OperandType
  int numRows = 0;
  int numArt = 1;  // 1..10
  std::shared_ptr<NameList> columnNames;
  std::shared_ptr<NameList> rowNames;
  int dataReadOnly = 0;
  int dataTouched = 0;
  int dataEdited = 0;  // 1: a cell was edited since the operand was made or last saved
  std::array<std::string, kMaxArticulations> dataNames{};  // at most 14 characters
  int zonFilter = -1;                                      // the filter zone in mode 2, -1 for none
};

struct Kab {
  // ---- Comuni register ----
  int numCom = 0;
  std::vector<short> comReg, comProv, comCodes;  // numCom entries each
  std::vector<std::string> comNames;             // UTF-8
  // comune k: k*40 .. k*40+39; its pages laid out only where outlines are
  // read (empty while outlinesPending, until readComuniVec)
  std::vector<Point, ZeroedAllocator<Point>> comPoints =
      std::vector<Point, ZeroedAllocator<Point>>(kMaxComuni * kMaxPoints);
  std::vector<short> comNumPoint = std::vector<short>(kMaxComuni);  // 0..40
  bool outlinesPending = false;  // COMUNI.VEC still to read: the command line reads it at its first map
  // CONFINI.GPKG once a map has wanted it; null without it (the maps draw COMUNI.VEC).
  std::shared_ptr<const BoundaryShapes> boundaryShapes;
  bool boundaryShapesRead = false;

  // ---- Zoning state ----
  int zonType = kPerComune;  // ZoningMode
  int convType = kBySum;     // Conversion
  int numZon = 0;            // rows of every new operand
  std::string currExt = "DAT";
  std::vector<std::string> zonNames;                             // zones of the zoning in use
  std::vector<int> zonIndex = std::vector<int>(kMaxComuni, -1);  // comune -> zone, -1 for none
  int numFilter = 0;
  std::string filterExt;

  // ---- Operand table: slot s is operand s + 1 of the menus ----
  std::vector<Operand> operands;
  int numOp() const { return static_cast<int>(operands.size()); }

  // ---- Settings of the run ----
  int ignoreDiag = 0;
  int ignoreNull = 0;
  float theConstant = 1.0f;
  int theCounter = 1;
  float theLimit = 0.0f;      // the distance or time of the accessibility measures' "Limite:"
  float theCostAdded = 0.0f;  // the calibration's "Costo aggiunto:"
  Coefficients coefficients;  // beta, mu, alfabeta, tLim
  int colorType = 0;
  int numColors = 16;
  int displayBN = 0;
  std::array<float, 16> limits{};
  int colorRamp = 0;             // 0 the classic palette, else a ramp of commands/color_ramps.h
  int showCounts = 0;            // 1: the legend tells how many comuni or zones each class holds
  int reverseRamp = 0;           // 1: "Inverti colori", the ramp from its last colour to its first
  int rampCentre = kCentreNone;  // RampCentre of a diverging ramp
  float centreValue = 0.0f;      // its middle with kCentreValue
  // A Relazionale operand maps one row of relations (the first, or plotRow),
  // or with plotColumn >= 0 one column.
  int plotRow = 0, plotColumn = -1;
  MapReport mapReport;
};

}  // namespace kab
