// The indicator table as the menu and other front ends read it: one
// descriptor per indicator item of the menu, found by its number.
#include "commands/indicator_table.h"

#include <gtest/gtest.h>

#include <set>

#include "commands/main_menu.h"

// Checks the indicator table from both sides: against the menu, which must offer exactly the
// commands described, and against the front ends that take captions, questions, flags and
// conditions from it. The command number is the key that joins them, passing from a descriptor to
// its menu path and back through findIndicator. What a descriptor must carry depends on its kind,
// so a new indicator needs its menu item, its number and the members of its kind set together.
TEST(IndicatorTable, OneDescriptorPerIndicatorItemOfTheMenu) {
  std::set<int> described;
  for (const kab::IndicatorDescriptor& d : kab::indicatorTable()) {
    EXPECT_TRUE(described.insert(d.command).second) << "twice: " << d.command;
    // Compares addresses, not contents: the lookup must lead to the very entry of the table. A
    // number used twice would fail here as well, for one of its two entries.
    EXPECT_EQ(kab::findIndicator(d.command), &d);
    // Must stop the test when the path is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(kab::menuPath(d.command).empty()) << d.command;
    EXPECT_EQ(kab::menuPath(d.command).back(), d.menuText) << d.command;
    switch (d.kind) {
      case kab::IndicatorKind::Result:
        EXPECT_NE(d.routine, nullptr) << d.command;
        EXPECT_NE(d.resultType, kab::kNoResult) << d.command;
        break;
      case kab::IndicatorKind::List:
        EXPECT_NE(d.list, nullptr) << d.command;
        break;
      case kab::IndicatorKind::Composite:
        EXPECT_FALSE(d.steps.empty()) << d.command;
        // Each step is a result command, which the composite runs itself.
        for (int step : d.steps)
          EXPECT_TRUE(step == kab::kDropFirst ||
                      (kab::findIndicator(step) && kab::findIndicator(step)->kind == kab::IndicatorKind::Result))
              << d.command;
        break;
      case kab::IndicatorKind::Setting:
        EXPECT_NE(d.setting, nullptr) << d.command;
        EXPECT_TRUE(d.inputs.empty()) << d.command;
        break;
    }
  }
  // A fixed total, 121, so adding or removing an indicator has to be acknowledged here even when
  // menu and table still agree.
  EXPECT_EQ(described.size(), 106u + 6u + 9u);
  std::set<int> inMenu;
  // The menu also holds commands that are no indicators. Those numbered 300 to 414 or from 10000
  // up count as indicators, so a new one numbered elsewhere would make the sets differ.
  for (const kab::MenuEntry* e : kab::menuItems(kab::KabMenu()))
    if ((e->command >= 300 && e->command <= 414) || e->command >= 10000) inMenu.insert(e->command);
  EXPECT_EQ(inMenu, described);
  EXPECT_EQ(kab::findIndicator(kab::CMD_ABOUT), nullptr);
  EXPECT_EQ(kab::findIndicator(0), nullptr);
}

TEST(IndicatorTable, MenuPathAndCaption) {
  // The path runs from the top menu down to the item itself and keeps the & that marks the access
  // key, so a caller that shows it as plain text has to strip it.
  EXPECT_EQ(kab::menuPath(kab::CMD_SOMMA), (std::vector<std::string>{"Indica&tore", "Di &Utilità", "&Somma"}));
  EXPECT_EQ(kab::menuPath(kab::CMD_TRASP_TOT2),
            (std::vector<std::string>{"Indica&tore", "Di &Performance", "Costi di Trasporto", "Totali",
                                      "Costo Medio Tot. Trasp."}));
  EXPECT_EQ(kab::menuPath(kab::CMD_SURP_ATT), (std::vector<std::string>{"&Urbano", "Surplus Atteso"}));
  EXPECT_EQ(kab::menuPath(kab::CMD_CATCHMENT_2SFCA),
            (std::vector<std::string>{"Indica&tore", "Accessibilità", "Rapporto Offerta-Domanda (&2SFCA)"}));
  // A number that is not in the menu gives an empty path, which callers must test before taking
  // its last element.
  EXPECT_TRUE(kab::menuPath(12345).empty());
  EXPECT_EQ(kab::captionOf(*kab::findIndicator(kab::CMD_GENERAZIONE)), "Mobilità (Indice di Generazione)");
}

// The questions, the commands that ask them and the options that answer
// them, so the command line's texts come from the table.
TEST(IndicatorTable, QuestionsTheirCommandsAndFlags) {
  using kab::Question;
  EXPECT_EQ(kab::commandsAsking(Question::Constant), (std::vector<int>{401, 402}));
  EXPECT_EQ(kab::commandsAsking(Question::Iterations), (std::vector<int>{405}));
  EXPECT_EQ(kab::commandsAsking(Question::Limit), (std::vector<int>{406, 407, 408, 410, 411}));
  EXPECT_EQ(kab::commandsAsking(Question::CostAdded), (std::vector<int>{413}));
  // Without an argument the commands of all the questions come back as one ascending list. The
  // words join them with commas and put "e" before the last, so one number stands bare and an
  // empty list gives an empty text.
  EXPECT_EQ(kab::numbersInWords(kab::commandsAsking()), "401, 402, 405, 406, 407, 408, 410, 411 e 413");
  EXPECT_EQ(kab::numbersInWords(kab::commandsAsking(Question::Constant)), "401 e 402");
  EXPECT_EQ(kab::numbersInWords({405}), "405");
  EXPECT_EQ(kab::numbersInWords({}), "");
  EXPECT_EQ(kab::questionFlags(Question::Constant), (std::vector<std::string>{"costante"}));
  // A question may be answered by more than one option, hence a list of flags.
  EXPECT_EQ(kab::questionFlags(Question::Iterations), (std::vector<std::string>{"iterazioni", "contatore"}));
  EXPECT_EQ(kab::questionFlags(Question::Limit), (std::vector<std::string>{"limite"}));
  EXPECT_EQ(kab::questionFlags(Question::CostAdded), (std::vector<std::string>{"costo-aggiunto"}));
  EXPECT_TRUE(kab::questionFlags(Question::None).empty());
  EXPECT_STREQ(kab::questionPrompt(Question::Limit), "Limite:");
  EXPECT_STREQ(kab::questionPrompt(Question::Iterations), "Numero iterazioni:");
}

// Each further condition carries its words; only the homogeneity commands
// want operand 1 whole in zoning mode 2.
TEST(IndicatorTable, FurtherConditionsCarryTheirText) {
  for (const kab::IndicatorDescriptor& d : kab::indicatorTable()) {
    // The test and its text go together: a condition without words could not be explained to the
    // user, and words without a test would state a rule that is not applied.
    EXPECT_EQ(d.further.test != nullptr, !d.further.text.empty()) << d.command;
    EXPECT_EQ(d.further.wholeFirstOperandFiltering, d.command == kab::CMD_OM_SEMP || d.command == kab::CMD_OM_COMP)
        << d.command;
  }
  EXPECT_EQ(kab::findIndicator(kab::CMD_SEL_ART3)->further.text, "il 1^ operando di almeno 3 articolazioni");
  EXPECT_EQ(kab::findIndicator(kab::CMD_SOMMA)->further.text, "il 2^ operando con tante articolazioni quante il 1^");
}
