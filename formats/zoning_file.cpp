/*
 * Converts a zoning between memory and its fixed-layout file, and compares and checks the names it
 * holds. Reading takes the six-byte head first, works out from its zone count where the other
 * fields lie, then reads and checks those. Writing lays out the same fields in one string and
 * hands it to an atomic write. Text is UTF-8 in memory and is converted only in the two field
 * helpers, so the length limits count characters, not bytes. The choosing loop joins the dialog,
 * the name check and the reader.
 */
#include "formats/zoning_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/atomic_write.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/text_codec.h"
#include "resources/command_ids.h"

namespace kab {

namespace {

constexpr std::size_t kExtensionField = 4;
constexpr std::size_t kNameField = 30;

// The code points of a UTF-8 string; a byte that starts no valid sequence
// stands for itself.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t k = 0; k < text.size();) {
    const auto b = static_cast<unsigned char>(text[k]);
    const int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // The lead byte gives its low bits and each continuation byte six more: C3 88 gives 3, then 3
    // << 6 | 8 = 0xC8, the letter È. With length 0 the value is discarded below.
    char32_t point = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    bool valid = length != 0 && k + length <= text.size();
    for (int c = 1; valid && c < length; ++c) {
      const auto next = static_cast<unsigned char>(text[k + c]);
      valid = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3F);
    }
    points.push_back(valid ? point : b);
    // After a bad sequence only one byte is passed, so the bytes behind it are still decoded on
    // their own and the loop always advances.
    k += valid ? length : 1;
  }
  return points;
}

// Lower case of the letters that Windows-1252 holds.
char32_t fold(char32_t c) {
  // 0xD7 is the multiplication sign; adding 0x20 would make it equal to the division sign, 0xF7.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x160 || c == 0x152 || c == 0x17D) return c + 1;  // Š Œ Ž
  if (c == 0x178) return 0xFF;                               // Ÿ
  return c;
}

// The text of a zero-terminated field; a field without terminator gives
// its first `limit` bytes.
std::string fieldText(const std::string& bytes, std::size_t offset, std::size_t size, std::size_t limit) {
  // The offset must lie within `bytes`, or substr throws; readZoningFile has the whole size in
  // hand before it calls this.
  const std::string field = bytes.substr(offset, size);
  const std::size_t end = field.find('\0');
  return platform::fromFileText(field.substr(0, end == std::string::npos ? limit : end));
}

// A zero-terminated field of `size` bytes, zeros after the terminator.
std::string field(const std::string& utf8, std::size_t size, std::size_t characters) {
  // Cut before the conversion, while characters can still be counted. Callers pass one character
  // less than the field's size, which leaves room for the terminator.
  std::string bytes = platform::toFileText(platform::leftCharacters(utf8, characters));
  bytes.resize(size, '\0');
  return bytes;
}

void putInt16(std::string& bytes, int value) {
  // Low byte first; -1 goes out as FF FF, and int16At turns that back into -1 through its cast to
  // short.
  const auto v = static_cast<unsigned short>(static_cast<short>(value));
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}

int int16At(const std::string& bytes, std::size_t offset) {
  const auto lo = static_cast<unsigned char>(bytes[offset]), hi = static_cast<unsigned char>(bytes[offset + 1]);
  return static_cast<short>(static_cast<unsigned short>(lo | hi << 8));
}

// Fills `bytes` from offset `from` on; false when the file ends first.
bool readBytes(std::FILE* f, std::string& bytes, std::size_t from) {
  // `from` must not exceed the string's size, since the unsigned difference would wrap.
  const std::size_t wanted = bytes.size() - from;
  return std::fread(bytes.data() + from, 1, wanted, f) == wanted;
}

}  // namespace

bool sameName(const std::string& a, const std::string& b) {
  const std::vector<char32_t> x = codePoints(a), y = codePoints(b);
  // The four-iterator form also compares the lengths, so a name is not equal to a longer one that
  // begins with it.
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char32_t p, char32_t q) { return fold(p) == fold(q); });
}

bool beforeIgnoringCase(const std::string& a, const std::string& b) {
  const std::vector<char32_t> x = codePoints(a), y = codePoints(b);
  // Orders by folded code point, not by the alphabet of a language: È sorts after Z. Two names
  // that sameName holds equal come neither before the other.
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                      [](char32_t p, char32_t q) { return fold(p) < fold(q); });
}

int Zoning::find(const std::string& name) const {
  for (std::size_t z = 0; z < names.size(); ++z)
    if (sameName(names[z], name)) return static_cast<int>(z);
  return -1;
}

// `z` must be a valid index. Deleting zone 1 of three turns the comuni's zones 0, 1, 2, -1 into 0,
// -1, 1, -1.
void Zoning::deleteZone(int z) {
  names.erase(names.begin() + z);
  for (int& zone : zonIndex) {
    if (zone == z)
      zone = -1;
    else if (zone > z)
      --zone;
  }
}

bool isValidZoningName(const std::string& name) {
  const std::size_t length = platform::characterCount(name);
  return length <= kZoningNameLength && platform::isPlainFileName(name);
}

