// "Automatica Media-Varianza": three classes about the mean, one standard
// deviation below and above it, in the classic palette's three greys.
#include "commands/map_scale_registry.h"
#include "commands/thematic_classes.h"

namespace kab {

namespace {
constexpr int kGreys[] = {12, 14, 15};
}

extern const MapScale kMeanVarianceScale{
    .id = SCALE_MEDIA_VARIANZA,
    .dialogText = "Automatica Media-Varianza",
    .cliName = "media-varianza",
    .limits =
        [](const ScaleInput& in) {
          return std::vector<double>{0.0, static_cast<double>(in.stats.av) - in.stats.sigma,
                                     static_cast<double>(in.stats.av) + in.stats.sigma};
        },
    .countFromValues = true,
    .brushes = kGreys,
};

}  // namespace kab
