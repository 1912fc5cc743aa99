/*
 * Turns words into a checked VerbLine in two stages. ParseCommandLine reads the program's options
 * up to the verb, then hands the remaining words to a VerbParser built from that verb's record;
 * ParseVerb goes straight to the second stage for words that already start with a verb. Inside, a
 * wrong line is thrown as UsageError, which ParseCommandLine turns into its error field, keeping
 * the options already read. SplitLine makes the words of a command file's line, and Usage words
 * the help from the same verb records.
 */
#include "app/cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "app/cli/verbs.h"

namespace cli {

namespace {

constexpr const char* kSeeVerbs = " (corvana-cli aiuto li descrive)";

// CLI11 takes the words last first.
std::vector<std::string> reversed(std::vector<std::string>::const_iterator begin,
                                  std::vector<std::string>::const_iterator end) {
  return std::vector<std::string>(std::make_reverse_iterator(end), std::make_reverse_iterator(begin));
}

// "--name" of a word "--name=VALUE".
std::string optionWord(const std::string& word) {
  return word.substr(0, word.find('='));
}

// The options of one verb's line in CLI11, each with its name in VerbLine.
struct VerbParser {
  explicit VerbParser(const Verb& verb, bool withRoot) : verb(verb), app(verb.usage, verb.name) {
    app.allow_extras();  // the unknown options are told in Italian below
    app.set_help_flag("-h,--help", "descrive il verbo");
    // One slot an argument: a word in [ ] stays whole (CLI11 splits it for a list).
    for (int k = 1; k <= verb.maxArgs; ++k) arguments.push_back(app.add_option("argomento" + std::to_string(k)));
    app.add_option("altri", extra);  // more arguments than the verb takes
    for (const VerbOption& o : verb.options) add(o.name, o.valued, o.help);
    add("json", false, "un documento JSON per programmi");
    add("quiet", false, "senza la riga di avanzamento ne' i riepiloghi");
    if (withRoot) root = add("radice", true, "la radice del disco dei dati");
  }

  CLI::Option* add(const std::string& name, bool valued, const std::string& help) {
    CLI::Option* option = valued ? app.add_option("--" + name) : app.add_flag("--" + name);
    option->description(help);
    // Keeping each value lets a repeated option get through CLI11, so that checkRepeats can name
    // it.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);  // a repeated option is told below
    options.emplace_back(name, option);
    return option;
  }

  // Parses the words after the verb; throws UsageError.
  VerbLine parse(const std::vector<std::string>& words) {
    VerbLine line;
    line.verb = verb.name;
    try {
      app.parse(reversed(words.begin() + 1, words.end()));
    } catch (const CLI::CallForHelp&) {
      // Returns before the arguments are counted, so help can be asked without giving them.
      line.switches.insert("help");
      return line;
    } catch (const CLI::ParseError&) {
      // CLI11 stops only where an option wants a value and the words have run out.
      const std::string option = optionWord(words.back());
      if (root && option == "--radice") throw UsageError("--radice vuole la cartella radice");
      throw UsageError(line.verb + ": " + option + " vuole un valore");
    }
    // Surplus arguments went into extra, so what is left over is an unknown option; --abc=1 is
    // told as --abc.
    for (const std::string& word : app.remaining())
      if (word != "--") throw UsageError(line.verb + ": opzione sconosciuta " + optionWord(word));
    // Must come before the loop below, which reads just the first result of an option and would
    // silently drop a second value.
    checkRepeats(line.verb);
    for (const auto& [name, option] : options) {
      // The root is not a value of the verb; rootGiven hands it over apart.
      if (!option->count() || option == root) continue;
      // A flag expects no value, so its maximum is 0. Given bare it holds "true"; --json=no holds
      // "no" and is refused.
      if (option->get_expected_max() != 0) {
        line.values[name] = option->results().front();
      } else if (option->results().front() != "true") {
        throw UsageError(line.verb + ": --" + name + " non vuole un valore");
      } else {
        line.switches.insert(name);
      }
    }
    for (const CLI::Option* argument : arguments)
      if (argument->count()) line.args.push_back(argument->results().front());
    // With maxArgs 1, a second word lands in extra, so too many arguments fail here just as too
    // few do.
    if (static_cast<int>(line.args.size()) < verb.minArgs || !extra.empty())
      throw UsageError(line.verb + ": argomenti sbagliati\nuso: corvana-cli " + verb.usage);
    return line;
  }

  // parse_order lists an option again each time it is met, so finding it in seen means a repeat.
  // Positionals are skipped because extra may rightly take several words.
  void checkRepeats(const std::string& verbName) const {
    std::vector<const CLI::Option*> seen;
    for (const CLI::Option* option : app.parse_order()) {
      if (option->get_positional()) continue;
      if (std::find(seen.begin(), seen.end(), option) != seen.end())
        throw UsageError(verbName + ": opzione ripetuta " + option->get_name());
      seen.push_back(option);
    }
  }

