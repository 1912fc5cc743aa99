// The accessibility measures on the sample region from the command line, as
// a planner checks them: the catchment ratios share out the whole supply
// over the residents, and the calibration on the sample's flows finds the β
// of the gravity model that made them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runCli;

struct SampleRoot {
  SampleRoot() {
    const fs::path sample = fs::path(CORVANA_SOURCE_DIR) / "data/sample/KAB";
    for (const auto& entry : fs::directory_iterator(sample))
      fs::copy_file(entry.path(), drive.kab() + "/" + entry.path().filename().string());
  }
  // The floats of an operand file, after its type.
  std::vector<float> values(const std::string& name) const {
    const std::string bytes = drive.read(name);
    std::vector<float> v((bytes.size() - 2) / 4);
    std::memcpy(v.data(), bytes.data() + 2, v.size() * 4);
    return v;
  }
  void write(const std::string& name, short type, const std::vector<float>& v) const {
    std::string bytes(2 + 4 * v.size(), '\0');
    std::memcpy(bytes.data(), &type, 2);
    std::memcpy(bytes.data() + 2, v.data(), 4 * v.size());
    drive.write(name, bytes);
  }
  testing_support::TempDriveRoot drive;
};

// The number after `label` on the lines of the command's output.
std::vector<double> numbersAfter(const std::string& out, const std::string& label) {
  std::vector<double> numbers;
  for (std::size_t at = out.find(label); at != std::string::npos; at = out.find(label, at + 1))
    numbers.push_back(std::stod(out.substr(at + label.size())));
  return numbers;
}

TEST(AccessibilityCli, CatchmentRatiosShareTheWholeSupplyOverTheResidents) {
  SampleRoot sample;
  const std::vector<float> population = sample.values("POP2011.DAT");
  // Doctors in one comune in seven, unrelated to the population.
  std::vector<float> doctors(population.size(), 0.0f);
  double supply = 0, residents = 0;
  for (std::size_t i = 0; i < doctors.size(); ++i) {
    doctors[i] = i % 7 == 0 ? float(3 + i % 11) : 0.0f;
    supply += doctors[i];
    residents += population[i];
  }
  sample.write("MEDICI.DAT", 0, doctors);
  for (const char* command : {"407", "408"}) {
    SCOPED_TRACE(command);
    auto r = runCli({"calcola", command, "DISTANZE", "MEDICI", "POP2011", "--limite", "30", "--salva", "RAPPORTO",
                     "--sovrascrivi"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = runCli({"calcola", "414", "RAPPORTO", "POP2011"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> mean = numbersAfter(r.out, "Media ponderata: ");
    ASSERT_EQ(mean.size(), 1u) << r.out;
    EXPECT_NEAR(mean[0], supply / residents, 1e-5 * supply / residents) << r.out;
    EXPECT_NE(r.out.find("Gini: 0."), std::string::npos) << r.out;
  }
}

TEST(AccessibilityCli, CalibrationOnTheSampleFlowsFindsTheirBeta) {
  SampleRoot sample;
  // The sample's flows come from a gravity model of decay (d + 2 km)^−2.
  ASSERT_EQ(runCli({"importa", "ascii", "FLUSSI.ASC", "--relazionale", "--salva", "FLUSSI", "--sovrascrivi"}).status,
            0);
  const auto r = runCli({"calcola", "413", "FLUSSI", "DISTANZE", "--costo-aggiunto", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<double> beta = numbersAfter(r.out, "Beta: ");
  ASSERT_EQ(beta.size(), 2u) << r.out;  // by the mean trip length, by the likelihood
  for (const double b : beta) EXPECT_NEAR(b, 2, 0.02) << r.out;
  for (std::size_t at = r.out.find("Iterazioni: "); at != std::string::npos; at = r.out.find("Iterazioni: ", at + 1))
    EXPECT_EQ(r.out.substr(r.out.find(')', at), 14), "), convergente") << r.out;
  for (const double r2 : numbersAfter(r.out, "R2 dei flussi: ")) EXPECT_GT(r2, 0.999) << r.out;
}

TEST(AccessibilityCli, TheLimitIsAnsweredOnTheLineAndOnlyWhereAsked) {
  SampleRoot sample;
  struct Case {
    std::vector<std::string> line;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"calcola", "406", "DISTANZE", "POP2011"}, 2, "vuole --limite X, la risposta a \"Limite:\""},
      {{"calcola", "333", "DISTANZE", "POP2011", "--limite", "5"}, 2, "--limite vale per 406, 407, 408, 410 e 411"},
      {{"calcola", "406", "DISTANZE", "POP2011", "--limite", "dieci"}, 1, "dieci"},
  };
  for (const Case& c : cases) {
    const auto r = runCli(c.line);
    EXPECT_EQ(r.status, c.status) << c.line[1] << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  const auto r = runCli({"calcola", "406", "DISTANZE", "POP2011", "--limite", "0", "--salva", "DASE"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Within 0 km each comune reaches only its own residents.
  EXPECT_EQ(sample.values("DASE.DAT"), sample.values("POP2011.DAT"));
}

}  // namespace
