/*
 * Gathers the scale records into one list and answers lookups on it by id, by name or by position.
 * The list is built on the first call and shared by every function here. Its order serves both the
 * texts shown and the lookup by position.
 */
#include "commands/map_scale_registry.h"

#include <algorithm>
#include <cctype>

namespace kab {

// The records, each defined in its file of commands/map_scales/.
#define CORVANA_MAP_SCALE(record) extern const MapScale record;
#include "commands/map_scales/registered.h"
#undef CORVANA_MAP_SCALE

const std::vector<MapScale>& mapScales() {
  static const std::vector<MapScale> all = {
#define CORVANA_MAP_SCALE(record) record,
#include "commands/map_scales/registered.h"
#undef CORVANA_MAP_SCALE
  };
  return all;
}

const MapScale* findMapScale(int id) {
  for (const MapScale& s : mapScales())
    if (s.id == id) return &s;
  return nullptr;
}

std::vector<std::string> mapScaleTexts() {
  std::vector<std::string> texts;
  for (const MapScale& s : mapScales()) texts.emplace_back(s.dialogText);
  return texts;
}

const MapScale* findMapScaleByCliName(std::string_view name) {
  // The cast matters: tolower is undefined for a negative char. Lengths must match too, so "lin"
  // does not find "lineare".
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  for (const MapScale& s : mapScales())
    if (std::ranges::equal(s.cliName, name, {}, lower, lower)) return &s;
  return nullptr;
}

std::string mapScaleCliChoices() {
  std::string text;
  const std::vector<MapScale>& all = mapScales();
  for (std::size_t k = 0; k < all.size(); ++k)
    text += (k == 0 ? "" : k + 1 == all.size() ? " o " : ", ") + std::string(all[k].cliName);
  return text;
}

const MapScale& mapScaleOf(int colorType) {
  const std::vector<MapScale>& all = mapScales();
  // With twelve scales, -3 gives the first and 40 the last.
  return all[static_cast<std::size_t>(std::clamp(colorType, 0, static_cast<int>(all.size()) - 1))];
}

}  // namespace kab