  // Meaningful after parse. There is at most one value by then, since checkRepeats has refused a
  // second.
  std::optional<std::string> rootGiven() const {
    if (!root || !root->count()) return std::nullopt;
    return root->results().back();
  }

  const Verb& verb;
  // Owns the options that the pointers below refer to, and fills extra while parsing.
  CLI::App app;
  std::vector<CLI::Option*> arguments;
  std::vector<std::string> extra;
  std::vector<std::pair<std::string, CLI::Option*>> options;
  // Null when the parser was built without --radice.
  CLI::Option* root = nullptr;
};

const Verb& verbOf(const std::vector<std::string>& words) {
  if (words.empty()) throw UsageError(std::string("manca il verbo") + kSeeVerbs);
  const Verb* verb = FindVerb(words[0]);
  if (!verb) throw UsageError("verbo sconosciuto: " + words[0] + kSeeVerbs);
  return *verb;
}

}  // namespace

// Empty also for a switch, which has no value although has() finds it.
std::optional<std::string> VerbLine::value(const std::string& option) const {
  const auto it = values.find(option);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

// Takes no --radice: the root belongs to the whole run, so in a command file's line it is an
// unknown option.
VerbLine ParseVerb(const std::vector<std::string>& words) {
  return VerbParser(verbOf(words), false).parse(words);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine command;
  CLI::App app("corvana-cli");
  app.prefix_command();  // the options of the program stop at the verb
  app.set_help_flag("-h,--help", "descrive l'uso");
  app.set_version_flag("--version", VersionText());
  CLI::Option* root = app.add_option("--radice")->description("la radice del disco dei dati");
  // Before the verb the last --radice wins; after the verb a repeated one is an error.
  root->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--json", command.json, "documenti JSON per programmi");
  app.add_flag("--quiet", command.quiet, "senza la riga di avanzamento ne' i riepiloghi");
  try {
    app.parse(reversed(args.begin(), args.end()));
  } catch (const CLI::CallForHelp&) {
    command.line.switches.insert("help");
    return command;
  } catch (const CLI::CallForVersion&) {
    // The parse stops at --version, before a --json beside it is read.
    command.version = true;
    command.json = std::find(args.begin(), args.end(), "--json") != args.end();
    return command;
  } catch (const CLI::ParseError&) {
    command.error = "--radice vuole la cartella radice";  // the only option with a value
    return command;
  }
  if (root->count()) command.root = root->results().back();
  std::vector<std::string> words = app.remaining();
  if (!words.empty() && words[0] == "--") words.erase(words.begin());
  try {
    // The parse above stops at the first word it does not know, so an unknown option can stand
    // where the verb should be.
    if (!words.empty() && words[0].starts_with("--"))
      throw UsageError("opzione sconosciuta " + words[0] + " (corvana-cli aiuto descrive l'uso)");
    VerbParser verb(verbOf(words), true);
    command.line = verb.parse(words);
    // A root after the verb replaces one given before it. If parse throws, the earlier root stays
    // and the line stays empty.
    if (const auto after = verb.rootGiven()) command.root = after;
  } catch (const UsageError& e) {
    command.error = e.what();
  }
  return command;
}

std::string VersionText() {
  return std::string("corvana-cli ") + CORVANA_VERSION;
}

// Each double quote toggles quoted and cannot be escaped, so a" b"c is the one word a bc. inWord
// is kept apart from word so that "" still gives an empty word. The carriage return counts as a
// blank, or the last word of a Windows line would end with it.
std::vector<std::string> SplitLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw UsageError("virgolette non chiuse");
  if (inWord) words.push_back(word);
  return words;
}

std::string Usage(const std::string& verb) {
  if (!verb.empty()) {
    const Verb* v = FindVerb(verb);
    if (!v) throw UsageError("verbo sconosciuto: " + verb);
    return std::string("uso: corvana-cli [--radice R] [--json] ") + v->usage + "\n";
  }
  std::string out =
      "uso: corvana-cli [--radice R] [--json] [--quiet] VERBO ...\n"
      "  R e' la cartella dati (R/KAB, R/MULTI): --radice, altrimenti $CORVANA_ROOT, altrimenti\n"
      "  ~/.corvana, fatta la prima volta dalla regione d'esempio. Stato d'uscita: 0 riuscito,\n"
      "  1 un messaggio d'errore, 2 un uso sbagliato. --json fa di comandi, statistiche ed errori\n"
      "  un documento JSON; --quiet toglie la riga di avanzamento e i riepiloghi. Dove si scrive un\n"
      "  file, - e' l'uscita (--csv -, --png -); esegui - legge i comandi dall'ingresso.\n\n"
      "verbi:\n";
  for (const Verb& v : Verbs()) {
    const std::string usage = v.usage;
    // The list shows the first line of each usage; without a line break, find gives npos and
    // substr keeps the whole text.
    out += "  " + usage.substr(0, usage.find('\n')) + "\n";
  }
  return out + "\ncorvana-cli aiuto VERBO descrive un verbo.\n";
}

}  // namespace cli
