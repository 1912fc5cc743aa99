// corvana-cli run in the test's process, its streams caught.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/cli/cli_run.h"

namespace testing_support {

struct CliResult {
  int status;
  std::string out, err;
};

inline CliResult runCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = cli::RunCli(args, {out, err, false});
  return {status, out.str(), err.str()};
}

}  // namespace testing_support
