/*
 * Checks the rules that decide, from the operand table and the zoning mode, which menu commands
 * are offered and why the others are not. Tables of cases build a state with stateOf, pass it to
 * kab::EnableItems and compare the resulting map with the item numbers expected enabled and
 * greyed. A second table checks the sentence refusalOf returns, and that ItemEnabled, EnableItems
 * and ItemRefusals agree with it for the same state. The rules take a plain Kab value, so no
 * session, window or file takes part.
 */
#include "commands/menu_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "commands/indicator_table.h"

namespace {

// Shorthand for one operand of a case. A filter of -1 stands for an unfiltered operand, so {P, 1}
// is unfiltered and {P, 1, 0} is filtered on zone 0.
struct Operand {
  int type;
  int arts;
  int filter = -1;
};

// Sets just the zoning mode and three fields per operand; the rest of the Kab keeps its defaults,
// with no names, data or windows. A rule that starts to read another field needs that field set
// here too.
kab::Kab stateOf(int zonType, const std::vector<Operand>& operands) {
  kab::Kab kab;
  kab.zonType = zonType;
  for (const Operand& o : operands) {
    kab::Operand& op = kab.operands.emplace_back();
    op.dataType = o.type;
    op.numArt = o.arts;
    op.zonFilter = o.filter;
  }
  return kab;
}

// Both ends are included, so range(318, 321) gives four items, and a first above last gives an
// empty list.
std::vector<int> range(int first, int last) {
  std::vector<int> items;
  for (int c = first; c <= last; ++c) items.push_back(c);
  return items;
}

// Keeps the order of the parts and does not drop repeats; an item listed twice is simply checked
// twice.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The indicator commands with `inputs` operands.
std::vector<int> withInputs(int inputs) {
  std::vector<int> items;
  // The result of findIndicator is dereferenced unchecked, so the indicator table must hold an
  // entry for each number from 300 to 405.
  for (int c = 300; c <= 405; ++c)
    if (kab::findIndicator(c)->inputs.size() == static_cast<std::size_t>(inputs)) items.push_back(c);
  return items;
}

// The dataType values, which the refusal sentences below call Puntuale (0) and Relazionale (1).
constexpr int P = 0, R = 1;

}  // namespace

