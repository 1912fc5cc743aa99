#include "app/cli/cli_options.h"

#include <sstream>

#include "commands/map_scale_registry.h"

namespace cli {

namespace {

struct VerbForm {
  const char* name;
  int minArgs, maxArgs;  // positional arguments
  std::set<std::string> options;
  const char* usage;
};

const std::set<std::string> kValued = {
    "zonizzazione", "filtro", "zona",    "costante", "contatore", "iterazioni", "beta",    "mu",
    "alfabeta",     "tlim",   "salva",   "csv",      "su",        "out",        "ascii",   "multicriteri",
    "pdf",          "png",    "svg",     "scala",    "classi",    "limiti",     "colori",  "codice",
    "regione",      "nome",   "regioni", "valori",   "dove",      "separatore", "decimale"};

std::set<std::string> join(std::initializer_list<std::set<std::string>> sets) {
  std::set<std::string> out;
  for (const auto& s : sets) out.insert(s.begin(), s.end());
  return out;
}

// Words in lines of at most 94 columns, each after two blanks, as the usages are laid out.
std::string indented(const std::string& text) {
  std::string out, line;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (!line.empty() && line.size() + 1 + w.size() > 94) out += line + "\n", line.clear();
    line += (line.empty() ? "  " : " ") + w;
  }
  return out + line;
}

// The usage of mappa, naming the scales of their registry.
const std::string& mappaUsage() {
  static const std::string usage = [] {
    std::string scales;
    for (const kab::MapScale& s : kab::mapScales())
      scales += (scales.empty() ? "" : ", ") + std::string(s.cliName) +
                (s.typedLimits ? " (con --limiti, un valore per classe)" : "");
    return "mappa OPERANDO --png|--svg|--pdf FILE [--scala SCALA] [--classi N] [--limiti v1,v2,...]\n"
           "      [--colori COLORI] [--bn] [--conteggi] [--sovrascrivi]\n"
           "  Disegna la mappa tematica dell'operando nel file, come \"Esporta Mappa...\".\n" +
           indented("SCALA: " + scales +
                    ". COLORI: Classica, Blu, Rosso-Giallo, Verde, Grigio, Rosso-Blu. --bn in grigi, --conteggi con il "
                    "numero dei comuni o delle zone di ogni classe.");
  }();
  return usage;
}

const std::set<std::string> kZoning = {"zonizzazione", "somma", "media", "filtro", "zona"};
const std::set<std::string> kCoefficients = {"beta", "mu", "alfabeta", "tlim"};

const std::vector<VerbForm>& verbs() {
  static const std::vector<VerbForm> table = {
      {"aiuto", 0, 1, {}, "aiuto [VERBO]\n  Descrive i verbi, o un verbo."},
      {"comandi",
       0,
       0,
       {},
       "comandi [--json]\n  Ogni comando del menu: numero, percorso nel menu, operandi e tipi,\n"
       "  risultato, e come lo raggiunge la riga di comando."},
      {"calcola", 1, 4,
       join({kZoning,
             kCoefficients,
             {"costante", "contatore", "iterazioni", "ignora-diagonale", "ignora-nulli", "salva", "csv",
              "punto-decimale", "sovrascrivi"}}),
       "calcola N OPERANDO [OPERANDO...] [opzioni]\n"
       "  Esegue il comando N del menu (indicatore, statistica o composto) sugli operandi,\n"
       "  ognuno un nome di file d'operando (POP2011; A+B fa un operando di due articolazioni).\n"
       "  --zonizzazione NOME --somma|--media  carica la zonizzazione e converte gli operandi\n"
       "  --zonizzazione NOME                  lavora per macrozona sui file della zonizzazione\n"
       "  --filtro NOME [--zona Z]             per comune filtrato su macrozone (e filtra su Z)\n"
       "  --costante X, --iterazioni N (--contatore N)  le risposte alle domande di 401, 402 e 405\n"
       "                 (necessarie: la riga di comando non chiede)\n"
       "  --beta v1,v2,...  --mu v1,v2,...  --alfabeta X  --tlim X  i coefficienti\n"
       "  --ignora-diagonale, --ignora-nulli   i comandi 10004 e 10005 (per 396-400)\n"
       "  --salva NOME   salva il risultato come file d'operando (estensione del modo in uso)\n"
       "  --csv FILE     scrive il risultato in CSV (; e virgola decimale, o con\n"
       "                 --punto-decimale , e punto decimale)\n"
       "  --sovrascrivi  ricopre i file che esistono gia'\n"
       "  Le statistiche 315, 316, 395 e 400 scrivono le loro righe sull'uscita."},
      {"converti",
       1,
       1,
       {"zonizzazione", "somma", "media", "salva", "csv", "punto-decimale", "sovrascrivi"},
       "converti OPERANDO --zonizzazione NOME --somma|--media --salva NOME|--csv FILE [--sovrascrivi]\n"
       "  Converte un operando per comune nelle macrozone di una zonizzazione e lo salva\n"
       "  (--salva), o lo scrive in CSV (--csv FILE [--punto-decimale])."},
      {"importa",
       2,
       2,
       {"su", "relazionale", "salva", "sovrascrivi"},
       "importa censimento|flussi|ascii FILE --salva NOME [--su OPERANDO] [--relazionale] [--sovrascrivi]\n"
       "  Importa un file di censimento o di flussi (FILE.TXT) o un file ASCII (FILE.ASC)\n"
       "  in un operando nuovo (o nell'operando --su) e lo salva. Un file ASCII e' Puntuale,\n"
       "  o Relazionale con --relazionale."},
      {"esporta", 1, 3, join({kZoning, {"out", "ascii", "multicriteri", "csv", "punto-decimale", "sovrascrivi"}}),
       "esporta OPERANDO [OPERANDO...] --out NOME|--ascii NOME|--multicriteri NOME|--csv FILE [--sovrascrivi]\n"
       "  Esporta l'operando in un file .OUT o .ASC, o in CSV (; e virgola decimale, o con\n"
       "  --punto-decimale , e punto decimale), o tutti gli operandi nel file multicriteri\n"
       "  MULTI/NOME.MCR."},
      {"stampa", 1, 1, join({kZoning, {"pdf", "continua", "sovrascrivi"}}),
       "stampa OPERANDO --pdf FILE [--continua] [--sovrascrivi]\n  Stampa la tabella dell'operando nel file PDF, come "
       "la "
       "stampa del menu.\n  Una stampa di piu' di 20 pagine si fa solo con --continua."},
      {"mappa", 1, 1,
       join({kZoning, {"png", "svg", "pdf", "scala", "classi", "limiti", "bn", "colori", "conteggi", "sovrascrivi"}}),
       mappaUsage().c_str()},
      {"confini",
       1,
       1,
       {"codice", "regione", "nome", "regioni", "distanze", "sovrascrivi"},
       "confini FILE [--codice CAMPO] [--regione CAMPO] [--nome CAMPO] [--regioni 10,12] [--distanze]\n"
       "        [--sovrascrivi]\n"
       "  Fa della radice R una regione nuova: legge i confini dei comuni da un file che GDAL legge\n"
       "  (Shapefile, GeoPackage, GeoJSON...) e scrive R/KAB/COM.DSC e R/KAB/COMUNI.VEC.\n"
       "  I campi si trovano per i nomi soliti (PRO_COM_T o PRO_COM, COD_REG, COMUNE);\n"
       "  --codice, --regione e --nome li nominano. --regioni tiene solo quelle regioni;\n"
       "  --distanze scrive anche DISTANZE.DAT, i km in linea d'aria fra i centroidi."},
      {"importa-csv",
       1,
       1,
       {"codice", "valori", "dove", "separatore", "decimale", "senza-intestazione", "zonizzazione", "somma", "media",
        "salva", "sovrascrivi"},
       "importa-csv FILE --salva NOME [--codice COLONNA[,COLONNA]] [--valori COLONNA]\n"
       "            [--dove COLONNA=VALORE,...] [--separatore ;|,|tab] [--decimale ,|.]\n"
       "            [--senza-intestazione] [--zonizzazione NOME --somma|--media]\n"
       "  Fa un operando di una tabella CSV, come \"Importa CSV...\", e lo salva. Le colonne si\n"
       "  nominano con l'intestazione o con il numero da 1. --codice: la colonna del codice del\n"
       "  comune, o due (origine,destinazione) per un operando Relazionale; --valori: la colonna\n"
       "  dei valori (si salva un operando di una articolazione); --dove tiene le righe con quei\n"
       "  valori. Separatore, segno decimale e intestazione si riconoscono da soli se non dati.\n"
       "  Con --zonizzazione le righe dei comuni fanno quelle delle zone, per somma o per media."},
      {"esegui",
       1,
       1,
       {},
       "esegui FILE\n"
       "  Esegue le righe del file, un verbo per riga ('#' per i commenti); si ferma\n"
       "  alla prima riga che non riesce e la nomina."},
  };
  return table;
}

const VerbForm* findVerb(const std::string& name) {
  for (const VerbForm& v : verbs())
    if (name == v.name) return &v;
  return nullptr;
}

}  // namespace

