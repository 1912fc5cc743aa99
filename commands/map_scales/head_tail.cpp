// "Testa/Coda": head/tail breaks for heavy-tailed values; the values decide
// how many classes, up to the sixteen brushes.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"
#include "commands/thematic_classes.h"

namespace kab {

extern const MapScale kHeadTailScale{
    .id = SCALE_TESTA_CODA,
    .dialogText = "Testa/Coda",
    .cliName = "testa-coda",
    .limits = [](const ScaleInput& in) { return HeadTailBreaks(in.values, kPlotBrushes); },
    .countFromValues = true,
    .groupedLegend = true,
};

}  // namespace kab
