/*
 * Writes small vector layers into a temporary drive, runs the boundary import on them and checks
 * the files it leaves, or the exact message when it refuses. BoundaryRun ties one drive to its
 * runs: a test writes a layer under the drive's root, calls run with its name and reads the
 * results from the drive's output folder. Two tests then start the program on the imported
 * register, which checks writer and reader against each other. Outline reduction and the unit
 * lookup are tested on values in memory. A layer, and any older output file, must be on disk
 * before the import.
 */
#include "formats/boundary_import.h"

#include <gtest/gtest.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/startup.h"
#include "formats/boundary_package.h"
#include "formats/comuni_register.h"
#include "formats/outline_simplification.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/session.h"
#include "tests/support/vector_layer.h"

using testing_support::int16Bytes;
using testing_support::TempDriveRoot;

namespace {

namespace fs = std::filesystem;

using Field = testing_support::LayerField;
using Feature = testing_support::LayerFeature;
using testing_support::writeLayer;

std::string square(double x0, double y0, double side) {
  return testing_support::squareWkt(x0, y0, side);
}

// Columns in the order in which features list their values. The code is text, so the leading zero
// of 054001 reaches the importer.
const std::vector<Field> kIstatFields{{"COD_REG", OFTInteger}, {"PRO_COM_T", OFTString}, {"COMUNE", OFTString}};

// One vertex as COMUNI.VEC holds it: x then y, two bytes each. 32767, the end of the grid, is the
// largest value that fits.
std::string point(int x, int y) {
  return int16Bytes(static_cast<short>(x)) + int16Bytes(static_cast<short>(y));
}

// The 40 point slots of one comune: these points, then zero filler.
std::string slots(const std::vector<std::pair<int, int>>& points) {
  std::string out;
  for (auto [x, y] : points) out += point(x, y);
  // Four points give 16 bytes and (40 - 4) * 4 = 144 zeros, 160 in all. More than 40 points would
  // wrap the unsigned subtraction to a huge length.
  return out + std::string((40 - points.size()) * 4, '\0');
}

struct BoundaryRun {
  TempDriveRoot drive;
  std::string source(const std::string& name) const { return drive.root() + "/" + name; }
  kab::BoundaryResult run(const std::string& file, kab::BoundaryOptions o = {}) const {
    o.source = source(file);
    return kab::importBoundaries(o);
  }
};

// ---- Register and outlines ----

TEST(BoundaryImport, ProjectedGeoPackageGivesRegisterInCodeOrderAndFittedOutlines) {
  BoundaryRun r;
  // With the output folder gone, the import has to create it before it can write.
  fs::remove_all(r.drive.kab());
  // Metres of UTM 32N; the outlines span 32767 m across, so the grid is 1:1.
  // Comune 12058091 has two parts: the larger one is its outline.
  writeLayer(r.source("c.gpkg"), "GPKG", 32632, kIstatFields,
             {{{"12", "058091", "Roma"}, "POLYGON ((10000 0,32767 0,32767 10000,10000 10000,10000 0))"},
              {{"10", "054002", "Città della Pieve"}, square(0, 0, 10000)},
              {{"10", "054001", "Assisi"},
               "MULTIPOLYGON (((25000 12000,26000 12000,26000 13000,25000 13000,25000 12000)),"
               "((0 10000,20000 10000,20000 20000,0 20000,0 10000)))"}});
  const kab::BoundaryResult result = r.run("c.gpkg");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.comuni, 3);
  // The layer lists Roma first and Assisi last, so the order here comes from the codes. A code is
  // region, two-digit province and three-digit comune run together: 10, 54 and 001 give 1054001.
  // The UTF-8 à comes out as the single byte E0.
  EXPECT_EQ(r.drive.read("COM.DSC"), "1054001 \"Assisi\"\r\n1054002 \"Citt\xe0 della Pieve\"\r\n1258091 \"Roma\"\r\n");
  // y grows downward from the top of the outlines (y = 20000 m).
  const std::string expected = slots({{0, 10000}, {20000, 10000}, {20000, 0}, {0, 0}}) +
                               slots({{0, 20000}, {10000, 20000}, {10000, 10000}, {0, 10000}}) +
                               slots({{10000, 20000}, {32767, 20000}, {32767, 10000}, {10000, 10000}}) + int16Bytes(4) +
                               int16Bytes(4) + int16Bytes(4);
  // Three blocks of 160 bytes are followed by three point counts of two bytes, 486 in all.
  // Assisi's block holds the part of 20000 by 10000 m although the small square comes first in its
  // geometry. A corner at y = 0 is written as 20000 - 0 = 20000.
  EXPECT_EQ(r.drive.read("COMUNI.VEC"), expected);
  EXPECT_TRUE(fs::is_directory(r.drive.root() + "/MULTI"));
  EXPECT_FALSE(r.drive.exists("DISTANZE.DAT"));
}

