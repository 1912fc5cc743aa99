// "Intervalli Naturali": Fisher-Jenks natural breaks, the exact optimum.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"

namespace kab {

extern const MapScale kNaturalBreaksScale{
    .id = SCALE_NATURALI,
    .dialogText = "Intervalli Naturali",
    .cliName = "naturali",
    .limits = [](const ScaleInput& in) { return NaturalBreaks(in.values, in.classes); },
    .groupedLegend = true,
};

}  // namespace kab
