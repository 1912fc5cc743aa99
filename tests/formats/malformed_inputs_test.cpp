// Every reader against the ways a file goes wrong: empty, one byte,
// truncated in a field, counts out of range, text in numbers, overlong
// lines, the three line ends, Windows-1252 and UTF-8 names. Each case checks
// the message and what the run holds afterwards.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "commands/csv_commands.h"
#include "commands/startup.h"
#include "formats/boundary_import.h"
#include "formats/comuni_register.h"
#include "resources/command_ids.h"
#include "tests/support/session.h"

using testing_support::floatsBytes;
using testing_support::int16Bytes;

namespace {

constexpr unsigned kExclamation = kab::MB_OK | kab::MB_ICONEXCLAMATION;

// The messages shown, as "caption: text" lines.
std::vector<std::string> shown(const testing_support::FakeUi& ui) {
  // Only caption and text are kept, in the order the boxes came. The flags of a box are lost here,
  // so tests that compare them go through expectBox instead.
  std::vector<std::string> lines;
  for (const auto& box : ui.boxes) lines.push_back(box.caption + ": " + box.text);
  return lines;
}

using Lines = std::vector<std::string>;

// A session of three comuni, codes 1054001..1054003, "Comune 1"..
struct Three : testing_support::Session {
  Three() : testing_support::Session(3) {}
  void add(int type, std::vector<float> values) { testing_support::addOperand(kab, ui, type, 1, std::move(values)); }
};

// Pads to exactly 250 characters, past the 199 a register line may have, and adds no line end. The
// digits prolong the last field, so the line keeps its layout while its length breaks the limit. A
// start longer than 250 would make the subtraction wrap round to a huge count.
std::string longLine(const std::string& start) {
  return start + std::string(250 - start.size(), '1');
}

}  // namespace

