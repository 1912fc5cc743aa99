/*
 * Holds the table that drives the command line: a record ties a verb's name to its count of
 * positional arguments, its options, its usage text and the runner that carries it out. Options
 * shared by several verbs are constants at namespace scope, strung together by join while the
 * table is being built. The usages of calcola and mappa are assembled at run time from the
 * indicators' table and the registry of scales, so they follow those tables. The table is built on
 * the first call of Verbs(), and FindVerb searches it by name. That first call must come after
 * this unit's constants are initialised, so not from a static initialiser of another unit.
 */
#include "app/cli/verbs.h"

#include <sstream>

#include "commands/indicator_table.h"
#include "commands/map_scale_registry.h"

namespace cli {

namespace {

using Options = std::vector<VerbOption>;

// Copies the groups one after the other in the order given, which becomes the order of the verb's
// options. Nothing removes a repeated name, so a verb must not join two groups that share an
// option. join({kZoning, kSave}) gives 5 + 1 = 6 options.
Options join(std::initializer_list<Options> groups) {
  Options out;
  // The elements of an initializer_list are const, so the options are copied, not moved. That
  // costs little: an option is two pointers to literals and a bool.
  for (const Options& g : groups) out.insert(out.end(), g.begin(), g.end());
  return out;
}

// The order matters here: converti and importa-csv take the first three entries by index, and
// importa-pendolarismo the first two, because it converts by sum alone. A new entry goes after
// these three, or those verbs would silently accept the wrong options.
const Options kZoning = {
    {"zonizzazione", true, "la zonizzazione NOME: per macrozona, o gli operandi convertiti con --somma o --media"},
    {"somma", false, "converte gli operandi nelle zone per somma"},
    {"media", false, "converte gli operandi nelle zone per media"},
    {"filtro", true, "per comune filtrato sulle macrozone della zonizzazione NOME"},
    {"zona", true, "filtra sulla zona Z della zonizzazione --filtro"},
};
// Each of these takes a value, and a list such as --beta v1,v2 is one value with commas inside, so
// it counts as a single option. calcola is the one verb that joins this group.
const Options kCoefficients = {
    {"beta", true, "i coefficienti beta, uno per articolazione: v1,v2,..."},
    {"mu", true, "i coefficienti mu, uno per articolazione: v1,v2,..."},
    {"alfabeta", true, "il coefficiente alfabeta"},
    {"tlim", true, "il coefficiente tlim"},
};
// One record in a vector, hence the double braces. The verbs that can leave an operand file behind
// join it: calcola, converti, importa, importa-csv and importa-pendolarismo. esporta does not,
// since it writes exchange formats.
const Options kSave = {{"salva", true, "salva il risultato come file d'operando NOME"}};
// The first entry names the file, while the other two are switches that shape what goes into it
// and take no value. calcola, converti and esporta share the group, so a change here reaches all
// three.
const Options kCsv = {
    {"csv", true, "scrive il risultato nel file CSV"},
    {"punto-decimale", false, "il CSV con , fra i campi e il punto decimale"},
    {"tutte-le-coppie", false, "il CSV di un operando Relazionale con ogni coppia, anche di 0"},
};
// Joined by the verbs whose options write files. aiuto, comandi and esegui do not list it: a
// script run by esegui gives the switch on the lines that need it.
const Options kOverwrite = {{"sovrascrivi", false, "ricopre i file che esistono gia'"}};

// Words in lines of at most 94 columns, each after two blanks, as the usages are laid out.
std::string indented(const std::string& text) {
  // `line` is the line being filled, its two leading blanks included, and `out` holds the finished
  // lines, each with its newline.
  std::string out, line;
  // Extraction with >> splits on any white space, so runs of blanks and newlines in the text
  // collapse to a single blank. Callers can break their literals wherever they like, but can't
  // keep a layout of their own. A text without words gives an empty string.
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    // The 1 is the blank before the word. With 90 columns filled, a word of 3 makes 94 and stays,
    // while a word of 4 makes 95 and starts a new line. The comma keeps both actions under the if.
    // A word longer than 92 is never split, so it stands alone on a line wider than the limit.
    // Sizes are bytes, which equal columns only for plain ASCII text; the usages write a' for an
    // accented letter.
    if (!line.empty() && line.size() + 1 + w.size() > 94) out += line + "\n", line.clear();
    // An empty line means the start of the text or a line just flushed above, so both cases get
    // the two-blank margin here.
    line += (line.empty() ? "  " : " ") + w;
  }
  // The last line is still in `line` and goes out without a newline, so the text ends as the
  // hand-written usages do.
  return out + line;
}

// The usage of calcola, naming the commands that ask a question and the
// statistics from the indicators' table.
const std::string& calcolaUsage() {
  // Built once, on the first call, and kept for the rest of the program. The table stores only a
  // pointer to its characters, so a temporary string would leave that pointer dangling. The string
  // is finished while the table is still being built, so it is also destroyed after the table.
  static const std::string usage = [] {
    // Gathers the command numbers whose descriptor is of kind List, in the order of the
    // indicators' table, for the closing sentence of the usage. A descriptor added there with that
    // kind is named here without touching this text.
    std::vector<int> lists;
    for (const kab::IndicatorDescriptor& d : kab::indicatorTable())
      if (d.kind == kab::IndicatorKind::List) lists.push_back(d.command);
    // The first line must stay the bare form of the command, since Verb::usage promises the form
    // there and the description below. The numbers of the commands come from commandsAsking,
    // called once for the general list, once for Question::Limit and once for Question::CostAdded,
    // so each option's line names the commands its own question belongs to. Column positions in
    // the literals are laid out by hand; the inserted lists are not wrapped, so a long list makes
    // a long line.
    return "calcola N OPERANDO [OPERANDO...] [opzioni]\n"
           "  Esegue il comando N del menu (indicatore, statistica o composto) sugli operandi,\n"
           "  ognuno un nome di file d'operando (POP2011; A+B fa un operando di due articolazioni).\n"
           "  --zonizzazione NOME --somma|--media  carica la zonizzazione e converte gli operandi\n"
           "  --zonizzazione NOME                  lavora per macrozona sui file della zonizzazione\n"
           "  --filtro NOME [--zona Z]             per comune filtrato su macrozone (e filtra su Z)\n"
           "  --costante X, --iterazioni N (--contatore N), --limite X, --costo-aggiunto X\n"
           "                 le risposte alle domande di " +
           kab::numbersInWords(kab::commandsAsking()) +
           "\n"
           "                 (--limite: la distanza o il tempo di " +
           kab::numbersInWords(kab::commandsAsking(kab::Question::Limit)) +
           ", nelle unita' delle distanze;\n"
           "                 --costo-aggiunto: aggiunto a ogni costo da " +
           kab::numbersInWords(kab::commandsAsking(kab::Question::CostAdded)) +
           ")\n"
           "                 (necessarie: la riga di comando non chiede)\n"
           "  --beta v1,v2,...  --mu v1,v2,...  --alfabeta X  --tlim X  i coefficienti\n"
           "  --ignora-diagonale, --ignora-nulli   i comandi 10004 e 10005 (per 396-400)\n"
           "  --salva NOME   salva il risultato come file d'operando (estensione del modo in uso)\n"
           "  --csv FILE     scrive il risultato in CSV (; e virgola decimale, o con\n"
           "                 --punto-decimale , e punto decimale; di un operando Relazionale\n"
           "                 le coppie diverse da 0, --tutte-le-coppie tutte)\n"
           "  --sovrascrivi  ricopre i file che esistono gia'\n"
           "  Le statistiche " +
           kab::numbersInWords(lists) + " scrivono le loro righe sull'uscita.";
  }();
  // Returned by reference to the static string, so the c_str() taken in the table stays valid.
  // Returning by value would break the record for calcola.
  return usage;
}

// The usage of mappa, naming the scales of their registry.
const std::string& mappaUsage() {
  // Kept static for the same reason as the usage of calcola: the record for mappa holds a bare
  // pointer into this string.
  static const std::string usage = [] {
    std::string scales;
    // Puts a comma before every name but the first, and the note on --limiti after the scales with
    // typedLimits. Scales a and b, with typed limits on b alone, give "a, b (con --limiti, un
    // valore per classe)". The name is turned into a std::string because two character pointers
    // can't be added.
    for (const kab::MapScale& s : kab::mapScales())
      scales += (scales.empty() ? "" : ", ") + std::string(s.cliName) +
                (s.typedLimits ? " (con --limiti, un valore per classe)" : "");
    // The form and the summary line are broken by hand, and only the description goes through
    // indented, because the length of the list of scales is known only at run time. Passing the
    // form through it as well would lose its line breaks and its deeper margin.
    return "mappa OPERANDO --png|--svg|--pdf FILE [--scala SCALA] [--classi N] [--limiti v1,v2,...]\n"
           "      [--colori COLORI] [--inverti] [--centro media|VALORE] [--bn] [--conteggi]\n"
           "      [--titolo TESTO] [--sottotitolo TESTO] [--unita TESTO] [--etichette si|no]\n"
           "      [--pagina A4|A3] [--orientamento verticale|orizzontale] [--dpi N]\n"
           "      [--riga CODICE | --colonna CODICE] [--sovrascrivi]\n"
           "  Disegna la mappa tematica dell'operando nel file, come \"Esporta Mappa...\".\n" +
           indented("SCALA: " + scales +
                    ". COLORI: Classica, Blu, Rosso-Giallo, Verde, Grigio, Rosso-Blu. --bn in grigi, --conteggi con il "
                    "numero dei comuni o delle zone di ogni classe, --inverti i colori dall'ultimo al primo, --centro "
                    "il colore di mezzo dei Rosso-Blu sulla media o su un valore. --unita titola la legenda (di norma "
                    "l'articolazione); le etichette dei nomi delle zone ci sono fino a 150 zone. --dpi del PNG (300). "
                    "Di un operando Relazionale la mappa disegna la prima riga, o la riga o la colonna di un comune "
                    "(codice o nome).");
  }();
  return usage;
}

}  // namespace

