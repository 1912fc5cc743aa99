// The parts of the map for a report: the page, the furniture that the
// boundaries' coordinate system allows, and the zones' names, each inside
// its zone and none over another.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTransform>

#include "commands/thematic_classes.h"
#include "views/map_picture.h"

namespace {

// `n` x `n` square comuni of `side` map units, with long names, all of one
// whole geometry whose unit is `metres` on the ground.
kab::Kab grid(int n, double side, double metres) {
  kab::Kab kab;
  kab.numCom = n * n;
  auto shapes = std::make_shared<kab::BoundaryShapes>();
  for (int i = 0; i < n * n; ++i) {
    const double x = (i % n) * side, y = (i / n) * side;
    shapes->comuni.push_back({{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}});
    kab.comNames.push_back("Comune di prova numero " + std::to_string(i + 1));
  }
  shapes->source = "Prova";
  shapes->metresPerUnit = metres;
  kab.boundaryShapes = shapes;
  return kab;
}

kab::ThematicMap mapOf(const kab::Kab& kab, const kab::MapReport& report = {}) {
  kab::PlotRequest request{kab::Block(static_cast<std::size_t>(kab.numCom), 1.0f), 0, -1, kab.zonIndex, "T", ""};
  request.report = report;
  return kab::MakeThematicMap(kab, kab::PlotOptions{}, request);
}

}  // namespace

TEST(ReportMap, ThePageIsA4OrA3AsTheMapIsShapedOrAsAsked) {
  const kab::Kab kab = grid(2, 100, 0);
  struct Case {
    bool a3;
    int landscape;
    QSizeF page;
  };
  const Case cases[] = {{false, -1, {595.28, 841.89}},  // a square map stands upright
                        {false, 1, {841.89, 595.28}},
                        {true, 0, {841.89, 1190.55}},
                        {true, 1, {1190.55, 841.89}}};
  for (const Case& c : cases) {
    kab::MapReport report;
    report.a3 = c.a3;
    report.landscape = c.landscape;
    const QSizeF page = views::MapPictureSize(mapOf(kab, report));
    EXPECT_NEAR(page.width(), c.page.width(), 0.01) << c.a3 << c.landscape;
    EXPECT_NEAR(page.height(), c.page.height(), 0.01) << c.a3 << c.landscape;
  }
}

TEST(ReportMap, TheScaleBarAndNorthArrowNeedACoordinateSystem) {
  EXPECT_EQ(mapOf(grid(2, 100, 0)).metresPerUnit, 0);
  EXPECT_EQ(mapOf(grid(2, 100, 25)).metresPerUnit, 25);
  kab::MapReport report;
  report.unit = "km";
  const kab::ThematicMap map = mapOf(grid(2, 100, 25), report);
  EXPECT_EQ(map.legendTitle, "km");
  EXPECT_EQ(map.credit, "Confini: Prova - Elaborazione: Corvana");
  EXPECT_EQ(map.subtitle, "Scala: Automatica Lineare");
}

TEST(ReportMap, LabelsLieInsideTheirZonesAndNeverOverlap) {
  // 5 x 5 comuni of 2 km, about 90 points wide: the names fit in a smaller
  // size, but for the first one, far too long.
  kab::Kab kab = grid(5, 2000, 1);
  kab.comNames[0] = "Comune di prova dal nome davvero troppo lungo 1";
  const kab::ThematicMap map = mapOf(kab);
  ASSERT_EQ(map.labels.size(), 25u);
  const std::vector<views::PlacedLabel> placed = views::PlaceLabels(map);
  EXPECT_EQ(placed.size(), 24u);
  const QTransform t =
      QTransform::fromTranslate(views::MapPicturePoint(map, 0, 0).x(), views::MapPicturePoint(map, 0, 0).y())
          .scale(views::MapPicturePoint(map, 1, 0).x() - views::MapPicturePoint(map, 0, 0).x(),
                 views::MapPicturePoint(map, 0, 1).y() - views::MapPicturePoint(map, 0, 0).y());
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b)
      EXPECT_FALSE(placed[a].rect.intersects(placed[b].rect)) << a << " " << b;
    // Inside the comune it names.
    const int number = placed[a].text.section(' ', -1).toInt();
    ASSERT_GT(number, 0);
    const kab::PlotPolygon& p = map.polygons[static_cast<std::size_t>(number - 1)];
    const QPainterPath zone = t.map(views::RingsPath(views::ComuneRings(map, p)));
    EXPECT_TRUE(zone.contains(placed[a].rect)) << placed[a].text.toStdString();
    EXPECT_GE(placed[a].size, 6);
    EXPECT_LT(placed[a].size, 8);
  }
  // Short names fit in every comune.
  kab::Kab shortNames = grid(8, 2000, 1);
  for (std::size_t i = 0; i < shortNames.comNames.size(); ++i) shortNames.comNames[i] = std::to_string(i);
  EXPECT_EQ(views::PlaceLabels(mapOf(shortNames)).size(), 64u);
}