TEST(EnableItems, EdgeCases) {
  struct Case {
    const char* name;
    kab::Kab state;
    std::vector<int> enabled, grayed;
  };
  const std::vector<int> indicators = join({range(300, 405), {10001, 10002, 10003}});
  // Each case lists only the items it is about; the others in the map go unchecked. Neighbouring
  // cases pin a limit from both sides: 322 is greyed with one Puntuale of one articulation and
  // enabled with three, while 337 is greyed or enabled as 333 is the reverse.
  const Case cases[] = {
      {"start", stateOf(0, {}), {110, 111, 112, 200, 201, 202, 243}, join({indicators, range(230, 242), {244, 1400}})},
      {"one Puntuale of one articulation", stateOf(0, {{P, 1}}),
       join({{300, 301}, range(311, 317), range(323, 326), {358, 401}, {200, 201, 202, 238, 239, 240, 241, 1400, 234}}),
       join({{322, 309, 310}, range(359, 367), {235, 230}})},
      {"one Puntuale of three articulations", stateOf(0, {{P, 3}}), {358, 359, 360, 322}, range(361, 367)},
      {"Puntuale 2 and 3 articulations", stateOf(0, {{P, 2}, {P, 3}}), {}, range(318, 321)},
      {"Puntuale 3 and 3 articulations", stateOf(0, {{P, 3}, {P, 3}}), range(318, 321), {322, 340}},
      {"Relazionale and Puntuale of one articulation",
       stateOf(0, {{R, 1}, {P, 1}}),
       join({range(333, 336), {10001, 10002}, {337, 338, 10003}}),
       {}},
      {"Relazionale and Puntuale of two articulations",
       stateOf(0, {{R, 1}, {P, 2}}),
       {337, 338, 10003},
       join({range(333, 336), {10001, 10002}})},
      {"two inputs on different filter zones",
       stateOf(2, {{P, 1, 0}, {P, 1, -1}}),
       {230, 231},
       join({withInputs(2), {242, 110, 232}})},
      {"two inputs unfiltered in mode 2", stateOf(2, {{P, 1}, {P, 1}}), {318, 242, 110, 230, 231}, {111, 112, 202}},
      {"mode 1 with one operand",
       stateOf(1, {{P, 1}}),
       {239, 202},
       join({{110, 111, 112}, range(230, 233), {238, 240, 241}})},
      {"mode 1 without operands", stateOf(1, {}), {110, 202}, {111, 112}},
      {"the only operand closed", stateOf(0, {}), {}, range(238, 241)},
      {"one Relazionale of one articulation",
       stateOf(0, {{R, 1}}),
       join({range(396, 400), {304, 305, 306, 395, 402}}),
       {300, 401, 403}},
      {"Relazionale operand 1 of two articulations", stateOf(0, {{R, 2}}), {306, 396, 400}, {304, 305}},
      {"mobility on two articulations", stateOf(0, {{R, 2}, {P, 1}}), {333, 403}, {302, 303}},
      {"mobility on one articulation", stateOf(0, {{R, 1}, {P, 1}}), {302, 303}, {}},
      {"redistribution", stateOf(0, {{R, 1}, {P, 1}, {P, 1}}), {405, 394}, {346}},
      {"redistribution on two articulations", stateOf(0, {{R, 2}, {P, 1}, {P, 1}}), {}, {405, 394}},
      {"costs per capita", stateOf(0, {{R, 2}, {R, 2}, {P, 1}}), {346, 347, 352, 353, 372, 373}, {405, 200}},
      {"costs per capita on two columns", stateOf(0, {{R, 2}, {R, 2}, {P, 2}}), {}, {346, 373}},
      {"homogeneity per comune filtered", stateOf(2, {{P, 2}}), {309, 310, 230}, {231}},
      {"homogeneity on a filtered operand", stateOf(2, {{P, 2, 1}}), {230}, {309, 310, 110}},
      {"surplus totale", stateOf(0, {{P, 1}, {R, 2}, {R, 2}}), {393}, {355}},
      {"surplus totale, unequal", stateOf(0, {{P, 1}, {R, 2}, {R, 1}}), {}, {393}},
      {"three operands", stateOf(0, {{P, 1}, {R, 1}, {P, 1}}), {355, 1400, 236, 244}, {200, 201, 237, 242, 243}},
      {"CSV per macrozone", stateOf(1, {{R, 3}}), {243, 244}, {}},
      {"multicriteria needs single Puntuale columns", stateOf(0, {{P, 1}, {P, 2}}), {}, {242}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::map<int, bool> items = kab::EnableItems(c.state);
    for (int item : c.enabled) {
      // The item must be in the map before at() reads it, since at() throws on an absent key. The
      // assertion ends the test, while a wrong state is recorded and the loop goes on.
      ASSERT_TRUE(items.count(item)) << item;
      EXPECT_TRUE(items.at(item)) << item;
    }
    // A greyed item has to be present with the value false; being absent from the map means
    // something else, as the next test shows.
    for (int item : c.grayed) {
      ASSERT_TRUE(items.count(item)) << item;
      EXPECT_FALSE(items.at(item)) << item;
    }
  }
}

TEST(EnableItems, ItemsNoRuleTouchesAreLeftAlone) {
  const std::map<int, bool> items = kab::EnableItems(stateOf(0, {{P, 1}}));
  // Absence is the point here: an entry with false would grey the item, and one with true would
  // enable it, though no rule speaks about it.
  for (int item : {0, 100, 113, 114, 1000, 1401, 10000, 10004, 10005}) EXPECT_EQ(items.count(item), 0u) << item;
}

// The one rule of each item gives its reason, which greys the item too.
TEST(RefusalOf, EachRuleSaysWhy) {
  struct Case {
    const char* name;
    kab::Kab state;
    int command;
    const char* reason;  // "" for offered
  };
  // Sentences are compared whole, including the closing list of operands present. Command 318
  // appears three times to show the separate grounds for refusing it: a Relazionale second
  // operand, filters on zones 0 and -1, and one operand where two are needed.
  const Case cases[] = {
      {"offered", stateOf(0, {{P, 1}}), 300, ""},
      {"a setting", stateOf(0, {}), kab::CMD_IGNORE_DIAG, ""},
      {"no rule", stateOf(0, {}), kab::CMD_ABOUT, ""},
      {"type", stateOf(0, {{P, 1}, {R, 1}}), 318,
       "il 2^ operando deve essere Puntuale (ci sono: 1^ Puntuale di 1 articolazione; 2^ Relazionale di 1 "
       "articolazione)"},
      {"filter zones", stateOf(2, {{P, 1, 0}, {P, 1, -1}}), 318, "gli operandi sono filtrati su zone diverse"},
      {"count", stateOf(0, {{P, 1}}), 318, "vuole 2 operandi (ci sono: 1^ Puntuale di 1 articolazione)"},
      {"no operand", stateOf(0, {}), 300, "vuole 1 operando (ci sono: nessun operando)"},
      {"further condition", stateOf(0, {{P, 1}}), 359,
       "vuole il 1^ operando di almeno 2 articolazioni (ci sono: 1^ Puntuale di 1 articolazione)"},
      {"whole first operand", stateOf(0, {{P, 2}}), 309,
       "vuole il modo per comune filtrato su macrozone, con il 1^ operando non filtrato (--filtro NOME senza --zona)"},
      {"save when filtered", stateOf(2, {{P, 1}}), kab::CMD_OP_SAVE,
       "gli operandi non si salvano nel modo per comune filtrato su macrozone"},
      {"import per zone", stateOf(1, {{P, 1}}), kab::CMD_IMPORT,
       "vuole il modo per comune e un 1^ operando di una articolazione (ci sono: 1^ Puntuale di 1 articolazione; per "
       "macrozona)"},
      {"export of several", stateOf(0, {{P, 2}}), kab::CMD_EXPORT,
       "vuole un 1^ operando di una articolazione (ci sono: 1^ Puntuale di 2 articolazioni)"},
      {"multicriteria", stateOf(0, {{R, 1}}), kab::CMD_SAVE_MULTI,
       "vuole operandi Puntuale di una articolazione ciascuno, filtrati sulla stessa zona (ci sono: 1^ Relazionale "
       "di 1 articolazione)"},
      {"zoning mode", stateOf(1, {{P, 1}}), kab::CMD_PER_COMUNE, "non e' offerto nel modo per macrozona"},
      {"filter out of mode 2", stateOf(0, {{P, 1}}), kab::CMD_FILTER_FIRST, "non e' offerto nel modo per comune"},
      {"filter of a missing operand", stateOf(2, {{P, 1}}), kab::CMD_FILTER_FIRST + 1,
       "vuole il 2^ operando (ci sono: 1^ Puntuale di 1 articolazione)"},
      {"print of a missing operand", stateOf(0, {}), kab::CMD_PRINT_FIRST,
       "vuole il 1^ operando (ci sono: nessun operando)"},
      {"table full", stateOf(0, {{P, 1}, {P, 1}, {P, 1}}), kab::CMD_OP_LOAD,
       "ci sono gia' 3 operandi, il numero massimo (ci sono: 1^ Puntuale di 1 articolazione; 2^ Puntuale di 1 "
       "articolazione; 3^ Puntuale di 1 articolazione)"},
      {"map without operands", stateOf(0, {}), kab::CMD_EXPORT_MAP, "vuole un operando (ci sono: nessun operando)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional means the command is offered. value_or turns it into "", which the table
    // uses for that case, and the ItemEnabled check then tests presence itself, so a refusal with
    // an empty sentence would still be caught.
    const std::optional<std::string> why = kab::refusalOf(c.state, c.command);
    EXPECT_EQ(why.value_or(""), c.reason);
    EXPECT_EQ(kab::ItemEnabled(c.state, c.command), !why);
    const std::map<int, bool> items = kab::EnableItems(c.state);
    const auto refusals = kab::ItemRefusals(c.state);
    // A command without a rule may be in neither map, but never in just one of them. Stopping on a
    // difference also keeps items.at below from throwing.
    ASSERT_EQ(items.count(c.command), refusals.count(c.command));
    if (const auto it = refusals.find(c.command); it != refusals.end()) {
      EXPECT_EQ(it->second, why);
      EXPECT_EQ(items.at(c.command), !why);
    }
  }
  // RunIndicator returns this same wording as its box text when the rules refuse a command.
  EXPECT_EQ(kab::refusalMessage(318, "il 2^ operando deve essere Puntuale"),
            "Comando 318 non disponibile: il 2^ operando deve essere Puntuale");
}
