// "Quantili": classes of (nearly) equal count.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"

namespace kab {

extern const MapScale kQuantileScale{
    .id = SCALE_QUANTILI,
    .dialogText = "Quantili",
    .cliName = "quantili",
    .limits = [](const ScaleInput& in) { return QuantileBreaks(in.values, in.classes); },
    .groupedLegend = true,
};

}  // namespace kab
