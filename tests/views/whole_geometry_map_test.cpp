// Maps drawn from the whole geometry of CONFINI.GPKG: every part and hole,
// the enclave seen inside the comune around it, the credit line of the
// boundaries; a picture that cannot be written leaves the old one whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/map_commands.h"
#include "commands/operand_commands.h"
#include "commands/startup.h"
#include "commands/thematic_classes.h"
#include "formats/boundary_package.h"
#include "platform/atomic_write.h"
#include "tests/support/cli_runner.h"
#include "tests/support/drive_root.h"
#include "tests/support/fake_ui.h"
#include "tests/support/vector_layer.h"
#include "views/map_picture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runCli;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A root of two comuni: "Intorno" of two parts with a hole, "Dentro" in the
// hole; POP puts them in different classes.
struct EnclaveRoot {
  EnclaveRoot() {
    const std::string host =
        "MULTIPOLYGON (((0 0,3000 0,3000 3000,0 3000,0 0),(1000 1000,1000 2000,2000 2000,2000 1000,1000 1000)),"
        "((5000 0,5500 0,5500 500,5000 500,5000 0)))";
    testing_support::writeLayer(drive.root() + "/c.gpkg", "GPKG", 32632,
                                {{"COD_REG", OFTInteger}, {"PRO_COM_T", OFTString}, {"COMUNE", OFTString}},
                                {{{"10", "054001", "Dentro"}, testing_support::squareWkt(1000, 1000, 1000)},
                                 {{"10", "054002", "Intorno"}, host}});
    EXPECT_EQ(runCli({"confini", drive.root() + "/c.gpkg", "--fonte", "© Prova"}).status, 0);
    drive.write("POP.DAT",
                testing_support::int16Bytes(0) + testing_support::floatBytes(1) + testing_support::floatBytes(1000));
  }
  testing_support::TempDriveRoot drive;
};

}  // namespace

TEST(WholeGeometryMap, TheEnclaveShowsInsideItsNeighbourAndTheSourceIsCredited) {
  EnclaveRoot r;
  const std::string svg = r.drive.root() + "/m.svg";
  ASSERT_EQ(runCli({"mappa", "POP", "--svg", svg}).status, 0);
  EXPECT_NE(fileText(svg).find("Confini: © Prova"), std::string::npos);

  kab::Kab kab;
  testing_support::FakeUi ui(kab);
  ASSERT_TRUE(kab::InitInstance(kab, ui));
  ASSERT_FALSE(kab::LoadOperandFiles(kab, ui, {"POP"}));
  std::string problem;
  kab.boundaryShapes = kab::loadBoundaryShapes(kab, problem);
  ASSERT_TRUE(kab.boundaryShapes) << problem;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, kab::PlotOptionsOf(kab), kab::LastOperandPlot(kab));
  EXPECT_EQ(map.credit, "Confini: © Prova - Elaborazione: Corvana");
  const QSizeF size = views::MapPictureSize(map) * 4;
  QImage image(size.toSize(), QImage::Format_RGB32);
  QPainter painter(&image);
  views::RenderMap(painter, map, image.rect());
  painter.end();
  // Metres onto the grid: 5500 m wide, y downward.
  const auto colourAt = [&](double x, double y) {
    const double grid = 32767.0 / 5500;
    const QPointF p = views::MapPicturePoint(map, x * grid, (3000 - y) * grid) * 4;
    return image.pixelColor(p.toPoint());
  };
  const QColor dentro = colourAt(1500, 1500), intorno = colourAt(500, 1500);
  EXPECT_NE(dentro, intorno);  // the enclave is not painted over, whatever the order
  EXPECT_NE(dentro, QColor(Qt::white));
  EXPECT_EQ(colourAt(2500, 2500), intorno);
  EXPECT_EQ(colourAt(5250, 250), intorno);  // the small part is drawn too
  EXPECT_EQ(colourAt(4000, 250), QColor(Qt::white));
}

// Killed by the file-size limit (a disk as good as full) while the picture
// is written: the old picture stays and the message says why.
TEST(WholeGeometryMap, APictureThatCannotBeWrittenLeavesTheOldOne) {
  EnclaveRoot r;
  const std::string png = r.drive.root() + "/m.png";
  std::ofstream(png) << "old";
  const pid_t child = fork();
  if (child == 0) {
    platform::ignoreFileSizeSignal();
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto got = runCli({"mappa", "POP", "--png", png, "--sovrascrivi"});
    const bool told = got.err.find("Impossibile scrivere il file " + png + ": il file supera la dimensione massima") !=
                      std::string::npos;
    _exit(got.status == 1 && told ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileText(png), "old");
  for (const auto& entry : fs::directory_iterator(r.drive.root()))
    EXPECT_FALSE(platform::isTemporaryName(entry.path().filename().string())) << entry.path();
}
