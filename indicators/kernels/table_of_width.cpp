// The table's entry for the width this file is built for.
#include "indicators/kernels/kernel_table.h"
#include "indicators/kernels/width.h"

namespace kab::CORVANA_KERNELS {

// The kernels of this width, defined in the <family>_kernels.cpp files.
#define CORVANA_KERNEL_DECLARATION(name) decltype(kab::name) name;
CORVANA_KERNEL_ROUTINES(CORVANA_KERNEL_DECLARATION)
#undef CORVANA_KERNEL_DECLARATION

KernelTable tableOfWidth() {
  KernelTable table;
  table.width = kWidth;
#define CORVANA_KERNEL_FILL(name) table.name = &name;
  CORVANA_KERNEL_ROUTINES(CORVANA_KERNEL_FILL)
#undef CORVANA_KERNEL_FILL
  return table;
}

}  // namespace kab::CORVANA_KERNELS
