/*
 * Brings a session to its starting state from COM.DSC and COMUNI.VEC, and turns it away when the
 * drive root cannot be had. A bad register ends the start, while bad outlines only cost a message.
 * The two readers are tied by kab.outlinesPending: InitInstance raises it and ReadOutlines
 * consumes it, at once or at a later call.
 */
#include "commands/startup.h"

#include <utility>

#include "formats/comuni_register.h"
#include "platform/data_folder.h"
#include "platform/drive_paths.h"
#include "platform/line_reader.h"

namespace kab {

// Returns nothing, so a caller learns of a failed read only through the box shown to the user.
void ReadOutlines(Kab& kab, Ui& ui) {
  // The flag is cleared before the read, not after it, so each InitInstance allows one attempt:
  // later calls return here, and a failure is not reported again.
  if (!std::exchange(kab.outlinesPending, false)) return;
  platform::ChangePath();
  switch (readComuniVec(kab)) {
    case ComuniVecResult::Missing:
      ui.messageBox("Impossibile aprire il file COMUNI.VEC nella cartella " + platform::kabDirectory(), "Errore",
                    MB_OK | MB_ICONINFORMATION);
      break;
    case ComuniVecResult::WrongSize:
      ui.messageBox("File COMUNI.VEC non valido: non corrisponde ai " + std::to_string(kab.numCom) +
                        " comuni di COM.DSC.\nI confini dei comuni non saranno disponibili.",
                    "Errore", MB_OK | MB_ICONINFORMATION);
      break;
    case ComuniVecResult::Ok:
      break;
  }
}

bool InitInstance(Kab& kab, Ui& ui, bool outlinesNow) {
  ComDatLines lines;
  // Every result but Ok returns before the resets below. `lines` carries the details for the
  // messages: `first` alone for a long line or an unclosed name, both numbers for a duplicate
  // code, `encoding` for a wide file.
  switch (readComDat(kab, &lines)) {
    case ComDatResult::Missing:
      ui.messageBox(
          "File COM.DSC mancante nella cartella " + platform::kabDirectory() + "\n" + platform::otherFolderHint(),
          "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::NoComune:
      ui.messageBox("File COM.DSC non valido: nessun comune definito", "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::TooMany:
      ui.messageBox("File COM.DSC non valido: piu' di " + std::to_string(kMaxComuni) + " comuni", "Errore",
                    MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::LineTooLong:
      ui.messageBox("File COM.DSC non valido: la riga " + std::to_string(lines.first) + " supera i " +
                        std::to_string(platform::kMaxLineLength) + " caratteri",
                    "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::DuplicateCode:
      ui.messageBox("File COM.DSC non valido: le righe " + std::to_string(lines.first) + " e " +
                        std::to_string(lines.second) + " hanno lo stesso codice di comune",
                    "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::UnclosedName:
      ui.messageBox("File COM.DSC non valido: la riga " + std::to_string(lines.first) +
                        " ha un nome senza le virgolette di chiusura",
                    "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::WideEncoding:
      ui.messageBox(
          "File COM.DSC non valido: e' scritto in " + lines.encoding + "; salvarlo in UTF-8 o in Windows-1252",
          "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::Ok:
      break;
  }
  kab.operands.clear();
  kab.zonType = kPerComune;
  // Per comune each comune is its own zone, so 300 comuni give 300 zones; this needs the
  // register's count.
  kab.numZon = kab.numCom;
  platform::ChangePath();
  // Must be set before the ReadOutlines call below, which would otherwise return without reading.
  kab.outlinesPending = true;
  // Until they are read the outlines take no room, so that a copy of the state costs nothing.
  if (!outlinesNow) decltype(kab.comPoints)().swap(kab.comPoints);
  if (outlinesNow) ReadOutlines(kab, ui);
  kab.convType = kBySum;
  return true;
}

bool TakeDriveRoot(Ui& ui, const platform::DriveRootLock& lock) {
  // Something else in place of the lock file would leave the root unguarded.
  if (lock.state() == platform::DriveRootLock::State::NotAFile) {
    ui.messageBox("Il file " + platform::DriveRootLock::lockFile() + " non e' un file regolare: toglierlo e riprovare",
                  "Corvana", MB_OK | MB_ICONHAND);
    return false;
  }
  // Only NotAFile and Busy refuse; any other state, including one added later, lets the program
  // start.
  if (lock.state() != platform::DriveRootLock::State::Busy) return true;
  ui.messageBox("Corvana e' gia' in uso sulla cartella dati\n" + platform::driveRoot() + "\nda " +
                    platform::DriveRootLock::holders() + ".\nChiudere l'altra sessione e riprovare.",
                "Corvana", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace kab
