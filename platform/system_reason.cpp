/*
 * Turns the error number of a failed file operation into Italian text for the user. systemReason
 * picks a fixed phrase for each number it knows, and cannotWrite joins that phrase to the name of
 * the file. Neither reads errno, so the caller must save the number right after the failure,
 * before another call can change it.
 */
#include "platform/system_reason.h"

#include <cerrno>
#include <cstring>

#include "platform/drive_lock.h"
#include "platform/drive_paths.h"

namespace platform {

std::string systemReason(int error) {
  switch (error) {
    case 0:
      return "";
    // This is the program's own number, not one of errno's: it must differ from the other cases,
    // or the switch does not compile.
    case kDriveRootBusy:
      return "la cartella dati " + driveRoot() + " e' in uso da " + DriveRootLock::holders() +
             "; riprovare quando ha finito";
    case ENOSPC:
      return "spazio esaurito sul disco";
    case EDQUOT:
      return "quota del disco superata";
    case EACCES:
    case EPERM:
      return "permesso negato";
    case EROFS:
      return "il disco e' di sola lettura";
    case ENOENT:
      return "la cartella o il file non esiste";
    case ENOTDIR:
      return "una parte del percorso non e' una cartella";
    case EISDIR:
      return "e' una cartella";
    case EINVAL:
      return "non e' un file regolare";
    case EFBIG:
      return "il file supera la dimensione massima";
    // On Linux EAGAIN has this same value, so a second case for it would not compile.
    case EWOULDBLOCK:
      return "il file e' in uso da un altro programma";
    case ELOOP:
      return "troppi collegamenti simbolici";
    case ENAMETOOLONG:
      return "nome troppo lungo";
    case EIO:
      return "errore di lettura o scrittura sul disco";
    default:
      return std::strerror(error);
  }
}

std::string cannotWrite(const std::string& name, int error) {
  const std::string reason = systemReason(error);
  return "Impossibile scrivere il file " + name + (reason.empty() ? "" : ": " + reason);
}

}  // namespace platform
