#include "formats/boundary_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "core/thread_pool.h"
#include "formats/boundary_package.h"
#include "formats/coverage_simplification.h"
#include "formats/gdal_library.h"
#include "formats/outline_simplification.h"
#include "model/kab_state.h"
#include "platform/atomic_write.h"
#include "platform/drive_paths.h"
#include "platform/file_access.h"
#include "platform/file_set.h"
#include "platform/line_reader.h"
#include "platform/path_checks.h"
#include "platform/system_reason.h"
#include "platform/text_codec.h"

namespace kab {

namespace {

constexpr double kGridMax = 32767.0;  // the 16-bit range of the outline points
// A register line is an eight-digit code at most, a blank and the name in
// quotes: a longer name would make a COM.DSC the program refuses.
constexpr std::size_t kMaxNameBytes = platform::kMaxLineLength - 11;

const std::vector<std::string> kCodeNames{"PRO_COM_T", "PRO_COM"};
const std::vector<std::string> kRegionNames{"COD_REG"};
const std::vector<std::string> kNameNames{"COMUNE", "NOME_COM"};

struct Failure {
  std::string message;
};

template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

struct Comune {
  int feature = 0;  // 1-based position in the file
  int region = 0, province = 0, comune = 0;
  std::string name;            // UTF-8
  MultiPolygon shape;          // every part and hole, in the system of CONFINI.GPKG
  std::vector<double> xs, ys;  // exterior ring of the largest part, metres, first point not repeated
  double px = 0, py = 0;       // the point its distances are measured from, metres
  int parts = 0, holes = 0;

  std::string code() const { return format("%03d%03d", province, comune); }
  std::string label() const { return code() + " " + name; }
};

// The fields of the layer, found by name ignoring case.
class Fields {
 public:
  explicit Fields(std::vector<std::string> names) : names_(std::move(names)) {}
  int find(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (strcasecmp(names_[i].c_str(), name.c_str()) == 0) return static_cast<int>(i);
    return -1;
  }
  // The field named by the user, else the first of the usual names present.
  // -1 when there is none; `what` then says which.
  int choose(const std::string& given, const std::vector<std::string>& usual) const {
    if (!given.empty()) return find(given);
    for (const std::string& name : usual)
      if (int i = find(name); i >= 0) return i;
    return -1;
  }
  std::string missing(const char* what, const std::string& given, const std::vector<std::string>& usual) const {
    if (!given.empty())
      return format("Campo %s non trovato nel file (campi: %s)", given.c_str(), joined(names_).c_str());
    return format("Campo %s non trovato nel file: cercati %s (campi: %s)", what, joined(usual).c_str(),
                  joined(names_).c_str());
  }

