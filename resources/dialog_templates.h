// The dialog templates as data: caption and controls with their ids, kinds,
// texts and styles. Positions are free: controls that share a `row` stand
// side by side, rows follow one another from the top.
#pragma once

#include <string>
#include <vector>

namespace kab {

enum class ControlKind { Static, Edit, PushButton, DefPushButton, ListBox, CheckBox, RadioButton, GroupBox, Table };

enum ControlStyle : unsigned {
  STYLE_NONE = 0,
  STYLE_CENTER = 1u << 0,       // centred static text
  STYLE_SORTED = 1u << 1,       // list box keeps its lines sorted
  STYLE_MULTISELECT = 1u << 2,  // list box with multiple selection
};

struct ControlTemplate {
  int id;
  ControlKind kind;
  std::string text;
  int row;
  unsigned style = STYLE_NONE;
  int textLimit = 0;  // edit: most characters the user may type, 0 for no limit
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  std::vector<ControlTemplate> controls;
};

// Each template with the names of its controls' numbers; a label without a
// number has -1.

namespace aboutbox {
enum : int { kOk = 1 };
}
const DialogTemplate& ABOUTBOX();

namespace loadbox {
enum : int { kNameLabel = 103, kFiles = 500, kOk = 501, kCancel = 502, kName = 504 };
}
const DialogTemplate& LOADBOX();

namespace namebox {
enum : int { kPrompt = 400, kName = 401, kOk = 402, kCancel = 403 };
}
const DialogTemplate& NAMEBOX();

namespace oploadbox {
enum : int { kFiles = 500, kOk = 501, kCancel = 502 };
}
const DialogTemplate& OPLOADBOX();

namespace newdatatypebox {
enum : int { kGroup = 113, kPuntuale = 600, kRelazionale = 601, kOk = 602, kCancel = 603 };
}
const DialogTemplate& NEWDATATYPEBOX();

namespace scrollbox {
enum : int { kLines = 900, kOk = 901 };
}
const DialogTemplate& SCROLLBOX();

// Ten coefficients of each kind, label and field, from the first numbers on.
namespace distcoefbox {
enum : int {
  kBetaGroup = 113,
  kMuGroup = 124,
  kAlfaBetaLabel = 144,
  kTLimLabel = 146,
  kOk = 1000,
  kCancel = 1001,
  kFirstBetaLabel = 1010,
  kFirstBeta = 1020,
  kFirstMuLabel = 1030,
  kFirstMu = 1040,
  kAlfaBeta = 1050,
  kTLim = 1051,
};
inline constexpr int kCoefficients = 10;
}  // namespace distcoefbox
const DialogTemplate& DISTCOEFBOX();

const DialogTemplate& GRAPHBOX();

// The first three scales, then the four made from the values; sixteen limit
// fields from kFirstLimit on.
namespace plotoptbox {
enum : int {
  kScaleGroup = 113,
  kOk = 800,
  kCancel = 801,
  kFirstScale = 802,
  kNumColors = 805,
  kNumColorsLabel = 806,
  kLimitsLabel = 807,
  kFirstLimit = 810,
  kBlackWhite = 850,
  kFirstNewScale = 860,
  kColorsLabel = 870,
  kColors = 871,
  kCounts = 872,
  kReverse = 873,
  kCentreLabel = 874,
  kCentre = 875,  // a diverging ramp's middle: empty, "media" or a value
};
inline constexpr int kOldScales = 3, kLimits = 16;
// The radio button of scale `scale` (its colorType), and the scale of a
// control, -1 for one that is no scale's button among `scales`.
constexpr int scaleButton(int scale) {
  return scale < kOldScales ? kFirstScale + scale : kFirstNewScale + scale - kOldScales;
}
constexpr int scaleOfButton(int id, int scales) {
  const int scale = id >= kFirstNewScale ? id - kFirstNewScale + kOldScales : id - kFirstScale;
  return scale >= 0 && scale < scales && scaleButton(scale) == id ? scale : -1;
}
}  // namespace plotoptbox
// The scales' buttons in the order of their numbers, with these texts.
DialogTemplate PLOTOPTBOX(const std::vector<std::string>& scaleTexts);

namespace cancelbox {
enum : int { kCancel = 1, kPrinting = 100, kOnThe = 102, kOn = 104, kDevice = 711, kPort = 712, kTitle = 713 };
}
const DialogTemplate& CANCELBOX();

namespace newzonbox {
enum : int {
  kZoningName = 100,
  kComuni = 101,
  kLoad = 102,
  kNew = 103,
  kSave = 104,
  kDeleteFile = 105,
  kExtension = 106,
  kZoneName = 107,
  kZones = 108,
  kAddZone = 109,
  kDeleteZone = 110,
  kRenameZone = 111,
  kOk = 112,
};
}  // namespace newzonbox
const DialogTemplate& NEWZONBOX();

namespace filterbox {
enum : int { kPrompt = 113, kZones = 700, kOk = 701, kCancel = 702 };
}
const DialogTemplate& FILTERBOX();

namespace csvimportbox {
enum : int {
  kFileNameLabel = 1100,
  kFileName = 1101,
  kDetected = 1102,
  kLines = 1103,
  kCodeLabel = 1104,
  kCode = 1105,
  kDestinationLabel = 1106,
  kDestination = 1107,
  kValuesLabel = 1108,
  kValues = 1109,
  kFilterLabel1 = 1110,
  kFilterColumn1 = 1111,
  kFilterEquals1 = 1112,
  kFilterValue1 = 1113,
  kFilterLabel2 = 1114,
  kFilterColumn2 = 1115,
  kFilterEquals2 = 1116,
  kFilterValue2 = 1117,
  kStatus = 1118,
  kOk = 1119,
  kCancel = 1120,
  kSkipLabel = 1121,
  kSkip = 1122,
  kReread = 1123,
};
}  // namespace csvimportbox
const DialogTemplate& CSVIMPORTBOX();

namespace commutingbox {
enum : int {
  kFileNameLabel = 1200,
  kFileName = 1201,
  kReasonLabel = 1202,
  kReason = 1203,
  kResidenceLabel = 1204,
  kResidence = 1205,
  kSplitLabel = 1206,
  kSplit = 1207,
  kChangesLabel = 1208,
  kChanges = 1209,
  kStatus = 1210,
  kOk = 1211,
  kCancel = 1212,
};
}  // namespace commutingbox
const DialogTemplate& COMMUTINGBOX();

}  // namespace kab
