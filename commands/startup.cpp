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
  kab.numOp = 0;
  kab.zonType = 0;
  kab.numZon = kab.numCom;
  platform::ChangePath();
  if (!readComuniVec(kab))
    ui.messageBox("Impossibile aprire il file COMUNI.VEC", "Errore", MB_OK | MB_ICONINFORMATION);
  kab.convType = 0;
  return true;
}

}  // namespace kab
