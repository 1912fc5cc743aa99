/*
 * Plays the user for code that talks to a Ui. Dialogs take the front answer of their queue, so a
 * test fills the queues beforehand, in the order the dialogs will open. An empty queue cancels, or
 * answers OK to a message box. Windows are map entries, and destroying one also removes its
 * operand from the Kab.
 */
#include "tests/support/fake_ui.h"

#include "model/operand_table.h"

namespace testing_support {

int FakeUi::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
  boxes.push_back({text, caption, flags});
  // waitDepth is nonzero between beginWait and its endWait, so this counts boxes opened before the
  // wait ended.
  if (waitDepth != 0) ++boxesUnderHourglass;
  if (boxAnswers.empty()) return kab::IDOK;
  const int answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}

int FakeUi::DoLoad(std::string& fileName, const std::string&) {
  if (loadAnswers.empty()) return 0;
  fileName = loadAnswers.front();
  loadAnswers.pop_front();
  return 1;
}

int FakeUi::GetName(const std::string& captionText, const std::string& fixedText, int editLen, std::string& text) {
  // Recorded before text is overwritten, so the prompt keeps the name offered, even when the
  // dialog is cancelled.
  namePrompts.push_back({captionText, fixedText, editLen, text});
  if (nameAnswers.empty()) return 0;
  text = nameAnswers.front();
  nameAnswers.pop_front();
  return 1;
}

int FakeUi::DoOpLoad(std::vector<std::string>& names, const std::string& pattern) {
  opLoadPatterns.push_back(pattern);
  if (opLoadAnswers.empty()) return 0;
  names = opLoadAnswers.front();
  opLoadAnswers.pop_front();
  // An answer of two names gives 2; an empty list gives 0, just as a cancel does.
  return static_cast<int>(names.size());
}

int FakeUi::NewDataType() {
  if (dataTypeAnswers.empty()) return 0;
  const int answer = dataTypeAnswers.front();
  dataTypeAnswers.pop_front();
  return answer;
}

void FakeUi::DistCoef(kab::Coefficients& coefficients) {
  if (coefficientAnswers.empty()) return;
  coefficients = coefficientAnswers.front();
  coefficientAnswers.pop_front();
}

// ---- Zoning dialogs ----

int FakeUi::Filter(const std::vector<std::string>& zoneNames) {
  filterLists.push_back(zoneNames);
  if (filterAnswers.empty()) return 0;
  const int answer = filterAnswers.front();
  filterAnswers.pop_front();
  return answer;
}

// ---- Import, export and printing ----

// ---- Map ----

kab::WindowId FakeUi::createOperandWindow(const kab::SpreadWndStruct& init, const std::string& title) {
  // Ids count up from 1 and are not reused, so an old id cannot reach a newer window.
  const kab::WindowId id = next_++;
  windows[id] = {init, title};
  return id;
}

void FakeUi::destroyWindow(kab::WindowId window) {
  // The entry goes first: while RemoveOperand runs, windows.at would throw for this id.
  windows.erase(window);
  kab::RemoveOperand(kab_, *this, window);
}

int FakeUi::SaveMapName(std::string& path, kab::MapReport&) {
  mapNamePrompts.push_back(path);
  if (mapNameAnswers.empty()) return 0;
  path = mapNameAnswers.front();
  mapNameAnswers.pop_front();
  return 1;
}

std::string FakeUi::ExportMap(const kab::ThematicMap& map, const std::string& path) {
  exports.push_back({map, "", path});
  // Kept because waitDepth itself changes again when the wait ends.
  waitDepthAtExport = waitDepth;
  // An empty string means the map was written; other text is the reason it was not.
  return exportWrites ? "" : "spazio esaurito sul disco";
}

}  // namespace testing_support