std::optional<std::string> VerbLine::value(const std::string& option) const {
  const auto it = values.find(option);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool IsVerb(const std::string& word) {
  return findVerb(word) != nullptr;
}

VerbLine ParseVerb(const std::vector<std::string>& words) {
  if (words.empty()) throw UsageError("manca il verbo (corvana-cli aiuto li descrive)");
  const VerbForm* form = findVerb(words[0]);
  if (!form) throw UsageError("verbo sconosciuto: " + words[0] + " (corvana-cli aiuto li descrive)");
  VerbLine line;
  line.verb = form->name;
  for (std::size_t k = 1; k < words.size(); ++k) {
    const std::string& w = words[k];
    if (w.rfind("--", 0) != 0 || w.size() == 2) {
      line.args.push_back(w);
      continue;
    }
    std::string name = w.substr(2), value;
    const std::size_t equals = name.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) value = name.substr(equals + 1), name = name.substr(0, equals);
    if (name == "json") {  // accepted by every verb
      line.switches.insert(name);
      continue;
    }
    if (!form->options.count(name)) throw UsageError(line.verb + ": opzione sconosciuta --" + name);
    if (line.has(name)) throw UsageError(line.verb + ": opzione ripetuta --" + name);
    if (!kValued.count(name)) {
      if (inlineValue) throw UsageError(line.verb + ": --" + name + " non vuole un valore");
      line.switches.insert(name);
      continue;
    }
    if (!inlineValue) {
      if (k + 1 >= words.size()) throw UsageError(line.verb + ": --" + name + " vuole un valore");
      value = words[++k];
    }
    line.values[name] = value;
  }
  const int n = static_cast<int>(line.args.size());
  if (n < form->minArgs || n > form->maxArgs)
    throw UsageError(line.verb + ": argomenti sbagliati\nuso: corvana-cli " + form->usage);
  return line;
}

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
    const VerbForm* form = findVerb(verb);
    if (!form) throw UsageError("verbo sconosciuto: " + verb);
    return std::string("uso: corvana-cli [--radice R] [--json] ") + form->usage + "\n";
  }
  std::string out =
      "uso: corvana-cli [--radice R] [--json] VERBO ...\n"
      "  R e' la radice del disco dei dati (R/KAB, R/MULTI): --radice, altrimenti $CORVANA_ROOT,\n"
      "  altrimenti la cartella personale. Stato d'uscita: 0 riuscito, 1 un messaggio d'errore,\n"
      "  2 un uso sbagliato. --json fa di comandi, statistiche ed errori un documento JSON.\n\n"
      "verbi:\n";
  for (const VerbForm& v : verbs()) {
    const std::string usage = v.usage;
    out += "  " + usage.substr(0, usage.find('\n')) + "\n";
  }
  return out + "\ncorvana-cli aiuto VERBO descrive un verbo.\n";
}

}  // namespace cli
