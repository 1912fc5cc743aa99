/*
 * Turns a parsed confini line into options for the boundary importer, runs it and words its
 * outcome. Text options left out become empty strings. A bad region list throws UsageError before
 * the import starts; a failed import becomes a Refusal carrying the importer's message.
 */
#include "app/cli/boundaries_verb.h"

#include "app/cli/study.h"
#include "commands/typed_numbers.h"
#include "formats/boundary_import.h"
#include "platform/drive_paths.h"

namespace cli {

namespace {

// Cuts at each comma: for "10,12" the first pass reads "10" and moves start to 3, the second finds
// no comma, reads "12" and returns. One code outside 1 to 99 refuses the whole list.
std::vector<int> regionList(const std::string& text) {
  std::vector<int> regions;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(',', start);
    const std::optional<int> code = platform::typedInteger(text.substr(start, end - start));
    if (!code || *code < 1 || *code > 99)
      throw UsageError("confini: --regioni vuole i codici delle regioni separati da virgole (10,12), non " + text);
    regions.push_back(*code);
    if (end == std::string::npos) return regions;
    start = end + 1;
  }
}

}  // namespace

std::string ImportBoundaryFile(const VerbLine& line, const std::filesystem::path& base) {
  kab::BoundaryOptions o;
  const std::filesystem::path source(line.args[0]);
  // Normalised as text alone: a/../b becomes b without a look at the disk.
  o.source = (source.is_absolute() ? source : base / source).lexically_normal().string();
  o.codeField = line.value("codice").value_or("");
  o.regionField = line.value("regione").value_or("");
  o.nameField = line.value("nome").value_or("");
  if (const auto regions = line.value("regioni")) o.regions = regionList(*regions);
  o.distances = line.has("distanze");
  o.overwrite = line.has("sovrascrivi");
  o.sourceCredit = line.value("fonte").value_or("");
  const kab::BoundaryResult result = kab::importBoundaries(o);
  if (!result.ok) throw Refusal{{result.message, "Confini", 0}};
  std::string summary =
      "Confini importati: " + std::to_string(result.comuni) + " comuni in " + platform::kabDirectory() +
      (o.distances ? " (COM.DSC, COMUNI.VEC, CONFINI.GPKG, DISTANZE.DAT)" : " (COM.DSC, COMUNI.VEC, CONFINI.GPKG)");
  for (const std::string& note : result.notes) summary += "\n" + note;
  return summary;
}

}  // namespace cli
