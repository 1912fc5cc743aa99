// "Valori Unici": one class per distinct value, for codes and categories, up
// to the sixteen brushes.
#include "commands/class_breaks.h"
#include "commands/map_scale_registry.h"
#include "commands/thematic_classes.h"

namespace kab {

extern const MapScale kUniqueValueScale{
    .id = SCALE_VALORI_UNICI,
    .dialogText = "Valori Unici",
    .cliName = "valori-unici",
    .limits = [](const ScaleInput& in) { return UniqueValueBreaks(in.values, kPlotBrushes); },
    .countFromValues = true,
    .groupedLegend = true,
    .oneValuePerClass = true,
};

}  // namespace kab
