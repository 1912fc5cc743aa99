// "Box Map": the quartiles, with the outliers beyond 1.5 interquartile ranges
// from them in classes of their own.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"

namespace kab {

extern const MapScale kBoxMapScale{
    .id = SCALE_BOX_MAP,
    .dialogText = "Box Map",
    .cliName = "box-map",
    .limits = [](const ScaleInput& in) { return BoxMapBreaks(in.values); },
    .countFromValues = true,
    .groupedLegend = true,
};

}  // namespace kab