// The returned reference is good for the whole run. The vector is const and never grows, so
// pointers to its records stay valid too.
const std::vector<Verb>& Verbs() {
  // Records are filled by position: name, least and most positional arguments, options, usage,
  // runner. The counts include everything that is not an option: calcola takes from 1 to 4, its
  // command number and up to three operands, and importa exactly 2, the kind of file and the file.
  // Eight verbs share RunStudy, which therefore has to tell them apart from the line it is given.
  // An option named in a usage text is not accepted on that account; it must also be in the
  // record's options.
  static const std::vector<Verb> table = {
      {"aiuto",
       0,
       1,
       {{"markdown", false, "la guida di tutti gli indicatori in Markdown, come docs/indicatori.md"}},
       "aiuto [VERBO|N|indicatori] [--markdown]\n"
       "  Descrive i verbi, o un verbo. Con il numero N di un indicatore del menu ne da' la guida:\n"
       "  che cosa misura, la formula, gli operandi, le unita' e il risultato. Con indicatori le\n"
       "  note della guida e una riga per indicatore (--markdown: la guida intera in Markdown).",
       RunHelp},
      {"comandi",
       0,
       0,
       {},
       "comandi [--json]\n  Ogni comando del menu: numero, percorso nel menu, operandi e tipi,\n"
       "  risultato, e come lo raggiunge la riga di comando.",
       RunCommandList},
      {"calcola", 1, 4,
       join({kZoning,
             kCoefficients,
             {{"costante", true, "la risposta dei comandi che chiedono una costante"},
              {"iterazioni", true, "la risposta dei comandi che chiedono le iterazioni"},
              {"contatore", true, "le iterazioni, come --iterazioni"},
              {"limite", true, "la risposta dei comandi che chiedono un limite di distanza o di tempo"},
              {"costo-aggiunto", true, "la risposta della calibrazione che chiede un costo da aggiungere"},
              {"ignora-diagonale", false, "il comando 10004: le matrici al netto della diagonale principale"},
              {"ignora-nulli", false, "il comando 10005: le matrici al netto degli elementi nulli"}},
             kSave,
             kCsv,
             kOverwrite}),
       calcolaUsage().c_str(), RunStudy},
      {"converti", 1, 1, join({{kZoning[0], kZoning[1], kZoning[2]}, kSave, kCsv, kOverwrite}),
       "converti OPERANDO --zonizzazione NOME --somma|--media --salva NOME|--csv FILE [--sovrascrivi]\n"
       "  Converte un operando per comune nelle macrozone di una zonizzazione e lo salva\n"
       "  (--salva), o lo scrive in CSV (--csv FILE [--punto-decimale]).",
       RunStudy},
      {"importa", 2, 2,
       join({{{"su", true, "importa nell'operando dato invece che in uno nuovo"},
              {"relazionale", false, "il file ASCII e' di un operando Relazionale"}},
             kSave,
             kOverwrite}),
       "importa censimento|flussi|ascii FILE --salva NOME [--su OPERANDO] [--relazionale] [--sovrascrivi]\n"
       "  Importa un file di censimento o di flussi (FILE.TXT) o un file ASCII (FILE.ASC)\n"
       "  in un operando nuovo (o nell'operando --su) e lo salva. FILE e' un nome di R/KAB o un\n"
       "  percorso in qualunque cartella. Un file ASCII e' Puntuale,\n"
       "  o Relazionale con --relazionale.",
       RunStudy},
      {"esporta", 1, 3,
       join({kZoning,
             {{"out", true, "esporta nel file NOME.OUT"},
              {"ascii", true, "esporta nel file ASCII NOME.ASC"},
              {"multicriteri", true, "esporta gli operandi nel file multicriteri MULTI/NOME.MCR"},
              {"gpkg", true, "esporta l'operando con la sua geometria nel GeoPackage FILE"},
              {"geojson", true, "esporta l'operando con la sua geometria nel GeoJSON FILE"},
              {"soglia", true, "le coppie di un operando Relazionale di almeno questo valore"}},
             kCsv,
             kOverwrite}),
       "esporta OPERANDO [OPERANDO...] --out NOME|--ascii NOME|--multicriteri NOME|--csv FILE|--gpkg FILE\n"
       "        |--geojson FILE [--soglia V] [--sovrascrivi]\n"
       "  Esporta l'operando in un file .OUT o .ASC (NOME in R/KAB, o un percorso con / o .), o in CSV\n"
       "  (; e virgola decimale, o con\n"
       "  --punto-decimale , e punto decimale), o tutti gli operandi nel file multicriteri\n"
       "  MULTI/NOME.MCR. --gpkg e --geojson lo portano in un GIS con la sua geometria: un elemento\n"
       "  per comune o zona (i poligoni di CONFINI.GPKG, o i contorni di COMUNI.VEC), i numeri come\n"
       "  numeri; un operando Relazionale da' le linee delle sue coppie diverse da 0 (--soglia V:\n"
       "  di almeno V) e, nel GeoPackage, la sua diagonale fra le zone.",
       RunStudy},
      {"stampa", 1, 1,
       join({kZoning,
             {{"pdf", true, "stampa la tabella nel file PDF"},
              {"continua", false, "stampa anche una tabella di piu' di 20 pagine"}},
             kOverwrite}),
       "stampa OPERANDO --pdf FILE [--continua] [--sovrascrivi]\n  Stampa la tabella dell'operando nel file PDF, come "
       "la "
       "stampa del menu.\n  Una stampa di piu' di 20 pagine si fa solo con --continua.",
       RunStudy},
      {"mappa", 1, 1,
       join({kZoning,
             {{"png", true, "disegna la mappa nel file PNG"},
              {"svg", true, "disegna la mappa nel file SVG"},
              {"pdf", true, "disegna la mappa nel file PDF"},
              {"scala", true, "la scala delle classi"},
              {"classi", true, "il numero delle classi"},
              {"limiti", true, "i limiti delle classi della scala manuale: v1,v2,..."},
              {"bn", false, "la mappa in grigi"},
              {"colori", true, "i colori delle classi"},
              {"conteggi", false, "con il numero dei comuni o delle zone di ogni classe"},
              {"inverti", false, "i colori in ordine inverso"},
              {"centro", true, "il centro dei colori divergenti: media o un valore"},
              {"titolo", true, "il titolo della mappa"},
              {"sottotitolo", true, "il sottotitolo della mappa"},
              {"unita", true, "il titolo della legenda"},
              {"etichette", true, "i nomi delle zone: si o no"},
              {"pagina", true, "la pagina: A4 o A3"},
              {"orientamento", true, "verticale o orizzontale"},
              {"dpi", true, "la risoluzione del PNG, da 72 a 600"},
              {"riga", true, "la riga di un operando Relazionale (codice o nome)"},
              {"colonna", true, "la colonna di un operando Relazionale (codice o nome)"}},
             kOverwrite}),
       mappaUsage().c_str(), RunStudy},
      {"confini", 1, 1,
       join({{{"codice", true, "il campo del codice del comune"},
              {"regione", true, "il campo del codice della regione"},
              {"nome", true, "il campo del nome del comune"},
              {"regioni", true, "tiene solo le regioni date: 10,12"},
              {"distanze", false, "scrive anche DISTANZE.DAT"},
              {"fonte", true, "la fonte dei confini, per la riga dei crediti delle mappe"}},
             kOverwrite}),
       "confini FILE [--codice CAMPO] [--regione CAMPO] [--nome CAMPO] [--regioni 10,12] [--distanze]\n"
       "        [--fonte TESTO] [--sovrascrivi]\n"
       "  Fa della radice R una regione nuova: legge i confini dei comuni da un file che GDAL legge\n"
       "  (Shapefile, GeoPackage, GeoJSON...) e scrive R/KAB/COM.DSC, R/KAB/COMUNI.VEC (la parte piu'\n"
       "  grande di ogni comune in 40 punti, i confini in comune ridotti una volta sola) e\n"
       "  R/KAB/CONFINI.GPKG (ogni parte e ogni buco, in UTM 32N). I campi si trovano per i nomi\n"
       "  soliti (PRO_COM_T o PRO_COM, COD_REG, COMUNE); --codice, --regione e --nome li nominano.\n"
       "  --regioni tiene solo quelle regioni. Un elemento senza codice o senza geometria si salta\n"
       "  e si dice. --fonte dice da dove vengono i confini (altrimenti i metadati del file, o il\n"
       "  suo nome). --distanze scrive anche DISTANZE.DAT, i km in linea d'aria fra i comuni: dal\n"
       "  centroide del comune quando cade nel comune, altrimenti dal punto del comune piu' vicino\n"
       "  al centroide, cosi' due comuni diversi non sono mai a 0 km.",
       RunBoundaries},
      {"importa-csv", 1, 1,
       join({{{"codice", true, "la colonna del codice del comune, o due: origine,destinazione"},
              {"valori", true, "la colonna dei valori"},
              {"dove", true, "tiene le righe con quei valori: COLONNA=VALORE,..."},
              {"separatore", true, "il separatore dei campi: ; , o tab"},
              {"decimale", true, "il segno decimale: , o ."},
              {"migliaia", true, "il punto separa le migliaia: ."},
              {"salta", true, "le righe di titolo sopra la tabella"},
              {"foglio", true, "il foglio di un file .xlsx o .ods (il primo se non dato)"},
              {"senza-intestazione", false, "la prima riga e' di valori"}},
             {kZoning[0], kZoning[1], kZoning[2]},
             kSave,
             kOverwrite}),
       "importa-csv FILE --salva NOME [--codice COLONNA[,COLONNA]] [--valori COLONNA]\n"
       "            [--dove COLONNA=VALORE,...] [--separatore ;|,|tab] [--decimale ,|.] [--migliaia .]\n"
       "            [--salta N] [--senza-intestazione] [--foglio NOME] [--zonizzazione NOME --somma|--media]\n"
       "  Fa un operando di una tabella CSV, come \"Importa CSV...\", e lo salva. Le colonne si\n"
       "  nominano con l'intestazione o con il numero da 1. --codice: la colonna del codice del\n"
       "  comune, o due (origine,destinazione) per un operando Relazionale; --valori: la colonna\n"
       "  dei valori (si salva un operando di una articolazione); --dove tiene le righe con quei\n"
       "  valori. Separatore, segno decimale e intestazione si riconoscono da soli se non dati;\n"
       "  il punto di una colonna e' separatore delle migliaia o segno decimale come dicono i suoi\n"
       "  numeri (27.377 accanto a 512 o a 27,5 e' 27377), e se puo' essere l'uno e l'altro\n"
       "  --migliaia . o --decimale . lo dicono. Le righe di titolo sopra l'intestazione si saltano\n"
       "  (--salta N ne dice quante), le note sotto la tabella si saltano e si dicono. \"NA\",\n"
       "  \"n.d.\", \"-\", \"..\" e le celle vuote sono valori mancanti: 0, e si dicono. Un file\n"
       "  .xlsx o .ods si legge allo stesso modo, dal primo foglio o da --foglio NOME.\n"
       "  Con --zonizzazione le righe dei comuni fanno quelle delle zone, per somma o per media.",
       RunStudy},
      {"importa-pendolarismo", 1, 1,
       join({{{"motivo", true, "le persone che vanno a studiare, a lavorare o tutte: studio, lavoro o tutti"},
              {"residenza", true, "le persone in famiglia, in convivenza o tutte: famiglia, convivenza o tutte"},
              {"articola", true, "le articolazioni: nessuna, sesso, motivo, mezzo, orario o durata"},
              {"variazioni", true, "un CSV di codice vecchio;codice nuovo dei comuni variati"}},
             {kZoning[0], kZoning[1]},
             kSave,
             kOverwrite}),
       "importa-pendolarismo FILE --salva NOME [--motivo studio|lavoro|tutti]\n"
       "            [--residenza famiglia|convivenza|tutte] [--articola nessuna|sesso|motivo|mezzo|orario|durata]\n"
       "            [--variazioni FILE] [--zonizzazione NOME --somma] [--sovrascrivi]\n"
       "  Fa un operando Relazionale della matrice del pendolarismo come la pubblica l'ISTAT, come\n"
       "  \"Importa Pendolarismo...\", e lo salva: righe i comuni di residenza, colonne quelli di studio\n"
       "  o lavoro. Senza --articola, o per sesso e motivo, dai conteggi esatti (record S); per mezzo,\n"
       "  orario e durata dalle stime (record L). I mezzi fanno dieci articolazioni. Con piu' di una\n"
       "  articolazione si salva un file per articolazione: NOME1, NOME2... Dice cosa ha letto: i\n"
       "  record, le persone lette e quelle nell'operando, quelle che vanno all'estero e quelle dei\n"
       "  comuni che il registro non ha (escluse), le righe malformate (saltate); con --json in un\n"
       "  documento. --variazioni da' le persone dei comuni soppressi o rinominati ai successori.\n"
       "  Con --zonizzazione NOME --somma l'operando si fa direttamente sulle zone.",
       RunStudy},
      {"esegui",
       1,
       1,
       {},
       "esegui FILE\n"
       "  Esegue le righe del file, un verbo per riga ('#' per i commenti); si ferma\n"
       "  alla prima riga che non riesce e la nomina.",
       RunScript},
  };
  return table;
}

// A linear search is enough for a dozen records. The match is exact, so case counts and an
// abbreviation finds nothing. The result points into the static table and must not be deleted.
const Verb* FindVerb(const std::string& name) {
  // With a std::string on the left, == compares the characters and not the pointers. Should two
  // records share a name, the first would win.
  for (const Verb& v : Verbs())
    if (name == v.name) return &v;
  return nullptr;
}

}  // namespace cli
