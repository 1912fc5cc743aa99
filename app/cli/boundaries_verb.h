// corvana-cli confini: the register and the outlines of a drive root made
// from a boundary file, before any start-up (the root need not hold a
// register yet).
#pragma once

#include <filesystem>
#include <string>

#include "app/cli/cli_options.h"

namespace cli {

// Writes R/KAB/COM.DSC and COMUNI.VEC (and DISTANZE.DAT with --distanze)
// from the file of the line, relative to `base`; returns the summary line.
// Throws UsageError or Refusal.
std::string ImportBoundaryFile(const VerbLine& line, const std::filesystem::path& base);

}  // namespace cli
