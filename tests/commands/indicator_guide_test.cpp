// The guide to the indicators: every descriptor tells its texts, the search
// reads past accents and case, and docs/indicatori.md is the guide of today.
#include "commands/indicator_guide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

// Holds the guide's texts to the indicator table they are built from, and the written
// documentation to both. The table says which indicators exist, the guide must cover them, and the
// single text, the index and the search are then spot-checked on known commands. The last test
// compares docs/indicatori.md with the Markdown built at run time, so a change to a descriptor's
// guide text fails here until the document is made again.
TEST(IndicatorGuide, EveryIndicatorTellsWhatItMeasuresAndHow) {
  std::set<int> guided;
  for (const kab::IndicatorDescriptor* d : kab::guideOrder()) guided.insert(d->command);
  for (const kab::IndicatorDescriptor& d : kab::indicatorTable()) {
    EXPECT_TRUE(guided.count(d.command)) << d.command << " is not in the guide";
    for (const kab::GuideSection& s : kab::guideSections(d)) {
      EXPECT_FALSE(s.text.empty()) << d.command << " " << s.label;
      // A section stays on one line because the index is read as rows of number, caption and text
      // parted by tabs; a line break inside a text would cut its row in two.
      EXPECT_EQ(s.text.find('\n'), std::string::npos) << d.command << " " << s.label;
    }
    const std::string measures = d.guide.measures;
    EXPECT_TRUE(measures.ends_with(".")) << d.command << ": one sentence, ended";
  }
}

TEST(IndicatorGuide, TextOfOneIndicatorAndTheIndex) {
  const std::string text = kab::guideText(*kab::findIndicator(kab::CMD_AUTOCONT_OFF));
  EXPECT_TRUE(text.starts_with("305  Autocontenimento Della Mobilità Generata\n")) << text;
  EXPECT_NE(text.find("  Formula: Ri = 100 · Fii / Oi, con Oi = Σj Fij"), std::string::npos) << text;
  EXPECT_NE(text.find("  Menu: Indicatore > Di Profilo > Interrelazioni > Autocontenimento"), std::string::npos);

  const std::string index = kab::guideIndexText();
  EXPECT_NE(index.find("\n333\tAccessibilità Semplice\tL'accessibilità di una zona"), std::string::npos);
  EXPECT_NE(index.find("\n358\tSeleziona 1^  Articolazione\tEstrae la 1^ articolazione"), std::string::npos);
  // The note on precision once, before the indicators.
  const std::size_t note = index.find("Precisione. I valori sono tenuti in singola precisione");
  ASSERT_NE(note, std::string::npos);
  EXPECT_LT(note, index.find("\n300\t"));
  EXPECT_NE(index.find("«Media: 9611.608398» vale 9611.608"), std::string::npos);
}

TEST(IndicatorGuide, SearchReadsPastAccentsCaseAndApostrophes) {
  struct Fold {
    std::string text, folded;
  };
  // Accented letters lose their accent and capitals become small, while both the straight and the
  // curly apostrophe vanish without leaving a space. Greek letters and the middle dot stay, so
  // formulas can still be searched.
  for (const Fold& c : std::vector<Fold>{{"Accessibilità", "accessibilita"},
                                         {"ACCESSIBILITA'", "accessibilita"},
                                         {"Unità È perché così può", "unita e perche cosi puo"},
                                         {"dell’offerta", "dellofferta"},
                                         {"Σj Fij · β", "Σj fij · β"}})
    EXPECT_EQ(kab::searchFolded(c.text), c.folded) << c.text;

  struct Case {
    std::string query;
    int command;
    bool found;
  };
  // A query is split into words that must all be found, not necessarily side by side: "Fii Oi"
  // finds "Fii / Oi" in the formula of 305. The command number counts as text too, and a blank
  // query matches.
  for (const Case& c : std::vector<Case>{{"accessibilità", 333, true},
                                         {"accessibilita", 333, true},
                                         {"Accessibilita'", 10001, true},
                                         {"accessibilità", 300, false},
                                         {"autocontenimento generati", 305, true},
                                         {"autocontenimento generati", 304, false},
                                         {"Fii Oi", 305, true},
                                         {"305", 305, true},
                                         {"  ", 300, true}})
    EXPECT_EQ(kab::guideMatches(*kab::findIndicator(c.command), c.query), c.found) << c.query << " " << c.command;
  EXPECT_TRUE(kab::notesMatch("PRECISIONE cifre"));
  EXPECT_FALSE(kab::notesMatch("precisione Furness"));
}

// docs/indicatori.md is written by tools/make_guide.sh from the descriptors.
TEST(IndicatorGuide, DocsAreTheGuideOfToday) {
  // Binary mode keeps the line ends as they are on disk, since the comparison below is byte for
  // byte.
  std::ifstream in(std::filesystem::path(CORVANA_SOURCE_DIR) / "docs" / "indicatori.md", std::ios::binary);
  ASSERT_TRUE(in) << "docs/indicatori.md is missing: run tools/make_guide.sh";
  std::stringstream text;
  text << in.rdbuf();
  // EXPECT_TRUE on the comparison, not EXPECT_EQ, so a failure prints the short advice and not two
  // whole documents.
  EXPECT_TRUE(text.str() == kab::guideMarkdown()) << "docs/indicatori.md is stale: run tools/make_guide.sh";
  EXPECT_NE(text.str().find("### 305  Autocontenimento Della Mobilità Generata\n"), std::string::npos);
}
