// "Manuale": the limits typed in the options, one per class, as they are.
#include "commands/map_scale_registry.h"

namespace kab {

extern const MapScale kManualScale{
    .id = SCALE_MANUALE,
    .dialogText = "Manuale",
    .cliName = "manuale",
    .limits = [](const ScaleInput& in) { return std::vector<double>(in.typed.begin(), in.typed.begin() + in.classes); },
    .typedLimits = true,
};

}  // namespace kab
