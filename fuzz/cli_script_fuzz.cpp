// A command file run by corvana-cli with --json on a small region: every
// line it prints is a JSON document, its status is 0, 1 or 2, and the
// register it runs on never changes.
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/cli_run.h"
#include "fuzz/fuzz_drive.h"

namespace {

const std::string kRegister = "1054001 \"Assisi\"\r\n1054002 \"Bastia\"\r\n1054003 \"Bettona\"\r\n";

std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void everyLineIsJson(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    fuzzing::require(nlohmann::json::accept(line), "every line printed with --json is a JSON document");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "cli_script_fuzz";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // the maps and prints paint through Qt, for the whole run
  std::setlocale(LC_NUMERIC, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::enterDriveRoot();
  const std::uint8_t pop[] = {0, 0, 0, 0, 128, 63, 0, 0, 0, 64, 0, 0, 64, 64};  // POP: 1, 2, 3
  fuzzing::writeFile("COM.DSC", reinterpret_cast<const std::uint8_t*>(kRegister.data()), kRegister.size());
  fuzzing::writeFile("POP.DAT", pop, sizeof pop);
  fuzzing::writeFile("comandi.txt", data, size);
  std::ostringstream out, err;
  const int status = cli::RunCli({"--json", "esegui", "comandi.txt"}, {out, err, false});
  fuzzing::enterDriveRoot();
  fuzzing::require(status >= 0 && status <= 2, "the status is 0, 1 or 2");
  everyLineIsJson(out.str());
  everyLineIsJson(err.str());
  fuzzing::require(fileText("COM.DSC") == kRegister, "the register never changes");
  return 0;
}
