// "Logaritmica": limits equally spaced in log10, for heavy-tailed values
// above 0.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"

namespace kab {

extern const MapScale kLogarithmicScale{
    .id = SCALE_LOGARITMICA,
    .dialogText = "Logaritmica",
    .cliName = "logaritmica",
    .limits = [](const ScaleInput& in) { return LogarithmicBreaks(in.values, in.classes); },
    .groupedLegend = true,
};

}  // namespace kab