bool isValidZoneName(const std::string& name) {
  // The cast keeps the bytes of accented letters, negative where char is signed, from passing for
  // control characters.
  const bool control =
      std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return !name.empty() && !control && name.find('"') == std::string::npos &&
         platform::characterCount(name) <= kZoneNameLength;
}

bool isValidZoningExtension(const std::string& extension) {
  const std::size_t length = platform::characterCount(extension);
  if (length > kExtensionLength || !platform::isPlainFileName(extension)) return false;
  // Compared through sameName, so "KAB" and "Kab" are refused as well.
  for (const char* refused : {"exe", "com", "bat", "kab"})
    if (sameName(extension, refused)) return false;
  return true;
}

ZoningRead readZoningFile(const std::string& fileName, int numCom, int minZones, Zoning& zoning) {
  // The size is checked against the fields before they are read: no more
  // than the fields is ever read, whatever the file's size.
  std::string bytes(kExtensionField + 2, '\0');
  platform::ExclusiveFile file = platform::openExclusive(fileName, platform::ExclusiveFile::Mode::Read);
  if (!file) return ZoningRead::CannotOpen;
  if (!readBytes(file.get(), bytes, 0)) return ZoningRead::Invalid;
  const int count = int16At(bytes, kExtensionField);
  // The range is checked before the count enters unsigned arithmetic, where a negative one would
  // wrap to a huge offset.
  if (count < minZones || count > kMaxZones) return ZoningRead::Invalid;
  // With 3 zones and a register of up to 2000 comuni the table starts at 6 + 90 = 96 and the
  // fields end at 96 + 4000 = 4096.
  const std::size_t indexAt = kExtensionField + 2 + kNameField * count;
  const int entries = zoningTableLength(numCom);
  const std::size_t size = indexAt + 2 * static_cast<std::size_t>(entries);
  // A longer file is accepted and its tail ignored.
  if (file.size() < static_cast<long long>(size)) return ZoningRead::Invalid;
  bytes.resize(size);
  if (!readBytes(file.get(), bytes, kExtensionField + 2)) return ZoningRead::Invalid;
  file.close();
  // Filled apart from the caller's zoning, which stays as it was on every refusal.
  Zoning read;
  read.extension = fieldText(bytes, 0, kExtensionField, kExtensionLength);
  if (!isValidZoningExtension(read.extension)) return ZoningRead::Invalid;
  for (int z = 0; z < count; ++z) {
    read.names.push_back(fieldText(bytes, kExtensionField + 2 + kNameField * z, kNameField, kZoneNameLength));
    // A name the dialog refuses would break the exports of the zones' operands.
    if (!isValidZoneName(read.names.back())) return ZoningRead::Invalid;
  }
  read.zonIndex.assign(std::max(entries, kMaxComuni), -1);
  for (int k = 0; k < entries; ++k) {
    const int zone = int16At(bytes, indexAt + 2 * static_cast<std::size_t>(k));
    // Entries from numCom on are kept unchecked, so they may hold numbers that are no zone's; use
    // zonIndex as zones only below numCom.
    if (k < numCom && (zone < -1 || zone >= count)) return ZoningRead::Invalid;
    read.zonIndex[k] = zone;
  }
  zoning = std::move(read);
  return ZoningRead::Ok;
}

// Nothing is validated here: names and extension must already satisfy the isValid functions, or
// readZoningFile will refuse the file written.
bool writeZoningFile(const std::string& fileName, const Zoning& zoning, int numCom) {
  std::string bytes = field(zoning.extension, kExtensionField, kExtensionLength);
  putInt16(bytes, static_cast<int>(zoning.names.size()));
  for (const std::string& name : zoning.names) bytes += field(name, kNameField, kZoneNameLength);
  const std::size_t entries = static_cast<std::size_t>(zoningTableLength(numCom));
  // A table shorter than the file's is filled up with -1, no zone.
  for (std::size_t k = 0; k < entries; ++k) putInt16(bytes, k < zoning.zonIndex.size() ? zoning.zonIndex[k] : -1);
  return platform::writeAtomically(
      fileName, [&](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}

int chooseZoningFile(const LoadChoice& doLoad, const Tell& tell, int numCom, int minZones, Zoning& zoning,
                     std::string& name) {
  for (;;) {
    // `name` is passed again on each turn, still holding the last answer, and may have changed
    // even when the result is 0.
    if (!doLoad(name)) return 0;
    const std::string fileName = name + ".KAB";
    // A name that could not be a zoning's is no file of the data directory.
    if (!isValidZoningName(name)) {
      tell("Nome del file non valido.", "Errore", MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    switch (readZoningFile(fileName, numCom, minZones, zoning)) {
      case ZoningRead::Ok:
        return 1;
      case ZoningRead::CannotOpen:
        tell("Il file specificato non esiste", "Errore", MB_OK | MB_ICONEXCLAMATION);
        // Leaves only the switch, so the loop asks again; an invalid file ends the choice instead.
        break;
      case ZoningRead::Invalid:
        tell("File " + fileName + " non valido", "Errore", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
  }
}

}  // namespace kab