TEST(BoundaryImport, GeographicGeoJsonIsProjectedToUtm32NorthWithDistancesInKm) {
  BoundaryRun r;
  // Two squares of 0.1 degree side side by side at 43 degrees north; their
  // centres are 0.1 degree of longitude apart, about 8.14 km there.
  writeLayer(r.source("c.geojson"), "GeoJSON", 4326, {{"PRO_COM", OFTInteger}, {"comune", OFTString}},
             {{{"54002", "Est"}, square(12.1, 43.0, 0.1)}, {{"54001", "Ovest"}, square(12.0, 43.0, 0.1)}});
  kab::BoundaryOptions o;
  o.distances = true;
  const kab::BoundaryResult result = r.run("c.geojson", o);
  ASSERT_TRUE(result.ok) << result.message;
  // Without a region column the codes carry no region, and the lower-case field comune is still
  // found as the name.
  EXPECT_EQ(r.drive.read("COM.DSC"), "54001 \"Ovest\"\r\n54002 \"Est\"\r\n");
  const std::string vec = r.drive.read("COMUNI.VEC");
  ASSERT_EQ(vec.size(), 2u * 162);
  // Reads one number, with axis 0 for x and 1 for y. Comune 1, point 2, axis 1 is at 160 + 8 + 2 =
  // 170. memcpy is used because the bytes of a string need not be aligned for a short.
  auto coordinate = [&](int comune, int j, int axis) {
    short v;
    std::memcpy(&v, vec.data() + comune * 160 + j * 4 + axis * 2, 2);
    return int(v);
  };
  // In metres the pair is 2 x 0.1 degrees of longitude wide (about 16.3 km)
  // and 0.1 degree of latitude high (11.1 km), turned by the grid's 2 degrees
  // of convergence there: the width takes the range, and the height is 0.70
  // of it (degrees taken as they are would give 0.5).
  int minX = 32767, maxX = 0, minY = 32767, maxY = 0;
  // Four slots per comune are looked at, the corners of its square. The zero filler in the other
  // 36 would pull both minima to 0 and hide an outline that starts elsewhere.
  for (int c = 0; c < 2; ++c)
    for (int j = 0; j < 4; ++j) {
      minX = std::min(minX, coordinate(c, j, 0)), maxX = std::max(maxX, coordinate(c, j, 0));
      minY = std::min(minY, coordinate(c, j, 1)), maxY = std::max(maxY, coordinate(c, j, 1));
    }
  EXPECT_EQ(maxX - minX, 32767);
  EXPECT_NEAR(double(maxY - minY) / (maxX - minX), 0.70, 0.01);
  // West of the pair is at the left.
  EXPECT_LT(coordinate(0, 0, 0), coordinate(1, 0, 0));

  const std::string d = r.drive.read("DISTANZE.DAT");
  // Two bytes lead, then come 2 x 2 floats by rows, 18 bytes in all. Entries 0 and 3 are the
  // diagonal; 1 and 2 are the two directions of one pair and must be exactly equal.
  ASSERT_EQ(d.size(), 2u + 4 * 4);
  EXPECT_EQ(d.substr(0, 2), int16Bytes(1));
  float km[4];
  std::memcpy(km, d.data() + 2, 16);
  EXPECT_EQ(km[0], 0.0f);
  EXPECT_EQ(km[3], 0.0f);
  EXPECT_EQ(km[1], km[2]);
  EXPECT_NEAR(km[1], 8.14, 0.05);
}