 private:
  std::vector<std::string> names_;
};

// A whole number of at most nine digits from an integer, real or text field.
std::optional<long> wholeNumber(const FieldValue& v) {
  switch (v.kind) {
    case FieldValue::Kind::Null:
      return std::nullopt;
    case FieldValue::Kind::Integer:
      return v.integer >= 0 && v.integer <= 999999999 ? std::optional<long>(static_cast<long>(v.integer))
                                                      : std::nullopt;
    case FieldValue::Kind::Real:
      return v.real >= 0 && v.real <= 999999999 && v.real == std::floor(v.real)
                 ? std::optional<long>(static_cast<long>(v.real))
                 : std::nullopt;
    case FieldValue::Kind::Text:
      break;
  }
  std::string text = v.text;
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stol(text);
}

// What a feature's geometry gives: every part and hole, the outer ring of
// the largest part, and the point of its distances. A refusal (not a
// polygon) or a skip (nothing to draw) names the comune.
struct GeometryOutcome {
  std::optional<Failure> refusal, skip;
};

GeometryOutcome readGeometry(const GdalLibrary& gdal, VectorFeature& f, double metres, Comune& c, std::string& error) {
  const std::string who = format("Elemento %d (%s)", c.feature, c.label().c_str());
  switch (f.geometry) {
    case VectorFeature::Geometry::Empty:
      return {std::nullopt, Failure{who + ": geometria vuota"}};
    case VectorFeature::Geometry::NotPolygon:
      return {Failure{who + ": la geometria non e' un poligono"}, std::nullopt};
    case VectorFeature::Geometry::NotConvertible:
      return {Failure{who + ": coordinate non convertibili in UTM 32N"}, std::nullopt};
    case VectorFeature::Geometry::Ok:
      break;
  }
  c.shape = std::move(f.shape);
  const MapRing* largest = nullptr;
  double largestArea = -1;
  for (const Polygon& part : c.shape) {
    if (part.empty() || part[0].size() < 3) continue;
    ++c.parts;
    c.holes += static_cast<int>(part.size()) - 1;
    if (const double area = ringArea(part[0]); area > largestArea) largestArea = area, largest = &part[0];
  }
  if (largest == nullptr) return {std::nullopt, Failure{who + ": geometria vuota"}};
  std::size_t n = largest->size();
  if (largest->front().x == largest->back().x && largest->front().y == largest->back().y) --n;
  for (std::size_t k = 0; k < n; ++k) {
    c.xs.push_back((*largest)[k].x * metres);
    c.ys.push_back((*largest)[k].y * metres);
  }
  const MapPoint point = gdal.comunePoint(c.shape, error);
  c.px = point.x * metres;
  c.py = point.y * metres;
  return {};
}

struct FieldIndexes {
  int code = -1, region = -1, name = -1;
};

std::optional<Failure> chooseFields(const VectorFile& file, const BoundaryOptions& o, FieldIndexes& out) {
  const Fields fields(file.fields);
  out.code = fields.choose(o.codeField, kCodeNames);
  if (out.code < 0) return Failure{fields.missing("del codice del comune", o.codeField, kCodeNames)};
  out.name = fields.choose(o.nameField, kNameNames);
  if (out.name < 0) return Failure{fields.missing("del nome del comune", o.nameField, kNameNames)};
  out.region = fields.choose(o.regionField, kRegionNames);
  // Without a region field the comuni get region 0; a choice of regions needs it.
  if (out.region < 0 && (!o.regionField.empty() || !o.regions.empty()))
    return Failure{fields.missing("della regione", o.regionField, kRegionNames)};
  return std::nullopt;
}

// Reads the comuni of the chosen regions in file order. A feature that
// cannot be a comune of the register (no code, no geometry) is passed over
// and told in `skipped`; one that contradicts another refuses the file.
std::optional<Failure> readComuni(const GdalLibrary& gdal, VectorFile& file, const BoundaryOptions& o,
                                  std::vector<Comune>& comuni, std::vector<std::string>& skipped) {
  FieldIndexes field;
  if (auto failure = chooseFields(file, o, field)) return failure;
  std::map<long, std::pair<int, std::string>> featureOfCode;  // province and comune -> first feature and its name
  int number = 0;
  for (VectorFeature& feature : file.features) {
    Comune c;
    c.feature = ++number;
    if (field.region >= 0) {
      const std::optional<long> region = wholeNumber(feature.values[field.region]);
      if (!region || *region > 99)
        return Failure{format("Elemento %d: codice della regione mancante o non valido", number)};
      c.region = static_cast<int>(*region);
    }
    if (!o.regions.empty() && std::find(o.regions.begin(), o.regions.end(), c.region) == o.regions.end()) continue;
    const FieldValue& name = feature.values[field.name];
    if (name.kind == FieldValue::Kind::Null || name.text.empty())
      return Failure{format("Elemento %d: nome del comune mancante", number)};
    // Some published files hold Windows-1252 letters decoded as Latin-1.
    c.name = platform::withWindows1252Letters(platform::fromFileText(name.text));
    std::replace(c.name.begin(), c.name.end(), '"', '\'');  // COM.DSC ends a name at a quote
    // and a line at a line end: every control character becomes a blank.
    std::replace_if(
        c.name.begin(), c.name.end(), [](char ch) { return (ch >= 0 && ch < ' ') || ch == '\x7f'; }, ' ');
    if (platform::toFileText(c.name).size() > kMaxNameBytes)
      return Failure{format("Elemento %d: nome del comune piu' lungo di %zu caratteri", number, kMaxNameBytes)};
    const std::optional<long> code = wholeNumber(feature.values[field.code]);
    if (!code) {
      skipped.push_back(format("Elemento %d (%s): codice del comune mancante o non valido", number, c.name.c_str()));
      continue;
    }
    if (*code % 1000 == 0 || *code > 999999) {
      skipped.push_back(format("Elemento %d (%s): codice del comune %06ld non valido", number, c.name.c_str(), *code));
      continue;
    }
    c.province = static_cast<int>(*code / 1000);
    c.comune = static_cast<int>(*code % 1000);
    if (auto [it, added] = featureOfCode.emplace(*code, std::make_pair(number, c.name)); !added)
      return Failure{format("Elemento %d (%s): codice del comune %06ld gia' usato dall'elemento %d (%s)", number,
                            c.name.c_str(), *code, it->second.first, it->second.second.c_str())};
    std::string error;  // GDAL's, refusing the file as those of its reading do
    const GeometryOutcome geometry = readGeometry(gdal, feature, file.metres, c, error);
    if (!error.empty()) file.errors.push_back(error);
    if (geometry.refusal) return geometry.refusal;
    if (geometry.skip) {
      skipped.push_back(geometry.skip->message);
      continue;
    }
    comuni.push_back(std::move(c));
  }
  // Nothing left: the first reason says why.
  if (comuni.empty() && !skipped.empty()) return Failure{skipped.front()};
  if (comuni.empty())
    return Failure{o.regions.empty() ? "Nessun comune nel file" : "Nessun comune nelle regioni scelte"};
  if (comuni.size() > static_cast<std::size_t>(kMaxComuni))
    return Failure{
        format("Troppi comuni: %zu (al massimo %d); scegliere solo alcune regioni", comuni.size(), kMaxComuni)};
  return std::nullopt;
}

// The outlines in the grid of COMUNI.VEC: the bounding box of all outlines
// scaled, proportions kept, into 0..32767, y growing downward.
std::vector<std::vector<GridPoint>> fitOutlines(const std::vector<Comune>& comuni) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Comune& c : comuni)
    for (std::size_t k = 0; k < c.xs.size(); ++k) {
      x0 = std::min(x0, c.xs[k]), x1 = std::max(x1, c.xs[k]);
      y0 = std::min(y0, c.ys[k]), y1 = std::max(y1, c.ys[k]);
    }
  const double extent = std::max(x1 - x0, y1 - y0);
  const double scale = extent > 0 ? kGridMax / extent : 1.0;
  std::vector<std::vector<GridPoint>> outlines;
  for (const Comune& c : comuni) {
    std::vector<GridPoint> ring;
    for (std::size_t k = 0; k < c.xs.size(); ++k)
      ring.push_back({std::llround((c.xs[k] - x0) * scale), std::llround((y1 - c.ys[k]) * scale)});
    outlines.push_back(std::move(ring));
  }
  // Neighbours keep one border between them.
  return simplifyCoverage(outlines, kMaxPoints);
}

