// corvana_package_files OUTDIR ICON.svg: the files the package makes from the
// program itself at build time, so they say what the program does: the man
// pages of corvana and corvana-cli from the command line's own help, the bash
// completion of its verbs and options from the table of verbs, and the icon
// in PNG of each size from its SVG.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "app/cli/cli_options.h"
#include "app/cli/verbs.h"
#include "commands/color_ramps.h"
#include "commands/map_scale_registry.h"

namespace {

namespace fs = std::filesystem;

// A line of text as roff shows it: backslashes and hyphens literal, and no
// line taken for a request.
std::string roff(const std::string& text) {
  // Works on one line at a time: the request check below sees just the first character of the
  // whole string, which is why verbatim splits its text before calling this. Text that already
  // holds roff markup must not pass through here, since its backslashes would be printed.
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // A dot or an apostrophe opens a request only at the start of a line. The zero-width \& takes
  // that place, so ".pdf" becomes "\&.pdf" and prints as typed.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// Blank lines inside the text are kept as empty strings, but a final newline adds none: "a\n\nb\n"
// gives "a", "" and "b". Empty text gives an empty vector, so a caller that takes front() needs
// text with at least one line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The text as it is laid out, unfilled.
std::string verbatim(const std::string& text) {
  // Between .nf and .fi the formatter neither joins nor refills lines, so the columns of the help
  // text survive. Each line is escaped by itself, because each one could begin with a request
  // character.
  std::string out = ".nf\n";
  for (const std::string& line : lines(text)) out += roff(line) + "\n";
  return out + ".fi\n";
}

std::string header(const std::string& name, const std::string& what) {
  std::string upper = name;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // CORVANA_VERSION is joined to its neighbours as adjacent literals, so it must be defined as a
  // quoted string. The escaped hyphen between name and description is the separator by which the
  // man page index tells them apart.
  return ".TH " + upper + " 1 \"\" \"Corvana " CORVANA_VERSION "\" \"Comandi utente\"\n.SH NOME\n" + roff(name) +
         " \\- " + roff(what) + "\n";
}

// Shared by both manual pages. It is already roff, with its hyphens escaped by hand, and is
// appended as it stands.
const char* const kEnvironment =
    ".SH AMBIENTE\n"
    ".TP\n.B CORVANA_ROOT\nLa cartella dati, se non si da' \\-\\-radice; senza l'una e l'altra, ~/.corvana.\n"
    ".TP\n.B CORVANA_PRINTER\nLa stampante delle tabelle: il nome di una stampante, o un percorso che finisce in .pdf\n"
    "per stampare in quel file.\n";

// The entries sit between .RS and .RE, so they are indented under their verb and the indent ends
// with them. The font escapes around VALORE are added after roff has run, otherwise their
// backslashes would show. A verb without options adds nothing, not even an empty block.
std::string optionsOf(const cli::Verb& verb) {
  if (verb.options.empty()) return "";
  std::string out = ".RS\n";
  for (const cli::VerbOption& o : verb.options)
    out += ".TP\n.B \\-\\-" + roff(o.name) + (o.valued ? " \\fIVALORE\\fR" : "") + "\n" + roff(o.help) + "\n";
  return out + ".RE\n";
}

std::string cliManual() {
  std::string out = header("corvana-cli", "i comandi di Corvana dalla riga di comando");
  // The help text of the program is the source here, and its layout matters: the first line is the
  // form of a call, and a line that is exactly "verbi:" starts the list of verbs.
  const std::vector<std::string> usage = lines(cli::Usage(""));
  // Drops the first word of the line with the space after it. Without a space, find gives npos,
  // and npos + 1 wraps to 0, so the line is kept whole.
  out += ".SH SINOSSI\n" + verbatim(usage.front().substr(usage.front().find(' ') + 1));
  out +=
      ".SH DESCRIZIONE\nEsegue ogni comando del menu di corvana(1) senza la finestra, sugli stessi file e con\n"
      "gli stessi risultati.\n.PP\n";
  std::string rest;
  // Stops at the list of verbs, because each verb gets a subsection of its own below. If the
  // marker line were reworded, the list would be printed here as well.
  for (size_t i = 1; i < usage.size() && usage[i] != "verbi:"; ++i) rest += usage[i] + "\n";
  out += verbatim(rest);
  out += ".SH VERBI\n";
  for (const cli::Verb& verb : cli::Verbs()) {
    const std::string text = cli::Usage(verb.name);
    out += ".SS " + roff(verb.name) + "\n" + verbatim(text.substr(text.find(' ') + 1)) + optionsOf(verb);
  }
  return out + kEnvironment + ".SH VEDERE ANCHE\ncorvana(1)\n";
}

// Unlike the other page, this text is written by hand directly in roff and does not follow the
// program by itself. When editing it, type hyphens as \\- and let no line begin with a dot or an
// apostrophe unless it is a request.
std::string windowManual() {
  std::string out = header("corvana", "calcolatore di indicatori territoriali per comune");
  out +=
      ".SH SINOSSI\n.B corvana\n[\\-\\-radice \\fICARTELLA\\fR]\n.SH DESCRIZIONE\n"
      "Corvana calcola indicatori territoriali su una regione studiata comune per comune:\n"
      "legge un registro dei comuni con i loro contorni, raggruppa i comuni in zonizzazioni,\n"
      "tiene fino a quattro operandi (un valore per zona, o uno per coppia di zone, in fino a\n"
      "dieci articolazioni), calcola circa cento indicatori, scambia dati con file di\n"
      "censimento, di flussi e CSV, disegna mappe tematiche e stampa tabelle.\n"
      ".PP\nI file del programma stanno in una cartella dati R: il registro\n"
      "R/KAB/COM.DSC, i contorni R/KAB/COMUNI.VEC e ogni operando, zonizzazione e file di\n"
      "scambio in R/KAB (i file multicriteri in R/MULTI); \\-\\-radice sceglie la cartella. La riga di comando\n"
      "corvana\\-cli(1)\n"
      "esegue gli stessi comandi sugli stessi file.\n"
      ".SH FILE\n.TP\n.I ~/.corvana\n"
      "La cartella dati quando CORVANA_ROOT non ne sceglie un'altra: al primo avvio vi si copia la\n"
      "regione di esempio.\n.TP\n.I /usr/share/corvana/sample\n"
      "La regione di esempio: i 92 comuni dell'Umbria con i loro confini, la popolazione del\n"
      "2011 e le distanze.\n";
  return out + kEnvironment + ".SH VEDERE ANCHE\ncorvana\\-cli(1)\n";
}

// --word for every option the text names.
std::set<std::string> optionsIn(const std::string& text) {
  // The set drops repeats and sorts the names, so the output does not depend on their order in the
  // text. A match needs a lower-case letter right after the two hyphens and ends at the first
  // character that is neither such a letter nor a hyphen: "[--radice CARTELLA]" gives "--radice".
  std::set<std::string> out;
  static const std::regex option("--[a-z][a-z-]*");
  for (std::sregex_iterator i(text.begin(), text.end(), option), end; i != end; ++i) out.insert(i->str());
  return out;
}

std::string joined(const std::set<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The words a verb's first argument may be, from its form in the usage:
// "censimento|flussi|ascii" those three, "[VERBO|N|indicatori]" every verb
// and "indicatori"; none for a FILE or an OPERANDO.
std::string choicesOf(std::string form, const std::set<std::string>& verbs) {
  // Brackets only mark an optional argument, so they go before the form is split:
  // "[VERBO|N|indicatori]" is read as VERBO, N and indicatori.
  if (form.size() > 2 && form.front() == '[' && form.back() == ']') form = form.substr(1, form.size() - 2);
  // A single word is a placeholder such as FILE and offers nothing to complete; VERBO is the
  // exception, as it stands for the whole list of verbs.
  if (form.find('|') == std::string::npos && form != "VERBO") return "";
  std::set<std::string> words;
  std::istringstream alternatives(form);
  for (std::string word; std::getline(alternatives, word, '|');) {
    if (word == "VERBO")
      words.insert(verbs.begin(), verbs.end());
    else if (!word.empty() && std::islower(static_cast<unsigned char>(word[0])))
      words.insert(word);
  }
  return joined(words);
}

// One case per verb: its options, those that take a value, the words its
// first argument may be and whether its arguments are operands, named by
// the files of the data folder.
std::string completion() {
  // These names go unescaped into double-quoted shell strings and are split at spaces by compgen,
  // so a verb, scale or ramp name must hold no space, quote or dollar sign.
  std::set<std::string> verbs, scales, ramps;
  for (const cli::Verb& v : cli::Verbs()) verbs.insert(v.name);
  for (const kab::MapScale& s : kab::mapScales()) scales.insert(std::string(s.cliName));
  for (const std::string& r : kab::ColorRampNames()) ramps.insert(r);
  const std::string program = cli::Usage("");
  // The options of the program are those of its first line, the form of every call.
  std::set<std::string> global = optionsIn(program.substr(0, program.find('\n')));
  global.insert("--help");

  std::string cases;
  for (const cli::Verb& v : cli::Verbs()) {
    // The program's options may come after the verb too.
    std::set<std::string> options = global, valued{"--radice"};
    for (const cli::VerbOption& o : v.options) {
      options.insert(std::string("--") + o.name);
      if (o.valued) valued.insert(std::string("--") + o.name);
    }
    const std::string usage = v.usage;
    const std::string form = usage.substr(0, usage.find('\n'));
    // The first line of a verb's usage is read word by word: the verb, its first argument, then
    // the others. A verb without arguments leaves `first` empty, which gives no choices and no
    // operands.
    std::istringstream words(form);
    std::string name, first, word;
    words >> name >> first;
    bool operands = first == "OPERANDO";
    while (words >> word) operands = operands || word == "OPERANDO";
    const std::string choices = choicesOf(first, verbs);
    // The verb becomes a case label whose assignments replace the defaults set before the case.
    // `operands` is "1" or empty because the script tests it with -n.
    cases += "    " + name + ")\n      options=\"" + joined(options) + "\"\n      valued=\"" + joined(valued) +
             "\"\n      choices=\"" + choices + "\"\n      operands=" + (operands ? "1" : "") + " ;;\n";
  }
  // In the script the word after --radice is skipped while looking for the verb, or the folder
  // would be taken for it. The choices are offered only while no verb is typed or right after the
  // verb. Returning with COMPREPLY empty lets "-o default" complete file names.
  return "# bash completion of corvana-cli: its verbs, their options and the words some take.\n"
         "# Made from the program's table of verbs when it is built.\n"
         "_corvana_cli_files() {\n"
         "  local root=${CORVANA_ROOT:-$HOME/.corvana} i\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    [[ ${COMP_WORDS[i]} == --radice ]] && root=${COMP_WORDS[i + 1]}\n"
         "  done\n"
         "  local f\n"
         "  for f in \"$root\"/KAB/*.\"$1\"; do [[ -e $f ]] && f=${f##*/} && printf '%s\\n' \"${f%.*}\"; done\n"
         "}\n\n"
         "_corvana_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} verb= i\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      --radice) ((i++)) ;;\n"
         "      -*) ;;\n"
         "      *) verb=${COMP_WORDS[i]}; break ;;\n"
         "    esac\n"
         "  done\n"
         "  local options=\"" +
         joined(global) + " --version\" valued=\"--radice\" choices=\"" + joined(verbs) +
         "\" operands=\n"
         "  case $verb in\n" +
         cases +
         "  esac\n"
         "  COMPREPLY=()\n"
         "  case $prev in\n"
         "    --radice) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n"
         "    --zonizzazione | --filtro) COMPREPLY=($(compgen -W \"$(_corvana_cli_files KAB)\" -- \"$cur\")); return "
         ";;\n"
         "    --scala) COMPREPLY=($(compgen -W \"" +
         joined(scales) +
         "\" -- \"$cur\")); return ;;\n"
         "    --colori) COMPREPLY=($(compgen -W \"" +
         joined(ramps) +
         "\" -- \"$cur\")); return ;;\n"
         "  esac\n"
         "  # The value of any other option: a file, as bash completes it.\n"
         "  [[ \" $valued \" == *\" $prev \"* ]] && return\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "  elif [[ -n $choices && ( -z $verb || $prev == \"$verb\" ) ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$choices\" -- \"$cur\"))\n"
         "  elif [[ -n $operands ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$(_corvana_cli_files DAT)\" -- \"$cur\"))\n"
         "  fi\n"
         "}\n"
         "complete -o default -F _corvana_cli corvana-cli\n";
}

bool write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing before the test flushes the buffer, so a full disk is noticed here too, and not only a
  // file that could not be opened.
  out.close();
  if (!out) std::cerr << "corvana_package_files: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

bool renderIcon(const fs::path& svg, const fs::path& dir) {
  QSvgRenderer renderer(QString::fromStdString(svg.string()));
  if (!renderer.isValid()) {
    std::cerr << "corvana_package_files: cannot read " << svg << "\n";
    return false;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before the drawing, which need not cover
    // it all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Without a target rectangle the drawing is scaled to the whole image, so an SVG that is not
    // square would be stretched.
    renderer.render(&painter);
    // The painter must let go of the image before it is saved.
    painter.end();
    const fs::path folder = dir / (std::to_string(size) + "x" + std::to_string(size));
    fs::create_directories(folder);
    if (!image.save(QString::fromStdString((folder / "corvana.png").string()))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: corvana_package_files OUTDIR ICON.svg\n";
    return 2;
  }
  // Set before the application object is built, since Qt picks its platform plugin there. With
  // "offscreen" the build needs no display, and the 1 overrides a value already in the
  // environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const fs::path out = argv[1];
  fs::create_directories(out);
  // The steps run in this order and the first failure stops the rest, leaving the files already
  // written in place. The exit code is then 1, so the build can stop; 2 is kept for a wrong number
  // of arguments.
  const bool ok = write(out / "corvana-cli.1", cliManual()) && write(out / "corvana.1", windowManual()) &&
                  write(out / "corvana-cli.bash", completion()) && renderIcon(argv[2], out / "icons");
  return ok ? 0 : 1;
}