TEST(BoundaryImport, ProvincesOfThreeDigitsGiveEightDigitCodes) {
  BoundaryRun r;
  writeLayer(r.source("c.gpkg"), "GPKG", 32632, kIstatFields,
             {{{"18", "101001", "Belvedere di Spinello"}, square(0, 0, 100)},
              {{"1", "001001", "Agli\xc3\xa8"}, square(100, 0, 100)}});
  ASSERT_TRUE(r.run("c.gpkg").ok);
  // A single province of three digits widens every code in the register: Agliè, in province 001,
  // becomes 01 001 001.
  EXPECT_EQ(r.drive.read("COM.DSC"), "01001001 \"Agli\xe8\"\r\n18101001 \"Belvedere di Spinello\"\r\n");
  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  // The program must also read the wider codes back. Indexes count from 0 in register order, so
  // the second line is 1.
  EXPECT_EQ(kab::GetIndex(kab, 18, 101, 1), 1);
}

TEST(BoundaryImport, FieldsNamedByTheUserAndRegionsChosen) {
  BoundaryRun r;
  writeLayer(r.source("c.gpkg"), "GPKG", 32632, {{"REG", OFTInteger}, {"CODICE", OFTInteger}, {"NOME", OFTString}},
             {{{"10", "54001", "Assisi"}, square(0, 0, 100)},
              {{"12", "58091", "Roma"}, square(100, 0, 100)},
              {{"9", "48017", "Firenze"}, square(200, 0, 100)}});
  kab::BoundaryOptions o;
  // The names are given in lower case while the layer has capitals, so the match must ignore case.
  o.codeField = "codice";
  o.regionField = "reg";
  o.nameField = "nome";
  // The choice filters but does not order: region 9 is written first because 948017 is less than
  // 1258091. Assisi, in region 10, is left out.
  o.regions = {12, 9};
  const kab::BoundaryResult result = r.run("c.gpkg", o);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(r.drive.read("COM.DSC"), "948017 \"Firenze\"\r\n1258091 \"Roma\"\r\n");
}

// ---- Refusals ----