// Byte strings holding zeros are built with an explicit length, since a plain literal would end at
// the first zero. The UTF-32 mark ff fe 00 00 begins with the UTF-16 mark ff fe, so the longer one
// has to be told apart first. Codes 1054001 and 10054001 differ only before 054001 and count as
// the same comune. Text in place of the number is no fault here: that comune is taken with its
// name.
TEST(MalformedInputs, Register) {
  struct Case {
    const char* name;
    std::string comDsc;
    Lines messages;
    // Doubles as the expected outcome: an empty list means the start is refused.
    std::vector<std::string> names;  // of the register when the run starts
  } cases[] = {
      {"empty", "", {"Errore: File COM.DSC non valido: nessun comune definito"}, {}},
      {"one byte", "1", {"Errore: File COM.DSC non valido: nessun comune definito"}, {}},
      {"name without its closing quote",
       "1054001 \"Uno\r\n",
       {"Errore: File COM.DSC non valido: la riga 1 ha un nome senza le virgolette di chiusura"},
       {}},
      {"cut short in its last name",
       "1054001 \"Uno\"\r\n1054002 \"Du",
       {"Errore: File COM.DSC non valido: la riga 2 ha un nome senza le virgolette di chiusura"},
       {}},
      {"UTF-16 with its mark",
       std::string("\xff\xfe"
                   "1\0\"\0U\0\"\0\r\0\n\0",
                   14),
       {"Errore: File COM.DSC non valido: e' scritto in UTF-16; salvarlo in UTF-8 o in Windows-1252"},
       {}},
      {"UTF-16 without a mark",
       std::string("1\0\"\0U\0\"\0\r\0\n\0", 12),
       {"Errore: File COM.DSC non valido: e' scritto in UTF-16; salvarlo in UTF-8 o in Windows-1252"},
       {}},
      {"UTF-32 with its mark",
       std::string("\xff\xfe\0\0"
                   "1\0\0\0",
                   8),
       {"Errore: File COM.DSC non valido: e' scritto in UTF-32; salvarlo in UTF-8 o in Windows-1252"},
       {}},
      {"an overlong line cut before its closing quote",
       "1054001 \"Uno\"\r\n" + longLine("1054002 \"") + "\"\r\n1054003 \"Tre\"\r\n",
       {"Errore: File COM.DSC non valido: la riga 2 supera i 199 caratteri"},
       {}},
      {"two comuni of one code",
       "1054001 \"Uno\"\r\n1054002 \"Due\"\r\n10054001 \"Ancora uno\"\r\n",
       {"Errore: File COM.DSC non valido: le righe 1 e 3 hanno lo stesso codice di comune"},
       {}},
      {"text in the number", "x \"Zero\"\r\n", {}, {"Zero"}},
      {"lf line ends", "1054001 \"Uno\"\n1054002 \"Due\"\n", {}, {"Uno", "Due"}},
      {"cr lf line ends", "1054001 \"Uno\"\r\n1054002 \"Due\"\r\n", {}, {"Uno", "Due"}},
      {"Windows-1252 and UTF-8 names",
       "1054001 \"Citt\xe0\"\r\n1054002 \"Citt\xc3\xa0 due\"\r\n",
       {},
       {"Città", "Città due"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDriveRoot drive;
    drive.write("COM.DSC", c.comDsc);
    // The second file gets 162 zero bytes for each comune expected, so two names give 324 bytes
    // and its size matches the register. Refused cases get it empty, and their one message must
    // still be about COM.DSC.
    drive.write("COMUNI.VEC", std::string(c.names.size() * 162, '\0'));
    kab::Kab kab;
    testing_support::FakeUi ui(kab);
    EXPECT_EQ(kab::InitInstance(kab, ui), !c.names.empty());
    EXPECT_EQ(shown(ui), c.messages);
    // Names are compared as UTF-8: the single byte e0 and the pair c3 a0, both in one register,
    // end as the same letter, so the encoding is not settled once for the whole file.
    EXPECT_EQ(kab.comNames, c.names);
    EXPECT_EQ(kab.numCom, static_cast<int>(c.names.size()));
  }
}

TEST(MalformedInputs, OperandFile) {
  // A file that fits would be 14 bytes here, a 2-byte type and three 4-byte floats. The rows miss
  // that size, with 13 bytes when 11 of the 12 value bytes are kept and 15 with one added, or keep
  // it under a type that does not fit: 2, -1, or 1, which takes nine values for three comuni.
  const std::string type0 = int16Bytes(0), values = floatsBytes({1, 2, 3});
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one byte", "\x01"},
      {"type word only", type0},
      {"truncated in the last value", type0 + values.substr(0, 11)},
      {"one byte too many", type0 + values + "x"},
      {"type 2", int16Bytes(2) + values},
      {"type -1", int16Bytes(-1) + values},
      {"Relazionale type with Puntuale values", int16Bytes(1) + values},
      {"text", "1.0 2.0 3.0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Three run;
    run.drive.write("X.DAT", c.bytes);
    run.ui.opLoadAnswers = {{"X"}};
    run.command(kab::CMD_OP_LOAD);
    run.expectBox("File X.DAT non valido", "Caricamento Operando", kExclamation);
    EXPECT_EQ(run.kab.numOp(), 0);
  }
}

TEST(MalformedInputs, ZoningFile) {
  // A sound file of two zones for the three comuni, and ways to spoil it.
  const auto zoning = [](const std::string& extension, short count, const std::vector<std::string>& names,
                         const std::vector<short>& index) {
    // Lays out 4 bytes of extension, a 2-byte count, 30 bytes for each name and 2000 two-byte zone
    // indices: 4 + 2 + 60 + 4000 = 4066 bytes for two zones. The count is written as given,
    // whatever the number of names, so that the two can disagree.
    std::string bytes = extension;
    bytes.resize(4, '\0');
    bytes += int16Bytes(count);
    for (std::string name : names) {
      // Works on a copy, since resize changes the name: a shorter one is filled with zeros, one
      // over 30 bytes would be cut.
      name.resize(30, '\0');
      bytes += name;
    }
    for (int k = 0; k < 2000; ++k) bytes += int16Bytes(k < static_cast<int>(index.size()) ? index[k] : -1);
    return bytes;
  };
  // Zones count from 0: the first comune is in Nord, the other two in Sud. Of the 4066 bytes, the
  // first 6 are the header, 40 falls 4 bytes into the second name, and 4066 - 3993 = 73 leaves
  // three whole indices and one byte of the fourth. That last cut still has the zone of every
  // comune and is refused all the same, so the whole table is required.
  const std::string good = zoning("ZN", 2, {"Nord", "Sud"}, {0, 1, 1});
  // With two zones the highest index a comune can have is 1, so 2 is refused. So is -2, although
  // -1 fills the entries beyond the comuni.
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"empty", "", false},
      {"one byte", "Z", false},
      {"header only", good.substr(0, 6), false},
      {"truncated in a zone name", good.substr(0, 40), false},
      {"truncated in the comune table", good.substr(0, good.size() - 3993), false},
      {"zone count -1", zoning("ZN", -1, {}, {}), false},
      {"zone count above 2000", zoning("ZN", 2001, {}, {}), false},
      {"a comune in zone 2 of 2", zoning("ZN", 2, {"Nord", "Sud"}, {0, 2, 1}), false},
      {"a comune in zone -2", zoning("ZN", 2, {"Nord", "Sud"}, {0, -2, 1}), false},
      {"a refused extension", zoning("exe", 2, {"Nord", "Sud"}, {0, 1, 1}), false},
      {"an extension with a full stop", zoning(".Z", 2, {"Nord", "Sud"}, {0, 1, 1}), false},
      {"an empty zone name", zoning("ZN", 2, {"Nord", ""}, {0, 1, 1}), false},
      {"a zone name with CR", zoning("ZN", 2, {"Nord", "S\rud"}, {0, 1, 1}), false},
      {"a zone name with LF", zoning("ZN", 2, {"Nord", "S\nud"}, {0, 1, 1}), false},
      {"a zone name with a double quote", zoning("ZN", 2, {"Nord", "S\"ud"}, {0, 1, 1}), false},
      {"the sound file", good, true},
      {"Windows-1252 and UTF-8 zone names", zoning("ZN", 2, {"Citt\xe0", "Citt\xc3\xa0 due"}, {0, 1, 1}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Three run;
    run.add(0, {1, 2, 3});
    run.drive.write("Z.KAB", c.bytes);
    run.ui.loadAnswers = {"Z"};
    run.command(kab::CMD_PER_MACROZONE);
    // Both valid files group the comuni as 0, 1, 1, so one set of expected values serves: 1 stays
    // alone and 2 + 3 gives 5.
    if (c.valid) {
      EXPECT_TRUE(run.ui.boxes.empty());
      EXPECT_EQ(run.kab.zonType, 1);
      EXPECT_EQ(run.values(), (std::vector<float>{1, 5}));
      continue;
    }
    run.expectBox("File Z.KAB non valido", "Errore", kExclamation);
    // After a refusal the run still works by comune: three zones for three comuni, and the values
    // not summed.
    EXPECT_EQ(run.kab.zonType, 0);
    EXPECT_EQ(run.kab.numZon, 3);
    EXPECT_EQ(run.values(), (std::vector<float>{1, 2, 3}));
  }
}

// The text imports: census and flow files, and coded ASCII files. A fault
// in the first line leaves the operand as it was.
TEST(MalformedInputs, TextImports) {
  struct Case {
    const char* name;
    int type;  // of operand 1
    int command;
    std::string text;
    Lines messages;
    // Because the cells start at 7, a 7 here is a cell not written. The line "Tre",54,3,6,3,3 puts
    // its total 6 in the third cell, and 54,1,54,2,4 puts 4 at row 0, column 1 of the 3 by 3
    // table, which is index 1.
    std::vector<float> after;  // operand 1 afterwards; it holds 7 everywhere before
  };
  const std::vector<float> same1(3, 7), same2(9, 7);
  // An empty census file and a quoted first line given to flows are told as a wrong type of data,
  // the other faulty lines as a wrong format. An empty flow file passes without a message.
  const Lines censusFormat = {"Importa Operando: Formato file non valido"};
  const Lines censusType = {"Importa Operando...: Tipo di dati non valido"};
  // In ASCII a first line without the right layout is told as a wrong type, while an overlong
  // line, or a fault after a good line, is told as a wrong format.
  const Lines asciiFormat = {"Importa ASCII: Formato file non valido"};
  const Lines asciiType = {"Importa ASCII: Tipo di dati non valido"};
  // A fault does not undo what was read before it: with CR-only ends the 5 of the first line
  // stays. 2147483648 is one more than the largest 32-bit int; its line is passed over without a
  // message and the next one is still read.
  const Case cases[] = {
      {"census: empty", 0, kab::CMD_IMPORT, "", censusType, same1},
      {"census: one byte", 0, kab::CMD_IMPORT, "\"", censusFormat, same1},
      {"census: truncated after the province", 0, kab::CMD_IMPORT, "\"Uno\",54\r\n", censusFormat, same1},
      {"census: truncated after the total", 0, kab::CMD_IMPORT, "\"Uno\",54,1,5,2\r\n", censusFormat, same1},
      {"census: text in the total", 0, kab::CMD_IMPORT, "\"Uno\",54,1,cinque,2,3\r\n", censusFormat, same1},
      {"census: no comma", 0, kab::CMD_IMPORT, "\"Uno\" 54 1 5 2 3\r\n", censusFormat, same1},
      {"census: overlong line", 0, kab::CMD_IMPORT, longLine("\"Uno\",54,1,5,2,3"), censusFormat, same1},
      {"census: lf line ends", 0, kab::CMD_IMPORT, "\"Uno\",54,1,5,2,3\n\"Tre\",54,3,6,3,3\n", {}, {5, 7, 6}},
      {"census: cr lf and a last line without end",
       0,
       kab::CMD_IMPORT,
       "\"Uno\",54,1,5,2,3\r\n\"Tre\",54,3,6,3,3",
       {},
       {5, 7, 6}},
      {"census: Windows-1252 and UTF-8 names",
       0,
       kab::CMD_IMPORT,
       "\"Citt\xe0\",54,1,5,2,3\r\n\"Citt\xc3\xa0\",54,2,6,3,3\r\n",
       {},
       {5, 6, 7}},
      {"flows: empty", 1, kab::CMD_IMPORT, "", {}, same2},
      {"flows: one byte", 1, kab::CMD_IMPORT, "5", censusFormat, same2},
      {"flows: truncated before the value", 1, kab::CMD_IMPORT, "54,1,54,2\r\n", censusFormat, same2},
      {"flows: text in a code", 1, kab::CMD_IMPORT, "54,uno,54,2,5\r\n", censusFormat, same2},
      {"flows: overlong line", 1, kab::CMD_IMPORT, longLine("54,1,54,2,5"), censusFormat, same2},
      {"flows: a code beyond an int is no comune",
       1,
       kab::CMD_IMPORT,
       "2147483648,1,54,2,5\r\n54,1,54,2,4\r\n",
       {},
       {7, 4, 7, 7, 7, 7, 7, 7, 7}},
      {"flows: first line quoted", 1, kab::CMD_IMPORT, "\"54\",1,54,2,5\r\n", censusType, same2},
      {"ASCII: empty", 0, kab::CMD_IMPORT_ASCII, "", asciiType, same1},
      {"ASCII: one byte", 0, kab::CMD_IMPORT_ASCII, "1", asciiType, same1},
      {"ASCII: truncated in the code", 0, kab::CMD_IMPORT_ASCII, "10540 5\r\n", asciiType, same1},
      {"ASCII: text in the value", 0, kab::CMD_IMPORT_ASCII, "1054001 cinque\r\n", asciiType, same1},
      {"ASCII: overlong line", 0, kab::CMD_IMPORT_ASCII, longLine("1054001 5"), asciiFormat, same1},
      {"ASCII pairs: truncated before the value", 1, kab::CMD_IMPORT_ASCII, "1054001 1054002\r\n", asciiType, same2},
      {"ASCII: cr lf line ends", 0, kab::CMD_IMPORT_ASCII, "1054001 5\r\n1054003 6\r\n", {}, {5, 7, 6}},
      // After a CR one byte goes whatever it is: the next line loses its
      // first digit and no longer has the layout of a line, which is told.
      {"ASCII: cr-only line ends", 0, kab::CMD_IMPORT_ASCII, "1054001 5\r1054003 6\r", asciiFormat, {5, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Three run;
    run.add(c.type, c.type == 0 ? same1 : same2);
    // The same text goes under both names, since the command of the case decides which file is
    // read.
    run.drive.write("IN.TXT", c.text);
    run.drive.write("IN.ASC", c.text);
    run.ui.loadAnswers = {"IN"};
    run.command(c.command);
    EXPECT_EQ(shown(run.ui), c.messages);
    EXPECT_EQ(run.values(), c.after);
  }
}

// A register whose codes do not fit the ASCII fields: written, a wider
// field would be read back as another comune, which the import would
// silently overwrite.
TEST(MalformedInputs, CodesThatDoNotFitTheAsciiFormat) {
  const std::string text =
      "Il formato ASCII non rappresenta il codice del comune Verbania:\n"
      "Regione=1 Provincia=103 Comune=1\n(due cifre per regione e provincia, tre per il comune)\n"
      "Per questi codici usare Operando > Esporta CSV... e Importa CSV...";
  for (const int command : {kab::CMD_EXPORT_ASCII, kab::CMD_IMPORT_ASCII}) {
    SCOPED_TRACE(command);
    // Only the second code fails to fit: 01001001 has province 1, which two digits can hold, while
    // 01103001 has province 103.
    testing_support::Session run("01001001 \"Agliè\"\r\n01103001 \"Verbania\"\r\n", 2);
    testing_support::addOperand(run.kab, run.ui, 0, 1, {1, 2});
    // Read as 01, 01 and 001, this line names the first comune, whose code does fit. The import is
    // refused even so: one code in the register that does not fit is enough, and the first value
    // must not become 5.
    run.drive.write("IN.ASC", "0101001 5\r\n");
    run.ui.loadAnswers = {"IN"};
    run.ui.nameAnswers = {"out"};
    run.command(command);
    run.expectBox(text, command == kab::CMD_EXPORT_ASCII ? "Esportazione ASCII" : "Importa ASCII", kExclamation);
    EXPECT_EQ(run.values(), (std::vector<float>{1, 2}));
    EXPECT_FALSE(run.drive.exists("OUT.ASC"));
  }
}

// CSV tables of the three comuni: a refusal adds no operand and says why; a
// table read adds one operand whose values are the file's.
TEST(MalformedInputs, CsvTable) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string valueColumn;  // named as on the command line, or "" for the proposal
    Lines messages;
    // When not empty, the import must succeed. Comuni without a row in the file get 0, as in 5, 0,
    // 6 where 54002 is missing.
    std::vector<float> values;  // of the operand added, none when refused
    std::string articulation;   // its first articulation's name
  };
  const Lines noData = {"Importa CSV: Il file non contiene righe di dati"};
  const Case cases[] = {
      {"empty", "", "", noData, {}, ""},
      {"blank lines only", "\r\n \r\n", "", noData, {}, ""},
      {"one byte", "5", "", {"Importa CSV: Scegliere da 1 a 10 colonne di valori"}, {}, ""},
      {"header only", "PRO_COM;POP\r\n", "POP", noData, {}, ""},
      {"truncated before the value",
       "PRO_COM;POP\r\n54001;5\r\n54002\r\n",
       "",
       {"Importa CSV: Riga 3: mancano dei campi (1 invece di almeno 2)"},
       {},
       ""},
      {"text in a number",
       "PRO_COM;POP\r\n54001;5\r\n54002;cinque\r\n",
       "POP",
       {"Importa CSV: Riga 3: \"cinque\" nella colonna POP non e' un numero"},
       {},
       ""},
      {"a value beyond a float",
       "PRO_COM;POP\r\n54001;1e999\r\n",
       "POP",
       {"Importa CSV: Riga 2: \"1e999\" nella colonna POP non e' un numero"},
       {},
       ""},
      {"a code beyond an int",
       "PRO_COM;POP\r\n99999999999054001;5\r\n",
       "",
       {"Importa CSV: Nessun codice del file e' nel registro dei comuni (1 riga; codici: 99999999999054001)"},
       {},
       ""},
      {"an overlong line",
       "PRO_COM;POP;NOTE\r\n54001;5;" + std::string(100000, 'x') + "\r\n",
       "",
       {},
       {5, 0, 0},
       "POP"},
      {"lf line ends", "PRO_COM;POP\n54001;5\n54003;6\n", "", {}, {5, 0, 6}, "POP"},
      {"cr lf line ends", "PRO_COM;POP\r\n54001;5\r\n54003;6\r\n", "", {}, {5, 0, 6}, "POP"},
      {"cr-only line ends", "PRO_COM;POP\r54001;5\r54003;6\r", "", {}, {5, 0, 6}, "POP"},
      {"Windows-1252 names", "PRO_COM;Citt\xe0\r\n54001;5\r\n", "", {}, {5, 0, 0}, "Citt\xc3\xa0"},
      {"UTF-8 names cut to 14 characters",
       "\xEF\xBB\xBFPRO_COM;Citt\xc3\xa0 di tutti i comuni\r\n54001;5\r\n",
       "",
       {},
       {5, 0, 0},
       "Citt\xc3\xa0 di tutti"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Three run;
    kab::CsvImportRequest request;
    request.path = run.drive.root() + "/t.csv";
    if (!c.valueColumn.empty()) request.valueColumns = {c.valueColumn};
    {
      // Binary mode brings the listed line ends to the disk byte for byte, and closing before the
      // import leaves nothing in the buffer.
      std::FILE* f = std::fopen(request.path.c_str(), "wb");
      std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
      std::fclose(f);
    }
    EXPECT_EQ(kab::ImportCsvFile(run.kab, run.ui, request), !c.values.empty());
    EXPECT_EQ(shown(run.ui), c.messages);
    // A wrong count ends the test here, because the lines below read operands[0].
    ASSERT_EQ(run.kab.numOp(), c.values.empty() ? 0 : 1);
    if (c.values.empty()) continue;
    EXPECT_EQ(run.values(), c.values);
    EXPECT_EQ(run.kab.operands[0].columnNames->at(0), c.articulation);
  }
}

// Boundary files as GeoJSON: a refusal says why and writes no register; a
// register written is one the program starts on.
TEST(MalformedInputs, BoundaryFile) {
  const auto collection = [](const std::string& name) {
    // The name goes into the JSON unescaped, so a caller must pass JSON escapes: the doubled
    // backslashes of a C++ literal leave \r\n as text, which the parser turns into CR and LF.
    return R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":)"
           R"({"COD_REG":10,"PRO_COM_T":"054001","COMUNE":")" +
           name + R"("},"geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,1],[0,0]]]}}]})";
  };
  const std::string good = collection("Assisi");
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;  // "" when the register is written
    // CR and LF in a name become two spaces, which keeps the entry on one line, and c3 a0 becomes
    // the single byte e0. The longest name allowed gives a line of 9 + 188 + 1 = 198 characters,
    // within the 199 the register reader accepts.
    std::string comDsc;
  } cases[] = {
      {"empty", "", "Impossibile aprire il file: ", ""},
      {"one byte", "{", "Impossibile aprire il file: ", ""},
      {"truncated", good.substr(0, good.size() / 2), "Impossibile aprire il file: ", ""},
      {"text in the code", std::string(good).replace(good.find("054001"), 6, "O54OO1"),
       "Elemento 1 (Assisi): codice del comune mancante o non valido", ""},
      {"a name with CR LF", collection("Uno\\r\\nDue"), "", "1054001 \"Uno  Due\"\r\n"},
      {"a name of 189 characters", collection(std::string(189, 'A')),
       "Elemento 1: nome del comune piu' lungo di 188 caratteri", ""},
      {"a name of 188 characters", collection(std::string(188, 'A')), "",
       "1054001 \"" + std::string(188, 'A') + "\"\r\n"},
      {"a UTF-8 name", collection("Citt\xc3\xa0"), "", "1054001 \"Citt\xe0\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDriveRoot drive;
    kab::BoundaryOptions options;
    options.source = drive.root() + "/b.geojson";
    {
      std::FILE* f = std::fopen(options.source.c_str(), "wb");
      std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
      std::fclose(f);
    }
    const kab::BoundaryResult result = kab::importBoundaries(options);
    // The full message ends with the path, known only once the root exists, so the table holds the
    // opening alone and the path is added here.
    const std::string opening = "Impossibile aprire il file: ";
    EXPECT_EQ(result.message, c.message == opening ? opening + options.source : c.message);
    EXPECT_EQ(drive.read("COM.DSC"), c.comDsc);
    if (!result.ok) continue;
    // A fresh run starts on what the import has just written to the same root, so the writer is
    // checked against the start-up reader as well as against the expected text.
    kab::Kab kab;
    testing_support::FakeUi ui(kab);
    EXPECT_TRUE(kab::InitInstance(kab, ui));
    EXPECT_TRUE(ui.boxes.empty());
  }
}
