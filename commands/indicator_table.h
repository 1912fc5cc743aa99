// The indicator commands of the menu, one descriptor each: its menu text, the
// operands it needs, what it makes and how it calls its routine. The menu,
// the menu rules and the dispatcher all read this table; nothing else keys
// on an indicator's number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

enum class IndicatorKind {
  Result,     // a routine fills a new read-only operand in the slot after the inputs
  List,       // a statistic shown as lines in the list window; the operands stay as they are
  Composite,  // runs other commands in turn, dropping operand 1 between them
  Setting,    // edits or toggles a setting of the run; always offered
};

// The result's rows: operand 1's, or one per zone of the filter zoning, after
// which the program works per macrozone of that zoning.
enum class ResultRows { FirstOperand, FilterZones };

// The result's articulations. A Relazionale result has as many columns per
// articulation as it has rows.
enum class ResultArts { FirstOperand, One, FirstLessOne, SecondOperand };

// What a command asks in the name box before it runs: a constant, the
// iterations, the limit of distance or time of an accessibility measure,
// the cost added to every cost of a calibration.
enum class Question { None, Constant, Iterations, Limit, CostAdded };
inline constexpr Question kQuestions[] = {Question::Constant, Question::Iterations, Question::Limit,
                                          Question::CostAdded};

// The options of corvana-cli that answer a question, without "--": the
// constant "costante"; the iterations "iterazioni" and also "contatore";
// the limit "limite"; the cost added "costo-aggiunto".
const std::vector<std::string>& questionFlags(Question question);

// The label of the question in the name box: "Costante:", "Numero iterazioni:",
// "Limite:", "Costo aggiunto:".
const char* questionPrompt(Question question);

inline constexpr int kNoResult = -1;  // the result type of a command that adds no operand
inline constexpr int kDropFirst = 0;  // a step of a composite command that drops operand 1

using ResultRoutine = void (*)(const Kab& kab, Blocks& blocks, int rows);
using ListRoutine = std::vector<std::string> (*)(const Kab& kab);

// A further condition on the articulation counts and the zoning mode, with
// its text in words, as the menu rules and the command line tell it.
struct Condition {
  bool (*test)(const Kab& kab) = nullptr;   // null: no further condition
  std::string text;                         // "il 2^ operando di una articolazione"
  bool wholeFirstOperandFiltering = false;  // zoning mode 2 with operand 1 not filtered
};
using SettingAction = void (*)(Kab& kab, Ui& ui, int command);

// What the command computes, told to a planner in Italian (UTF-8), for the
// guide, `corvana-cli aiuto N` and the menu item's status tip. Formulas are
// plain text with Unicode in the program's notation: Fij, Dij, Oi, Dj, β, μ.
struct IndicatorGuide {
  const char* measures = "";  // one sentence: what it measures
  const char* formula = "";
  const char* operands = "";  // each input and its meaning
  const char* units = "";
  const char* result = "";  // what the result holds
};

struct IndicatorDescriptor {
  int command = 0;
  const char* menuText = "";  // UTF-8, with its "&" mnemonic
  IndicatorKind kind = IndicatorKind::Result;
  std::vector<int> inputs;     // the OperandType of each input, in slot order
  int resultType = kNoResult;  // OperandType of the result operand
  ResultRows rows = ResultRows::FirstOperand;
  ResultArts arts = ResultArts::FirstOperand;
  Condition further;                // on the articulation counts and the zoning mode
  Question asks = Question::None;   // asked before the hourglass
  ResultRoutine routine = nullptr;  // Result
  ListRoutine list = nullptr;       // List
  std::vector<int> steps;           // Composite: commands, or kDropFirst
  SettingAction setting = nullptr;  // Setting
  IndicatorGuide guide;
};

// Every indicator command, in the order of their numbers.
const std::vector<IndicatorDescriptor>& indicatorTable();

// The descriptor of `command`, or null when it is no indicator command.
const IndicatorDescriptor* findIndicator(int command);

// Whether the operand table fits the command: exactly its inputs, of their
// types, in zoning mode 2 all on the filter zone of operand 1, and its
// further condition. A setting always fits.
bool operandsFit(const Kab& kab, const IndicatorDescriptor& command);

// The caption of the command's question: the command's own for the
// constant, "Redistribuzione Marginali" for the iterations.
std::string questionCaption(const IndicatorDescriptor& command);

// The typed answer as a number: any number for the constant, an integer for
// the iterations; nullopt when it reads as none.
std::optional<double> readAnswer(Question question, const std::string& text);

// Asks the command's question in the name box until the answer reads as a
// number; nullopt for "Annulla" and for a command that asks nothing.
std::optional<double> askQuestion(const Kab& kab, Ui& ui, const IndicatorDescriptor& command);

// Takes the answer into the settings: the constant, or the iterations,
// limited to 0..100 (telling when more were asked). Without an answer the
// last value stays, and the command still runs with it.
void takeAnswer(Kab& kab, Ui& ui, const IndicatorDescriptor& command, std::optional<double> answer);

// The indicator commands that ask `question`, or any question when none is
// given, in the order of their numbers.
std::vector<int> commandsAsking(std::optional<Question> question = std::nullopt);

// Command numbers as a sentence lists them: "405", "401 e 402", "401, 402 e 405".
std::string numbersInWords(const std::vector<int>& numbers);

// Commands 10004 and 10005: leaves the diagonal, or the zeros, out of the
// matrix totals and means (`on`) or takes them in, with the item's check mark.
void SetSwitch(Kab& kab, Ui& ui, int command, bool on);

// The menu text without its mnemonic and trailing blanks, as a caption.
std::string captionOf(const IndicatorDescriptor& command);

// The further condition of the command in words ("il 2^ operando di una
// articolazione"), "" when it has none.
inline const std::string& conditionText(const IndicatorDescriptor& command) {
  return command.further.text;
}

// Whether the command's further condition is zoning mode 2 with operand 1
// not filtered (the homogeneity commands).
inline bool wantsWholeFirstOperandFiltering(const IndicatorDescriptor& command) {
  return command.further.wholeFirstOperandFiltering;
}

}  // namespace kab