void putInt16(std::string& out, int v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}

void putFloat(std::string& out, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  for (int b = 0; b < 4; ++b) out += static_cast<char>((bits >> (8 * b)) & 0xff);
}

// Codes as region * 100000 + province * 1000 + comune; when a province has
// three digits, every code in eight digits (two of region, three of province,
// three of comune), the form that holds them.
std::string comDscBytes(const std::vector<Comune>& comuni) {
  const bool eightDigits = std::any_of(comuni.begin(), comuni.end(), [](const Comune& c) { return c.province > 99; });
  std::string out;
  for (const Comune& c : comuni) {
    const std::string code = eightDigits ? format("%02d%03d%03d", c.region, c.province, c.comune)
                                         : format("%ld", c.region * 100000L + c.province * 1000L + c.comune);
    out += code + " \"" + platform::toFileText(c.name) + "\"\r\n";
  }
  return out;
}

std::string comuniVecBytes(const std::vector<std::vector<GridPoint>>& outlines) {
  std::string out;
  for (const auto& ring : outlines)
    for (int j = 0; j < kMaxPoints; ++j) {
      const GridPoint p = j < static_cast<int>(ring.size()) ? ring[j] : GridPoint{};
      putInt16(out, static_cast<int>(p.x));
      putInt16(out, static_cast<int>(p.y));
    }
  for (const auto& ring : outlines) putInt16(out, static_cast<int>(ring.size()));
  return out;
}

// A Relazionale operand file of the straight-line distances in km, its
// rows made side by side.
std::string distancesBytes(const std::vector<Comune>& comuni) {
  const auto n = static_cast<int>(comuni.size());
  std::string out(2 + 4 * std::size_t(n) * n, '\0');
  out[0] = 1;  // the type word: Relazionale
  parallelFor(n, leastRows(n), [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      std::string row;
      for (const Comune& b : comuni)
        putFloat(row, static_cast<float>(std::hypot(comuni[i].px - b.px, comuni[i].py - b.py) / 1000.0));
      std::memcpy(&out[2 + 4 * std::size_t(i) * n], row.data(), row.size());
    }
  });
  return out;
}

// Where the boundaries come from, for the credit line of the maps: as the
// user says, else as the file says, else the file's name.
std::string sourceOf(const BoundaryOptions& o, const VectorFile& file) {
  if (!o.sourceCredit.empty()) return o.sourceCredit;
  if (!file.source.empty()) return file.source;
  return std::filesystem::path(o.source).filename().string();
}

