// Results taken to a GIS with their geometry: numbers as numbers, the
// boundaries' system, a zone as the union of its comuni, the pairs of a
// Relazionale operand as lines.
#include "formats/gis_export.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <filesystem>

#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"

namespace {

using testing_support::runCli;

// The outputs of these tests go through path() to the top of the temporary drive root, beside the
// copied KAB folder and not inside it.
struct SampleRoot {
  SampleRoot() { drive.copyKab(std::string(CORVANA_SOURCE_DIR) + "/data/sample/KAB"); }
  std::string path(const std::string& name) const { return drive.root() + "/" + name; }
  testing_support::TempDriveRoot drive;
};

// GDAL opens nothing until its drivers are registered, and registering them again at each call
// does no harm. A failed open gives a null pointer. Layers taken from the dataset belong to it, so
// the caller keeps the returned pointer alive while it reads them.
GDALDatasetUniquePtr open(const std::string& path) {
  GDALAllRegister();
  return GDALDatasetUniquePtr(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

}  // namespace

TEST(GisExport, TheAccessibilityOfTheComuniWithTheirPolygons) {
  SampleRoot r;
  ASSERT_EQ(runCli({"calcola", "333", "DISTANZE", "POP2011", "--salva", "ACC"}).status, 0);
  const auto got = runCli({"esporta", "ACC", "--gpkg", r.path("acc.gpkg")});
  ASSERT_EQ(got.status, 0) << got.err;
  GDALDatasetUniquePtr gpkg = open(r.path("acc.gpkg"));
  ASSERT_TRUE(gpkg);
  OGRLayer* layer = gpkg->GetLayerByName("ACC");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetFeatureCount(), 92);
  EXPECT_STREQ(layer->GetSpatialRef()->GetAuthorityCode(nullptr), "32632");
  OGRFeatureDefn* defn = layer->GetLayerDefn();
  EXPECT_EQ(defn->GetFieldDefn(defn->GetFieldIndex("ACC"))->GetType(), OFTReal);
  // The code is text so that the leading zero of "054001" survives.
  EXPECT_EQ(defn->GetFieldDefn(defn->GetFieldIndex("codice"))->GetType(), OFTString);
  // GetNextFeature hands the feature over to the caller, hence the owning pointer.
  std::unique_ptr<OGRFeature> first(layer->GetNextFeature());
  EXPECT_STREQ(first->GetFieldAsString("codice"), "054001");
  EXPECT_STREQ(first->GetFieldAsString("nome"), "Assisi");
  EXPECT_GT(first->GetFieldAsDouble("ACC"), 0);
  // wkbFlatten drops the Z and M flags, so only the kind of geometry is compared.
  EXPECT_EQ(wkbFlatten(first->GetGeometryRef()->getGeometryType()), wkbMultiPolygon);
}

TEST(GisExport, PairsAsLinesZonesAsUnions) {
  SampleRoot r;
  ASSERT_EQ(runCli({"importa", "flussi", "FLUSSI.TXT", "--salva", "FL"}).status, 0);
  ASSERT_EQ(runCli({"esporta", "FL", "--gpkg", r.path("fl.gpkg")}).status, 0);
  ASSERT_EQ(runCli({"esporta", "FL", "--gpkg", r.path("fl100.gpkg"), "--soglia", "100"}).status, 0);
  GDALDatasetUniquePtr all = open(r.path("fl.gpkg")), some = open(r.path("fl100.gpkg"));
  OGRLayer* pairs = all->GetLayerByName("FL_coppie");
  ASSERT_NE(pairs, nullptr);
  // The comparison is strict: a --soglia that dropped no pair would fail here.
  EXPECT_GT(pairs->GetFeatureCount(), some->GetLayerByName("FL_coppie")->GetFeatureCount());
  for (auto& f : *some->GetLayerByName("FL_coppie")) {
    EXPECT_GE(f->GetFieldAsDouble("FL"), 100);
    EXPECT_STRNE(f->GetFieldAsString("origine"), f->GetFieldAsString("destinazione"));
    EXPECT_EQ(wkbFlatten(f->GetGeometryRef()->getGeometryType()), wkbLineString);
  }
  EXPECT_EQ(all->GetLayerByName("FL")->GetFeatureCount(), 92);  // the diagonal, per comune

  ASSERT_EQ(
      runCli({"esporta", "POP2011", "--zonizzazione", "PROVINCE", "--somma", "--geojson", r.path("p.geojson")}).status,
      0);
  GDALDatasetUniquePtr provinces = open(r.path("p.geojson"));
  OGRLayer* layer = provinces->GetLayer(0);
  ASSERT_EQ(layer->GetFeatureCount(), 2);
  double total = 0, area = 0;
  for (auto& f : *layer) {
    total += f->GetFieldAsDouble("POP2011");
    area += f->GetGeometryRef()->toMultiPolygon()->get_Area();
  }
  // Exact equality holds because a double adds whole numbers of this size without rounding.
  EXPECT_EQ(total, 884268);
  // Coordinates in metres give square metres, hence the division by 1e6; coordinates in degrees
  // would bring the area close to zero.
  EXPECT_NEAR(area / 1e6, 8464, 30);  // Umbria, km²
}

TEST(GisExport, FieldNamesAGisTakes) {
  // A space becomes "_", and so does each of the two UTF-8 bytes of "à". A leading digit or an
  // empty name gets "a_" in front. "pop_2011" equals "POP_2011" but for case, and "codice" is in
  // the second list of names already taken, so each gets its place in the list, 3 and 4, as a
  // suffix.
  EXPECT_EQ(kab::gisFieldNames({"POP 2011", "2SFCA", "pop_2011", "codice", "Città", ""}, {"codice", "nome"}),
            (std::vector<std::string>{"POP_2011", "a_2SFCA", "pop_2011_3", "codice_4", "Citt__", "a_"}));
}
