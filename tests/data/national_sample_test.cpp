// The bundled national sample: every comune of the surveyed boundaries,
// whose population sums by region and by province to the source's figures.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "commands/commands.h"
#include "commands/startup.h"
#include "platform/text_codec.h"
#include "resources/command_ids.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"

namespace {

const std::filesystem::path kSource = std::filesystem::path(CORVANA_SOURCE_DIR) / "data";

struct SourceComune {
  std::string code, region, province, name, provinceName, regionName;
  long population = 0;
};

// The fields of one line of the source CSV; quoted fields may hold commas.
std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// The 2011 population of the comuni of 2020 by code, and by name.
std::pair<std::map<std::string, long>, std::map<std::string, long>> populations2011() {
  std::ifstream in(kSource / "source/italia_comuni.csv");
  std::map<std::string, long> byCode, byName;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    const auto f = csvFields(line);
    byCode[f.at(0)] = byName[f.at(4)] = std::stol(f.at(7));
  }
  return {byCode, byName};
}

// The comuni of the surveyed boundaries in register order (region, province,
// comune), with their 2011 population: by code, by name for the two that
// changed province since, none for the one born after.
std::vector<SourceComune> sourceComuni() {
  GDALAllRegister();
  GDALDatasetUniquePtr boundaries(GDALDataset::Open((kSource / "source/italia_confini_comuni_2023.gpkg").c_str(),
                                                    GDAL_OF_VECTOR | GDAL_OF_READONLY));
  std::vector<SourceComune> comuni;
  for (auto& f : *boundaries->GetLayerByName("comuni"))
    comuni.push_back({f->GetFieldAsString("com_istat_code"), f->GetFieldAsString("reg_istat_code"),
                      f->GetFieldAsString("prov_istat_code"),
                      platform::withWindows1252Letters(f->GetFieldAsString("name")), f->GetFieldAsString("prov_name"),
                      f->GetFieldAsString("reg_name")});
  std::stable_sort(comuni.begin(), comuni.end(), [](const SourceComune& a, const SourceComune& b) {
    return std::make_pair(std::stoi(a.region), std::stoi(a.code)) <
           std::make_pair(std::stoi(b.region), std::stoi(b.code));
  });
  const auto [byCode, byName] = populations2011();
  const std::map<std::string, std::string> moved{{"099030", "Montecopiolo"}, {"099031", "Sassofeltrio"}};
  for (SourceComune& c : comuni) {
    if (moved.count(c.code))
      c.population = byName.at(moved.at(c.code));
    else if (byCode.count(c.code))
      c.population = byCode.at(c.code);
  }
  return comuni;
}

// A run started on a copy of the national sample, with POP2011 loaded.
struct NationalRun {
  NationalRun() {
    drive.copyKab((kSource / "national/KAB").string());
    started = kab::InitInstance(kab, ui);
    ui.opLoadAnswers = {{"POP2011"}};
    kab::MainCommand(kab, ui, kab::CMD_OP_LOAD);
  }
  testing_support::TempDriveRoot drive;
  kab::Kab kab;
  testing_support::FakeUi ui{kab};
  bool started = false;
};

}  // namespace

TEST(NationalSample, EveryComuneWithItsCodeNameAndOutline) {
  const std::vector<SourceComune> source = sourceComuni();
  ASSERT_EQ(source.size(), 7899u);
  NationalRun run;
  ASSERT_TRUE(run.started);
  EXPECT_TRUE(run.ui.boxes.empty());
  const kab::Kab& kab = run.kab;
  ASSERT_EQ(kab.numCom, 7899);
  ASSERT_EQ(kab.numOp(), 1);
  for (int k = 0; k < kab.numCom; ++k) {
    const SourceComune& c = source[static_cast<std::size_t>(k)];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kab.comNames[k], c.name);
    EXPECT_EQ(kab.comReg[k], std::stoi(c.region));
    EXPECT_EQ(kab.comProv[k] * 1000 + kab.comCodes[k], std::stoi(c.code));  // three-digit provinces too
    EXPECT_GE(kab.comNumPoint[k], 3);
    EXPECT_EQ((*kab.operands[0].dataMatrix)[static_cast<std::size_t>(k)], static_cast<float>(c.population));
  }
  // Misiliscemi, born in 2021, has no 2011 figure.
  EXPECT_EQ(std::count_if(source.begin(), source.end(), [](const SourceComune& c) { return c.population == 0; }), 1);
}

TEST(NationalSample, RegionAndProvinceTotalsAreTheSources) {
  const std::vector<SourceComune> source = sourceComuni();
  struct Case {
    const char* zoning;
    std::string SourceComune::*zone;
    std::string SourceComune::*name;
    std::size_t zones;
    const char* extension;
  };
  const Case cases[] = {
      {"REGIONI", &SourceComune::region, &SourceComune::regionName, 20, "REG"},
      {"PROVINCE", &SourceComune::province, &SourceComune::provinceName, 107, "PRV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoning);
    // Zones in the order they first come in the register, as the sample makes them.
    std::vector<std::string> names;
    std::map<std::string, long> totals;
    std::map<std::string, std::string> nameOf;
    for (const SourceComune& comune : source) {
      if (!totals.count(comune.*c.zone)) names.push_back(comune.*c.name);
      totals[comune.*c.zone] += comune.population;
      nameOf[comune.*c.name] = comune.*c.zone;
    }
    ASSERT_EQ(names.size(), c.zones);

    NationalRun run;
    ASSERT_TRUE(run.started);
    run.ui.loadAnswers = {c.zoning};
    kab::MainCommand(run.kab, run.ui, kab::CMD_PER_MACROZONE);
    EXPECT_TRUE(run.ui.boxes.empty());
    ASSERT_EQ(run.kab.zonType, 1);
    EXPECT_EQ(run.kab.currExt, c.extension);
    EXPECT_EQ(run.kab.zonNames, names);
    ASSERT_EQ(run.kab.operands[0].numRows, static_cast<int>(c.zones));
    for (std::size_t z = 0; z < c.zones; ++z)  // exact: every sum stays below 2^24
      EXPECT_EQ((*run.kab.operands[0].dataMatrix)[z], static_cast<float>(totals[nameOf[names[z]]])) << names[z];
  }
}