std::optional<Failure> writeFiles(const BoundaryOptions& o, const VectorFile& file, const std::vector<Comune>& comuni) {
  std::error_code ignored;  // without R/MULTI only the multi-criteria files have nowhere to go
  std::filesystem::create_directories(platform::multiDirectory(), ignored);
  if (!platform::ChangePath())
    return Failure{format("Impossibile creare la cartella %s", platform::kabDirectory().c_str())};
  std::vector<PackageComune> shapes;
  for (const Comune& c : comuni) shapes.push_back({c.code(), c.name, &c.shape});
  std::string why;
  std::optional<std::string> package = boundaryPackageBytes(shapes, file.system, sourceOf(o, file), why);
  if (!package) return Failure{format("Impossibile scrivere il file %s: %s", kBoundaryPackage, why.c_str())};
  std::vector<std::pair<std::string, std::string>> files{{"COM.DSC", comDscBytes(comuni)},
                                                         {"COMUNI.VEC", comuniVecBytes(fitOutlines(comuni))},
                                                         {kBoundaryPackage, std::move(*package)}};
  if (o.distances) files.emplace_back("DISTANZE.DAT", distancesBytes(comuni));
  const auto path = [](const std::string& name) { return platform::kabDirectory() + "/" + name; };
  if (!o.overwrite)
    for (const auto& [name, bytes] : files)
      if (platform::fileExists(name))
        return Failure{format("Il file %s esiste gia' (--sovrascrivi lo ricopre)", path(name).c_str())};
  // The register, its outlines and its distances go together: a kill at
  // any moment leaves the old set or the new one.
  std::vector<platform::SetFile> set;
  for (const auto& [name, contents] : files) {
    const std::string& bytes = contents;  // clang 14 captures no structured binding
    set.push_back({platform::resolveName("", name),
                   [&bytes](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); }});
  }
  int error = 0;
  std::string failed;
  if (!platform::replaceFileSet(platform::kabDirectory(), set, &error, &failed))
    return Failure{platform::cannotWrite(path(failed), error)};
  return std::nullopt;
}

// The comuni that a list names, the first ten of them.
std::string someComuni(const std::vector<const Comune*>& which) {
  std::string out;
  for (std::size_t k = 0; k < which.size() && k < 10; ++k) out += (k ? ", " : "") + which[k]->label();
  return out + (which.size() > 10 ? ", ..." : "");
}

// What the summary says beside the count: the features passed over, and the
// comuni whose geometry COMUNI.VEC cannot hold whole.
std::vector<std::string> notesOf(const std::vector<Comune>& comuni, const std::vector<std::string>& skipped) {
  std::vector<std::string> notes;
  if (!skipped.empty()) notes.push_back(format("Elementi saltati: %zu", skipped.size()));
  for (const std::string& s : skipped) notes.push_back("  " + s);
  std::vector<const Comune*> parted, holed;
  for (const Comune& c : comuni) {
    if (c.parts > 1) parted.push_back(&c);
    if (c.holes > 0) holed.push_back(&c);
  }
  if (!parted.empty())
    notes.push_back(format("Comuni di piu' parti: %zu (%s)", parted.size(), someComuni(parted).c_str()));
  if (!holed.empty()) notes.push_back(format("Comuni con buchi: %zu (%s)", holed.size(), someComuni(holed).c_str()));
  if (!parted.empty() || !holed.empty())
    notes.push_back(
        "COMUNI.VEC tiene solo la parte piu' grande di ogni comune, senza buchi; "
        "CONFINI.GPKG tiene tutte le parti e i buchi.");
  return notes;
}

}  // namespace

BoundaryResult importBoundaries(const BoundaryOptions& options) {
  // A FIFO or a device would hold GDAL's open for ever.
  if (const std::string problem = platform::inputPathProblem(options.source, true); !problem.empty())
    return {false, format("Impossibile aprire il file: %s (%s)", options.source.c_str(), problem.c_str()), 0, {}};
  std::string why;
  const GdalLibrary* gdal = gdalLibrary(why);
  VectorFile file;
  if (!gdal || !gdal->readVectorFile(options.source, file, why)) return {false, why, 0, {}};
  std::vector<Comune> comuni;
  std::vector<std::string> skipped;
  std::optional<Failure> failure = readComuni(*gdal, file, options, comuni, skipped);
  // A file GDAL could not read whole (a cut .dbf) is refused whole.
  if (!failure && !file.errors.empty())
    failure = Failure{format("Impossibile leggere il file %s: %s", options.source.c_str(), file.errors[0].c_str())};
  if (failure) return {false, failure->message, 0, {}};
  std::stable_sort(comuni.begin(), comuni.end(), [](const Comune& a, const Comune& b) {
    return std::tie(a.region, a.province, a.comune) < std::tie(b.region, b.province, b.comune);
  });
  if ((failure = writeFiles(options, file, comuni))) return {false, failure->message, 0, {}};
  return {true, "", static_cast<int>(comuni.size()), notesOf(comuni, skipped)};
}

}  // namespace kab
