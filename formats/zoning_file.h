// A zoning: named zones of the comuni of the register, with the extension
// of the operand files made while it is in use, and its file "NAME.KAB":
//   offset 0       4 bytes   extension, zero-terminated (at most 3 characters)
//   offset 4       int16     N, the number of zones
//   offset 6       30 x N    zone names, zero-terminated 30-byte fields
//   offset 6+30N   T x int16 zone of comune k, or -1
// little-endian, text in Windows-1252. The comune table has T = 2000 entries
// for a register of up to 2000 comuni (those from numCom on are carried
// along and mean nothing), so such files keep their bytes; for a larger
// register it has one entry per comune, T = numCom.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/kab_state.h"

namespace kab {

inline constexpr int kMaxZones = 10000;
inline constexpr int kZoningTableComuni = 2000;      // comune table of the files of the smaller registers
inline constexpr std::size_t kZoneNameLength = 29;   // characters of a zone name
inline constexpr std::size_t kZoningNameLength = 8;  // characters of a zoning name
inline constexpr std::size_t kExtensionLength = 3;

struct Zoning {
  std::string extension;
  std::vector<std::string> names;                                // zone z is names[z]
  std::vector<int> zonIndex = std::vector<int>(kMaxComuni, -1);  // comune -> zone, -1 for none

  // The zone of this name, compared without regard to case, or -1.
  int find(const std::string& name) const;
  // Removes zone z: its comuni get no zone, the zones above move down by one.
  void deleteZone(int z);
};

// The entries of the comune table of a zoning file for a register of numCom comuni.
inline int zoningTableLength(int numCom) {
  return numCom > kZoningTableComuni ? numCom : kZoningTableComuni;
}

// Two names equal without regard to case (the letters of Windows-1252).
bool sameName(const std::string& a, const std::string& b);
// Whether `a` sorts before `b` ignoring the case of those letters.
bool beforeIgnoringCase(const std::string& a, const std::string& b);

// A zoning name becomes a file name: 1 to 8 characters, none of the refused
// ones (blank \ . : - / ? * + & " =) and no control character, so that it
// always names a file of the data directory.
bool isValidZoningName(const std::string& name);

// A zone name: 1 to 29 characters, no double quote and no control
// character (CR, LF...), so that it stands in a quoted field of one line.
bool isValidZoneName(const std::string& name);

// An extension for the operand files of a zoning: 1 to 3 characters that
// may stand in a file name, and not one of "exe", "com", "bat", "kab".
bool isValidZoningExtension(const std::string& extension);

enum class ZoningRead { Ok, CannotOpen, Invalid };

// Reads the file `fileName` (found ignoring case in the current directory).
// Invalid: shorter than its fields, a zone count outside minZones..kMaxZones,
// a zone name that isValidZoneName refuses, a comune of the register with a zone outside -1..N-1, or an extension that
// could not have been saved.
ZoningRead readZoningFile(const std::string& fileName, int numCom, int minZones, Zoning& zoning);

// Writes the file for a register of numCom comuni, replacing one of that
// name; false when it cannot be made whole.
bool writeZoningFile(const std::string& fileName, const Zoning& zoning, int numCom);

// Asks for a zoning file with `doLoad` (LOADBOX over "*.KAB") until one
// opens, telling "Il file specificato non esiste" (or "Nome del file non
// valido." for a name that is no zoning's) in between; a file that
// opens but is not a sound zoning is told and refused. 1 with the zoning
// read and its name (without ".KAB"), 0 when cancelled or refused.
using LoadChoice = std::function<int(std::string& name)>;
using Tell = std::function<void(const std::string& text, const std::string& caption, unsigned flags)>;
int chooseZoningFile(const LoadChoice& doLoad, const Tell& tell, int numCom, int minZones, Zoning& zoning,
                     std::string& name);

}  // namespace kab
