// "Arrotondata": limits on round numbers, steps of 1, 2 or 5 times a power of ten.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"
#include "commands/thematic_classes.h"

namespace kab {

extern const MapScale kRoundScale{
    .id = SCALE_ARROTONDATA,
    .dialogText = "Arrotondata",
    .cliName = "arrotondata",
    .limits = [](const ScaleInput& in) { return PrettyBreaks(in.stats.min, in.stats.max, in.classes); },
    .groupedLegend = true,
};

}  // namespace kab
