// "Automatica Lineare": classes of equal width from the least value to the largest.
#include "commands/map_scale_registry.h"
#include "commands/thematic_classes.h"

namespace kab {

extern const MapScale kLinearScale{
    .id = SCALE_LINEARE,
    .dialogText = "Automatica Lineare",
    .cliName = "lineare",
    .limits =
        [](const ScaleInput& in) {
          std::vector<double> limits;
          for (int k = 0; k < in.classes; ++k)
            limits.push_back((static_cast<double>(in.stats.max) - in.stats.min) * k / in.classes + in.stats.min);
          return limits;
        },
};

}  // namespace kab