TEST(BoundaryImport, RefusalsNameTheFeature) {
  const std::vector<Field> noName{{"COD_REG", OFTInteger}, {"PRO_COM_T", OFTString}};
  const std::vector<Field> noCode{{"COD_REG", OFTInteger}, {"COMUNE", OFTString}};
  const std::string a = square(0, 0, 10), b = square(10, 0, 10);
  struct Case {
    const char* name;
    std::vector<Field> fields;
    std::vector<Feature> features;
    kab::BoundaryOptions options;
    std::string message;
  };
  kab::BoundaryOptions region10;
  region10.regions = {10};
  kab::BoundaryOptions otherCode;
  otherCode.codeField = "CODICE";
  // The codes 054001 and 54001 count as one number, shown with six digits in the message. In the
  // two cases called "nothing left but", the lone feature is of a kind that is passed over when
  // others remain; with no comune left, its reason becomes the refusal. Messages about a missing
  // field name what was looked for and then list the fields of the layer.
  const std::vector<Case> cases{
      {"repeated code",
       kIstatFields,
       {{{"10", "054001", "A"}, a}, {{"10", "54001", "B"}, b}},
       {},
       "Elemento 2 (B): codice del comune 054001 gia' usato dall'elemento 1 (A)"},
      {"no code field",
       noCode,
       {{{"10", "A"}, a}},
       {},
       "Campo del codice del comune non trovato nel file: cercati PRO_COM_T, PRO_COM (campi: COD_REG, COMUNE)"},
      {"named field missing",
       kIstatFields,
       {{{"10", "054001", "A"}, a}},
       otherCode,
       "Campo CODICE non trovato nel file (campi: COD_REG, PRO_COM_T, COMUNE)"},
      {"no name field",
       noName,
       {{{"10", "054001"}, a}},
       {},
       "Campo del nome del comune non trovato nel file: cercati COMUNE, NOME_COM (campi: COD_REG, PRO_COM_T)"},
      {"no region field for a choice",
       {{"PRO_COM_T", OFTString}, {"COMUNE", OFTString}},
       {{{"054001", "A"}, a}},
       region10,
       "Campo della regione non trovato nel file: cercati COD_REG (campi: PRO_COM_T, COMUNE)"},
      {"nothing left but an empty polygon",
       kIstatFields,
       {{{"10", "054001", "A"}, "POLYGON EMPTY"}},
       {},
       "Elemento 1 (054001 A): geometria vuota"},
      {"not a polygon",
       kIstatFields,
       {{{"10", "054001", "A"}, "LINESTRING (0 0,1 1)"}},
       {},
       "Elemento 1 (054001 A): la geometria non e' un poligono"},
      {"nothing left but a code that is no number",
       kIstatFields,
       {{{"10", "05A001", "A"}, a}},
       {},
       "Elemento 1 (A): codice del comune mancante o non valido"},
      {"region of three digits",
       kIstatFields,
       {{{"100", "054001", "A"}, a}},
       {},
       "Elemento 1: codice della regione mancante o non valido"},
      {"region missing",
       kIstatFields,
       {{{"", "054001", "A"}, a}},
       {},
       "Elemento 1: codice della regione mancante o non valido"},
      {"name missing", kIstatFields, {{{"10", "054001", ""}, a}}, {}, "Elemento 1: nome del comune mancante"},
      {"no comune", kIstatFields, {}, {}, "Nessun comune nel file"},
      {"no comune in the regions",
       kIstatFields,
       {{{"12", "058091", "Roma"}, a}},
       region10,
       "Nessun comune nelle regioni scelte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drive for each case, so that the check for COM.DSC speaks of this run alone.
    BoundaryRun r;
    writeLayer(r.source("c.gpkg"), "GPKG", 32632, c.fields, c.features);
    const kab::BoundaryResult result = r.run("c.gpkg", c.options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
    EXPECT_FALSE(r.drive.exists("COM.DSC"));
  }
}

// A feature that cannot be a comune of the register is passed over and
// told, code and name; the others are imported.
TEST(BoundaryImport, FeaturesWithoutCodeOrGeometryArePassedOverAndTold) {
  BoundaryRun r;
  // Each of the four bad features fails in its own way: no geometry, no code, comune number 000,
  // and a code whose province part, 1111, has four digits. They stand between two good ones, so
  // the import has to carry on past them.
  writeLayer(r.source("c.gpkg"), "GPKG", 32632, kIstatFields,
             {{{"10", "054001", "Uno"}, square(0, 0, 10)},
              {{"10", "054002", "Vuoto"}, ""},
              {{"10", "", "Senza codice"}, square(10, 0, 10)},
              {{"10", "054000", "Zero"}, square(20, 0, 10)},
              {{"20", "1111001", "Lungo"}, square(30, 0, 10)},
              {{"10", "054003", "Tre"}, square(40, 0, 10)}});
  const kab::BoundaryResult result = r.run("c.gpkg");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.comuni, 2);
  EXPECT_EQ(r.drive.read("COM.DSC"), "1054001 \"Uno\"\r\n1054003 \"Tre\"\r\n");
  // The count comes first, then an indented line for each feature passed over, in file order and
  // numbered from 1 over the whole layer. With an empty code the label has the name alone.
  EXPECT_EQ(result.notes, (std::vector<std::string>{
                              "Elementi saltati: 4",
                              "  Elemento 2 (054002 Vuoto): geometria vuota",
                              "  Elemento 3 (Senza codice): codice del comune mancante o non valido",
                              "  Elemento 4 (Zero): codice del comune 054000 non valido",
                              "  Elemento 5 (Lungo): codice del comune 1111001 non valido",
                          }));
}

TEST(BoundaryImport, RefusesMissingFileTooManyComuniAndExistingRegister) {
  BoundaryRun r;
  const kab::BoundaryResult missing = r.run("nessuno.gpkg");
  EXPECT_EQ(missing.message, "Impossibile aprire il file: " + r.source("nessuno.gpkg") + " (il file non esiste)");

  std::vector<Feature> many;
  // Makes 10001 distinct codes, one more than allowed. The last three digits run from 1 to 999,
  // then the province goes up: k = 998 gives 1999, k = 999 gives 2001 and k = 10000 gives 11011.
  // None ends in 000, which would be passed over and lower the count.
  for (int k = 0; k < 10001; ++k)
    many.push_back({{"1", std::to_string(1000 * (1 + k / 999) + 1 + k % 999), "C"}, square(k, 0, 1)});
  writeLayer(r.source("many.geojson"), "GeoJSON", 32632, kIstatFields, many);
  EXPECT_EQ(r.run("many.geojson").message, "Troppi comuni: 10001 (al massimo 10000); scegliere solo alcune regioni");

  writeLayer(r.source("c.gpkg"), "GPKG", 32632, kIstatFields, {{{"10", "054001", "A"}, square(0, 0, 1)}});
  // The older file must stop the import before its first write: its bytes stay as they were, and
  // COM.DSC, which was not in the way, is not created either.
  r.drive.write("COMUNI.VEC", "old");
  EXPECT_EQ(r.run("c.gpkg").message, "Il file " + r.drive.kab() + "/COMUNI.VEC esiste gia' (--sovrascrivi lo ricopre)");
  EXPECT_EQ(r.drive.read("COMUNI.VEC"), "old");
  EXPECT_FALSE(r.drive.exists("COM.DSC"));
  kab::BoundaryOptions o;
  o.overwrite = true;
  EXPECT_TRUE(r.run("c.gpkg", o).ok);
  EXPECT_EQ(r.drive.read("COMUNI.VEC").size(), 162u);
}

// ---- Outline reduction ----

double ringArea(const std::vector<kab::GridPoint>& ring) {
  // The shoelace formula: each edge adds a cross product, and the index wraps so that the last
  // point joins the first. For (0,0), (5,0), (5,5), (0,5) the sum is 0 + 25 + 25 + 0 = 50 and the
  // area 25. The absolute value makes the direction of the ring irrelevant.
  double a = 0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const auto& p = ring[k];
    const auto& q = ring[(k + 1) % ring.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return std::abs(a) / 2;
}

// A comb: a bar with 30 narrow teeth.
std::vector<kab::GridPoint> comb() {
  // The ring has 1 + 30 x 4 + 3 = 124 points. Teeth are 80 wide and 3000 high with gaps of 20
  // between them, so a careless shortcut soon meets a neighbouring edge. The last three points
  // close the bar beneath.
  std::vector<kab::GridPoint> ring{{0, 0}};
  for (int t = 0; t < 30; ++t) {
    const std::int64_t x = 100 * t;
    for (kab::GridPoint p : {kab::GridPoint{x + 10, 0}, {x + 10, 3000}, {x + 90, 3000}, {x + 90, 0}}) ring.push_back(p);
  }
  for (kab::GridPoint p : {kab::GridPoint{3000, 0}, {3000, -500}, {0, -500}}) ring.push_back(p);
  return ring;
}

TEST(OutlineSimplification, KeepsAtMostTheBudgetWithoutCrossing) {
  std::vector<kab::GridPoint> circle;
  for (int k = 0; k < 500; ++k)
    circle.push_back({std::llround(10000 + 9000 * std::cos(k * 2 * M_PI / 500)),
                      std::llround(10000 + 9000 * std::sin(k * 2 * M_PI / 500))});
  // A low roof over a spike from below: the roof's ridge has the smallest
  // triangle, but taking it would run the roof through the spike's tip.
  const std::vector<kab::GridPoint> roof{{0, 0},        {1000, 10}, {2000, 0},    {2000, -1000},
                                         {1010, -1000}, {1000, 5},  {990, -1000}, {0, -1000}};
  struct Case {
    const char* name;
    std::vector<kab::GridPoint> ring;
    std::size_t budget;
  };
  // The roof has 8 points and a budget of 7, so one has to go. The ridge's triangle is 2000 x 10 /
  // 2 = 10000 and that of the spike's tip 20 x 1005 / 2 = 10050. Without the ridge the roof would
  // lie at y = 0, below the tip at y = 5.
  for (const Case& c : {Case{"circle", circle, 40}, Case{"comb", comb(), 40}, Case{"roof over a spike", roof, 7}}) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(kab::selfIntersects(c.ring));
    const std::vector<kab::GridPoint> out = kab::simplifyRing(c.ring, c.budget);
    // Each ring starts with more points than its budget, so the budget must be used in full and
    // not merely respected.
    EXPECT_EQ(out.size(), c.budget);
    EXPECT_FALSE(kab::selfIntersects(out));
  }
  EXPECT_EQ(kab::simplifyRing(roof, 7)[1], (kab::GridPoint{1000, 10}));  // the ridge stays
  // Forty points of a circle keep its area within 2%.
  EXPECT_NEAR(ringArea(kab::simplifyRing(circle, 40)) / ringArea(circle), 1.0, 0.02);
}

TEST(OutlineSimplification, RepeatedPointsGoAndShortRingsStay) {
  const std::vector<kab::GridPoint> ring{{0, 0}, {0, 0}, {5, 0}, {5, 5}, {5, 5}, {0, 5}, {0, 0}};
  // Three of the seven points go: the second of each equal pair, and the last, which repeats the
  // first. Four are under the budget, so no corner is taken.
  EXPECT_EQ(kab::simplifyRing(ring, 40), (std::vector<kab::GridPoint>{{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
  // Neighbouring edges share an end point, the last and the first edge included, and that must not
  // count as a crossing.
  EXPECT_FALSE(kab::selfIntersects({{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
  EXPECT_TRUE(kab::selfIntersects({{0, 0}, {5, 5}, {5, 0}, {0, 5}}));   // a bow tie
  EXPECT_TRUE(kab::selfIntersects({{0, 0}, {10, 0}, {5, 0}, {5, 5}}));  // an edge folding back
}

// ---- A new region the program starts on ----

TEST(BoundaryImport, ADozenSquareComuniBecomeARegionTheProgramStartsOnAndPlots) {
  TempDriveRoot drive;
  std::vector<Feature> features;
  // Four columns and three rows of squares 1 km wide: k = 11 is in column 3, row 2. The codes rise
  // with k, so k is also the index in the register.
  for (int k = 0; k < 12; ++k)
    features.push_back({{"10", std::to_string(54001 + k), "Comune " + std::to_string(k + 1)},
                        square(1000.0 * (k % 4), 1000.0 * (k / 4), 1000)});
  writeLayer(drive.root() + "/umbria.gpkg", "GPKG", 32632, kIstatFields, features);
  kab::BoundaryOptions o;
  o.source = drive.root() + "/umbria.gpkg";
  o.distances = true;
  ASSERT_TRUE(kab::importBoundaries(o).ok);

  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(kab.numCom, 12);
  EXPECT_EQ(kab.comNames[11], "Comune 12");
  EXPECT_EQ(kab::GetIndex(kab, 10, 54, 5), 4);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(kab.comNumPoint[k], 4);
  // The answer is queued before the command, which asks for the operand's name while it runs.
  // DISTANZE exists because the import was told to write the distances.
  ui.opLoadAnswers.push_back({"DISTANZE"});
  kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
  ASSERT_EQ(kab.numOp(), 1);
  EXPECT_FLOAT_EQ((*kab.operands[0].dataMatrix)[1], 1.0f);  // neighbouring squares, 1 km apart
  kab::MainCommand(kab, ui, kab::CMD_PLOT);
  ASSERT_EQ(ui.plots.size(), 1u);
}

}  // namespace

// ---- The whole geometry ----

// A comune of two parts whose larger part has a hole, and the enclave in it:
// CONFINI.GPKG keeps both parts and the hole, the enclave is not 0 km from
// the comune around it, and the summary tells what COMUNI.VEC leaves out.
TEST(BoundaryImport, PartsHolesAndTheEnclaveKeptBesideTheRegister) {
  BoundaryRun r;
  // The outer square has 9 km2, its hole 1 and the second part 0.25. The enclave fills the hole
  // exactly; it is written second, but its lower code puts it first in the register.
  const std::string host =
      "MULTIPOLYGON (((0 0,3000 0,3000 3000,0 3000,0 0),(1000 1000,1000 2000,2000 2000,2000 1000,1000 1000)),"
      "((5000 0,5500 0,5500 500,5000 500,5000 0)))";
  writeLayer(r.source("c.gpkg"), "GPKG", 32632, kIstatFields,
             {{{"10", "054002", "Intorno"}, host}, {{"10", "054001", "Dentro"}, square(1000, 1000, 1000)}});
  kab::BoundaryOptions o;
  o.distances = true;
  o.sourceCredit = "© Prova, CC BY 4.0";
  const kab::BoundaryResult result = r.run("c.gpkg", o);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.notes, (std::vector<std::string>{
                              "Comuni di piu' parti: 1 (054002 Intorno)", "Comuni con buchi: 1 (054002 Intorno)",
                              "COMUNI.VEC tiene solo la parte piu' grande di ogni comune, senza buchi; "
                              "CONFINI.GPKG tiene tutte le parti e i buchi."}));

  std::string failure;
  const std::optional<kab::BoundaryPackage> package =
      kab::readBoundaryPackage(r.drive.kab() + "/" + kab::kBoundaryPackage, failure);
  ASSERT_TRUE(package) << failure;
  EXPECT_EQ(package->source, "© Prova, CC BY 4.0");
  OGRSpatialReference system;
  // The system is parsed rather than compared as text, since one system can be written in several
  // ways. The null key asks for the code of the whole system, not of a part.
  ASSERT_EQ(system.importFromWkt(package->system.c_str()), OGRERR_NONE);
  EXPECT_STREQ(system.GetAuthorityCode(nullptr), "32632");
  ASSERT_EQ(package->comuni.size(), 2u);
  EXPECT_EQ(package->comuni[0].code, "054001");  // register order
  EXPECT_EQ(package->comuni[0].name, "Dentro");
  EXPECT_EQ(package->comuni[1].code, "054002");
  const kab::MultiPolygon& around = *package->comuni[1].shape;
  ASSERT_EQ(around.size(), 2u);
  ASSERT_EQ(around[0].size(), 2u);  // its outer ring and one hole
  // Outer ring less hole plus second part gives 8.25e6 square metres. The narrow tolerance shows
  // that the package keeps metres and not the rounded 16-bit grid of COMUNI.VEC.
  EXPECT_NEAR(kab::ringArea(around[0][0]) - kab::ringArea(around[0][1]) + kab::ringArea(around[1][0]),
              9e6 - 1e6 + 0.25e6, 1e-6);

  // The host's centroid (1613.6, 1462.1), weighted by its parts' areas, lies
  // in its hole: its point is the nearest of the hole's edge, (2000, 1462.1).
  const std::string d = r.drive.read("DISTANZE.DAT");
  float km[4];
  ASSERT_EQ(d.size(), 2u + sizeof km);
  std::memcpy(km, d.data() + 2, sizeof km);
  EXPECT_EQ(km[0], 0.0f);
  EXPECT_EQ(km[3], 0.0f);
  EXPECT_GT(km[1], 0.0f);
  // The first part without its hole, 8e6, and the second, 0.25e6, weigh the heights 1500 and 250
  // to give 1462.1. From (2000, 1462.1) to the enclave's centre (1500, 1500) it is 500 m across
  // and 37.9 m up, about 0.501 km.
  const double centreY = (8e6 * 1500 + 0.25e6 * 250) / 8.25e6;
  EXPECT_NEAR(km[1], std::hypot(500, 1500 - centreY) / 1000, 1e-6);
}

// The source named in the credit: as given, else the file's own words, else its name.
TEST(BoundaryImport, TheSourceOfTheBoundariesIsRemembered) {
  BoundaryRun r;
  writeLayer(r.source("comuni.gpkg"), "GPKG", 32632, kIstatFields, {{{"10", "054001", "A"}, square(0, 0, 10)}});
  ASSERT_TRUE(r.run("comuni.gpkg").ok);
  std::string failure;
  // No credit was passed in, and what is kept is the bare file name, without its folder.
  EXPECT_EQ(kab::readBoundaryPackage(r.drive.kab() + "/CONFINI.GPKG", failure)->source, "comuni.gpkg");
}

// The scale bar's metres come from the package's projected system only.
TEST(BoundaryImport, MetresPerUnitOfTheSystem) {
  // The first two texts hold a degree unit inside their geographic part, ahead of the length unit,
  // and it must not be taken. Zero stands for no metres: a system in degrees, empty text, or text
  // that does not parse.
  const std::pair<const char*, double> cases[] = {
      {R"(PROJCS["WGS 84 / UTM zone 32N",GEOGCS["WGS 84",UNIT["degree",0.0174532925199433]],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST]])",
       1},
      {R"(PROJCRS["X",BASEGEOGCRS["Y",ANGLEUNIT["degree",0.0174532925199433]],CS[Cartesian,2],LENGTHUNIT["US survey foot",0.304800609601219]])",
       0.304800609601219},
      {R"(GEOGCS["WGS 84",DATUM["WGS_1984"],UNIT["degree",0.0174532925199433]])", 0},
      {"", 0},
      {R"(PROJCS["broken",UNIT["metre")", 0},
  };
  for (const auto& [wkt, metres] : cases) EXPECT_DOUBLE_EQ(kab::metresPerUnitOf(wkt), metres) << wkt;
}
