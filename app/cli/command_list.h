// The list of every command of the menu for "comandi": number, menu path,
// the operands it needs and what it makes, and how the command line reaches it.
#pragma once

#include <string>
#include <vector>

namespace cli {

struct CommandEntry {
  int number;
  std::string menuPath;               // "Indicatore > Di Confronto > Percentuale di Colonna"
  std::vector<std::string> operands;  // the types of the inputs, in order
  std::string needs;                  // what else it needs, "" for nothing
  std::string makes;
  std::string commandLine;  // the verb or option that runs it
};

// Every item of the menu, in menu order.
std::vector<CommandEntry> MenuCommands();

// The menu text of command `number` without "&" and trailing blanks, "" when none.
std::string MenuText(int number);

std::string CommandListText(const std::vector<CommandEntry>& entries);
std::string CommandListJson(const std::vector<CommandEntry>& entries);

// The guide of indicator `number` ("aiuto N"), or of every indicator with
// the notes ("aiuto indicatori"), as text or as a JSON document. A number
// that is no indicator of the menu is a UsageError.
std::string GuideText(int number, bool json);
std::string GuideIndex(bool json);

}  // namespace cli
