// Built once, not once for each width: the table of every width the build
// has kernels for.
#include "indicators/kernels/kernel_table.h"

#include <array>

namespace kab {

#if defined(__x86_64__)
namespace kernels_base {
KernelTable tableOfWidth();
}
namespace kernels_four {
KernelTable tableOfWidth();
}
namespace kernels_eight {
KernelTable tableOfWidth();
}
#endif

namespace {

std::array<KernelTable, vectors::kWidths> everyWidth() {
  std::array<KernelTable, vectors::kWidths> tables{};
#if defined(__x86_64__)
  tables[static_cast<int>(vectors::Width::base)] = kernels_base::tableOfWidth();
  tables[static_cast<int>(vectors::Width::fourDoubles)] = kernels_four::tableOfWidth();
  tables[static_cast<int>(vectors::Width::eightDoubles)] = kernels_eight::tableOfWidth();
#endif
  return tables;
}

}  // namespace

const KernelTable& kernels() {
  static const std::array<KernelTable, vectors::kWidths> tables = everyWidth();
  return tables[static_cast<int>(vectors::chosen())];
}

}  // namespace kab
