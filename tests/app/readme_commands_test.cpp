// The scripts the README tells a reader to run can be run as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(Readme, EveryScriptItNamesIsExecutable) {
  const fs::path top(CORVANA_SOURCE_DIR);
  std::ifstream in(top / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  // Matches "./name.sh" as well as names under tools/ or bench/. A name has no slash, so
  // "./tools/x.py" is matched from "tools/" onwards.
  const std::regex script(R"((?:\./|\b(?:tools|bench)/)[\w.-]+\.(?:sh|py)\b)");
  std::set<std::string> named;
  // Dropping "./" leaves paths relative to the source folder, and the set keeps a script named
  // twice once.
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), script); it != std::sregex_iterator(); ++it)
    named.insert(it->str().starts_with("./") ? it->str().substr(2) : it->str());
  // Without this an unreadable README would give an empty set, and the loop would pass having
  // checked nothing.
  ASSERT_TRUE(named.count("tools/make_sample.py")) << "the README names its scripts";
  for (const std::string& name : named) {
    const fs::path path = top / name;
    ASSERT_TRUE(fs::exists(path)) << name;
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << name << " is not executable";
  }
}

}  // namespace
