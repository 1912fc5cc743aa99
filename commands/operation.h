// How an operation ends. Every command is an operation with explicit inputs
// that either is done or is refused with the box that says why; the window
// asks its dialogs first and shows that box, corvana-cli prints it.
#pragma once

#include <optional>
#include <string>

#include "model/ui.h"
#include "platform/system_reason.h"

namespace kab {

// A message box: its text, caption and MB_* flags.
struct Box {
  std::string text, caption;
  unsigned flags = MB_OK;
};

// Nothing when the operation was done, else the box that refuses it.
using Outcome = std::optional<Box>;

// The question before the existing file `fileName` is replaced.
inline std::string replaceQuestionOf(const std::string& fileName) {
  return "Il file " + fileName + " esiste gia'.\nRicoprire ?";
}

// The refusal of an operation told not to replace the existing file `fileName`.
inline Box notReplaced(const std::string& fileName, const std::string& caption) {
  return {"Il file " + fileName + " esiste gia'.", caption, MB_OK | MB_ICONEXCLAMATION};
}

// A file that could not be written whole (a full disk) is not passed over in silence.
// The file that could not be made whole, and the system's reason when there is one.
inline Box cannotCreate(const std::string& file, int error) {
  const std::string reason = platform::systemReason(error);
  return {"Impossibile creare il file " + file + (reason.empty() ? "" : ": " + reason), "Errore",
          MB_OK | MB_ICONEXCLAMATION};
}

// Shows the refusal, if any; true when the operation was done.
inline bool show(Ui& ui, const Outcome& outcome) {
  if (outcome) ui.messageBox(outcome->text, outcome->caption, outcome->flags);
  return !outcome;
}

}  // namespace kab
