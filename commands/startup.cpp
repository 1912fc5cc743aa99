#include "commands/startup.h"

#include "platform/drive_paths.h"
#include "model/comuni_register.h"

namespace kab {

bool InitInstance(Kab& kab, Ui& ui) {
  switch (readComDat(kab)) {
    case ComDatResult::Missing:
      ui.messageBox("File COM.DSC mancante nella directory \\KAB", "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::NoComune:
      ui.messageBox("File COM.DSC non valido: nessun comune definito", "Errore", MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::TooMany:
      ui.messageBox("File COM.DSC non valido: piu' di " + std::to_string(kMaxComuni) + " comuni", "Errore",
                    MB_OK | MB_ICONHAND);
      return false;
    case ComDatResult::Ok:
      break;
  }
  kab.operands.clear();
  kab.zonType = kPerComune;
  kab.numZon = kab.numCom;
  platform::ChangePath();
  if (!readComuniVec(kab))
    ui.messageBox("Impossibile aprire il file COMUNI.VEC", "Errore", MB_OK | MB_ICONINFORMATION);
  kab.convType = 0;
  return true;
}

bool TakeDriveRoot(Ui& ui, const platform::DriveRootLock& lock) {
  if (lock.state() != platform::DriveRootLock::State::Busy) return true;
  ui.messageBox("Corvana e' gia' in uso sulla cartella dati\n" + platform::driveRoot() +
                    "\nChiudere l'altra sessione e riprovare.",
                "Corvana", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace kab
