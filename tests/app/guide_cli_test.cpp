// "aiuto" tells an indicator's guide, lists them all and writes the guide
// in Markdown; a verb's usage stays as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/cli/cli_options.h"
#include "commands/indicator_guide.h"
#include "tests/support/cli_runner.h"

using testing_support::runCli;

// Each case gives the exit status and a fragment to find in each stream. An empty fragment is
// found in any text, so "" leaves that stream unchecked.
TEST(GuideCli, AnIndicatorAllOfThemOrAVerb) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;  // found in the output
  };
  // The two refused numbers take different ways: 200 is answered as a number that is no indicator,
  // while 99999999999, too large for a 32-bit int, is answered as an unknown verb.
  const Case cases[] = {
      {{"aiuto", "305"}, 0, "  Formula: Ri = 100 · Fii / Oi, con Oi = Σj Fij", ""},
      {{"aiuto", "333"}, 0, "333  Accessibilità Semplice\n", ""},
      {{"aiuto", "indicatori"}, 0, "\n305\tAutocontenimento Della Mobilità Generata\tLa quota", ""},
      {{"aiuto", "indicatori", "--markdown"}, 0, "# Guida agli indicatori\n", ""},
      {{"aiuto", "calcola"}, 0, "uso: corvana-cli [--radice R] [--json] calcola N", ""},
      {{"aiuto"}, 0, "corvana-cli aiuto VERBO descrive un verbo.", ""},
      {{"aiuto", "200"}, 2, "", "200 non e' un indicatore del menu"},
      {{"aiuto", "99999999999"}, 2, "", "verbo sconosciuto: 99999999999"},
      {{"aiuto", "305", "--markdown"}, 2, "", "--markdown vale solo con aiuto indicatori"},
  };
  for (const Case& c : cases) {
    const auto r = runCli(c.args);
    // The remainder keeps the index in range: with "aiuto" alone 1 % 1 is 0 and names the verb,
    // with more words it is 1 and names the topic.
    EXPECT_EQ(r.status, c.status) << c.args[1 % c.args.size()] << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  // The whole output is compared here, so a line added before or after the guide would fail.
  EXPECT_EQ(runCli({"aiuto", "indicatori", "--markdown"}).out, kab::guideMarkdown());
}

TEST(GuideCli, JsonOfOneIndicatorAndOfAll) {
  // --json stands before the verb here and after it in the call for all indicators; both places
  // must work.
  const auto one = nlohmann::json::parse(runCli({"--json", "aiuto", "305"}).out);
  EXPECT_EQ(one["numero"], 305);
  EXPECT_EQ(one["formula"], "Ri = 100 · Fii / Oi, con Oi = Σj Fij (spostamenti interni compresi)");
  EXPECT_EQ(one["menu"], "Indicatore > Di Profilo > Interrelazioni > Autocontenimento Della Mobilità Generata");
  for (const char* key : {"misura", "operandi", "unita", "risultato"}) EXPECT_FALSE(one[key].empty()) << key;

  const auto all = nlohmann::json::parse(runCli({"aiuto", "indicatori", "--json"}).out);
  // The count comes from the guide itself, so a new indicator needs no change here.
  EXPECT_EQ(all["indicatori"].size(), kab::guideOrder().size());
  EXPECT_EQ(all["note"][0]["titolo"], "Notazione");
}
