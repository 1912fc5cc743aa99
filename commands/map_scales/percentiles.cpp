// "Percentili": up to the 1st, 10th, 50th, 90th and 99th percentile and above
// it, so the extremes of the distribution stand out.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"

namespace kab {

extern const MapScale kPercentileScale{
    .id = SCALE_PERCENTILI,
    .dialogText = "Percentili",
    .cliName = "percentili",
    .limits = [](const ScaleInput& in) { return PercentileBreaks(in.values); },
    .countFromValues = true,
    .groupedLegend = true,
};

}  // namespace kab
