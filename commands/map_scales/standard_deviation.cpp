// "Deviazione Standard": classes one standard deviation wide on either side
// of the mean, as many as the values reach.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"

namespace kab {

extern const MapScale kStandardDeviationScale{
    .id = SCALE_DEVIAZIONE_STANDARD,
    .dialogText = "Deviazione Standard",
    .cliName = "deviazione-standard",
    .limits = [](const ScaleInput& in) { return StandardDeviationBreaks(in.values); },
    .countFromValues = true,
    .groupedLegend = true,
};

}  // namespace kab
