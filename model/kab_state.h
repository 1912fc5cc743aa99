// The state of one run of the program: the comuni register, the zoning
// state, the operand table and the settings. A test makes a fresh one.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/spread_wnd_struct.h"
#include "indicators/indicators.h"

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

struct Point {
  short x = 0;
  short y = 0;
};

// An operand window as the port to the views knows it; 0 is no window.
using WindowId = int;

struct Kab {
  // ---- Comuni register ----
  int numCom = 0;
  std::vector<short> comReg, comProv, comCodes;  // numCom entries each
  std::vector<std::string> comNames;             // UTF-8
  std::vector<Point> comPoints = std::vector<Point>(kMaxComuni * kMaxPoints);  // comune k: k*40 .. k*40+39
  std::vector<short> comNumPoint = std::vector<short>(kMaxComuni);             // 0..40

  // ---- Zoning state ----
  int zonType = 0;   // 0 per comune, 1 per macrozone, 2 per comune filtered on macrozones
  int convType = 0;  // 0 sum, 1 mean
  int numZon = 0;    // rows of every new operand
  std::string currExt = "DAT";
  std::vector<std::string> zonNames;  // zones of the zoning in use
  std::vector<int> zonIndex = std::vector<int>(kMaxComuni, -1);  // comune -> zone, -1 for none
  int numFilter = 0;
  std::string filterExt;

  // ---- Operand table ----
  int numOp = 0;
  std::array<WindowId, kMaxOperands> dataWindow{};
  std::array<std::shared_ptr<Block>, kMaxOperands> dataMatrix{};
  std::array<int, kMaxOperands> dataType{};  // 0 Puntuale, 1 Relazionale
  std::array<int, kMaxOperands> numRows{};
  std::array<int, kMaxOperands> numArt{};
  std::array<std::shared_ptr<NameList>, kMaxOperands> columnNames{};
  std::array<std::shared_ptr<NameList>, kMaxOperands> rowNames{};
  std::array<int, kMaxOperands> dataReadOnly{};
  std::array<int, kMaxOperands> dataTouched{};
  std::array<std::array<std::string, kMaxArticulations>, kMaxOperands> dataNames{};  // at most 14 characters
  std::array<int, kMaxOperands> zonFilter{-1, -1, -1, -1};

  // ---- Settings of the run ----
  int ignoreDiag = 0;
  int ignoreNull = 0;
  float theConstant = 1.0f;
  int theCounter = 1;
  Coefficients coefficients;  // beta, mu, alfabeta, tLim
  int colorType = 0;
  int numColors = 16;
  int displayBN = 0;
  std::array<float, 16> limits{};

  // ---- Getters for the modules that read the shell's state ----
  const std::vector<std::string>& GetComNames() const { return comNames; }
  int GetNumFilter() const { return numFilter; }
  const std::string& GetZonName(int index) const { return zonNames.at(static_cast<std::size_t>(index)); }
};

}  // namespace kab
