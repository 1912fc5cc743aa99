/*
 * These tests drive the map window and the options dialog behind it, comparing pixels and field
 * texts with what the map model predicts. For the window, a small Kab with three square comuni is
 * turned into a ThematicMap, DoPlot opens the dialog, and a modal hook grabs the widget as an
 * image while it is shown. Expected positions come from the same transform and legend layout
 * functions as the model's, so the checks follow the window's size. The options tests click
 * through the dialog and then look at which settings changed at once, which waited for OK and
 * which were dropped.
 */
#include "views/map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <set>

#include "commands/color_ramps.h"
#include "commands/commands.h"
#include "resources/dialog_templates.h"
#include "tests/support/desktop.h"
#include "views/dialog_builder.h"
#include "views/micro_font.h"
#include "views/modal.h"
#include "views/plot_options_dialog.h"

namespace {

// Installs a hook for one scope. Several may follow one another in a test: each new one replaces
// the hook before it, and the destructors leave none installed.
struct ModalScript {
  explicit ModalScript(platform::ModalHook hook) { platform::setModalHook(std::move(hook)); }
  ~ModalScript() { platform::setModalHook({}); }
};

// Presses the real button, so the dialog's own handlers run as for a person. The id must belong to
// a button, since the cast is not checked.
void click(platform::Dialog& d, int id) {
  static_cast<QAbstractButton*>(d.item(id))->click();
}

// The limit fields have consecutive ids, 810 for limits[0] up to 825 for limits[15], so position k
// of the returned vector is limit k.
std::vector<std::string> limitFields(const platform::Dialog& d) {
  std::vector<std::string> texts;
  for (int id = 810; id <= 825; ++id) texts.push_back(d.text(id));
  return texts;
}

std::vector<bool> limitFieldsEnabled(const platform::Dialog& d) {
  std::vector<bool> enabled;
  for (int id = 810; id <= 825; ++id) enabled.push_back(d.isEnabled(id));
  return enabled;
}

// Three squares side by side, 100 map units each, with the values 0, 5, 10.
kab::Kab threeSquares() {
  kab::Kab kab;
  kab.numCom = 3;
  for (int i = 0; i < 3; ++i) {
    // The shapes begin at x = 1000 and y = 200, away from the origin, so a transform that forgot
    // to subtract the corner of the box would miss every square.
    const short x = static_cast<short>(1000 + i * 100);
    const kab::Point square[] = {
        {x, 200}, {static_cast<short>(x + 100), 200}, {static_cast<short>(x + 100), 300}, {x, 300}};
    std::copy(std::begin(square), std::end(square), kab.comPoints.begin() + i * kab::kMaxPoints);
    kab.comNumPoint[i] = 4;
  }
  kab.numColors = 3;
  return kab;
}

// Runs GRAPHBOX and hands its map widget, shown, to `look`.
void plot(const kab::ThematicMap& map, const std::function<void(QDialog&, views::MapView&)>& look,
          const std::string& title = {}) {
  // The checks live inside the hook; without this flag a dialog that never opened would let the
  // test pass with nothing looked at.
  bool looked = false;
  ModalScript script([&](QDialog& d) {
    auto* view = d.findChild<views::MapView*>();
    EXPECT_NE(view, nullptr);
    if (view) {
      look(d, *view);
      looked = true;
    }
    return 1;
  });
  // The hook runs inside this call, so `look` must take all it needs from the view there; the
  // widget is not used afterwards.
  views::DoPlot(nullptr, map, title);
  EXPECT_TRUE(looked);
}

QColor pixelAtMap(const QImage& image, const views::MapView& view, double mapX, double mapY) {
  // The map is fitted into the area left of the legend, not the full width, so the transform takes
  // legendLeft(). A point must lie clearly inside a shape, because the position is cut down to
  // whole pixels.
  const kab::MapTransform t = kab::MakeTransform(view.map().box, view.legendLeft(), view.height());
  return image.pixelColor(static_cast<int>(t.x(mapX)), static_cast<int>(t.y(mapY)));
}

// Each legend line reads `texts[k]`, as the micro font writes it beside its box.
void expectLegend(const QImage& image, const views::MapView& view, const QStringList& texts) {
  const int n = view.map().classes.plotNumColors;
  ASSERT_EQ(n, texts.size());
  // Works on a copy of the grabbed image: each line's area is wiped and its text drawn again with
  // the same font, then the two areas must agree pixel for pixel.
  QImage expected = image.copy();
  const QFontMetrics metrics(platform::microFont());
  for (int k = 0; k < n; ++k) {
    const kab::LegendRow row = kab::LegendLayout(k, n, view.legendLeft(), view.height());
    const QRect area(row.textX, row.textY, image.width() - row.textX, metrics.height());
    QPainter painter(&expected);
    // The ground colour is taken from the top right corner, a place that neither the map nor a
    // legend line may cover.
    painter.fillRect(area, image.pixelColor(image.width() - 1, 0));
    painter.setFont(platform::microFont());
    painter.setPen(Qt::black);
    // drawText() wants the baseline while the layout gives the top of the line, hence the added
    // ascent.
    painter.drawText(row.textX, row.textY + metrics.ascent(), texts[k]);
    painter.end();
    EXPECT_TRUE(image.copy(area) == expected.copy(area)) << texts[k].toStdString();
    // A plain area for comparison: the line must also differ from it, so that two empty areas do
    // not count as a match.
    QImage blank(area.size(), image.format());
    blank.fill(image.pixelColor(image.width() - 1, 0));
    EXPECT_FALSE(image.copy(area) == blank) << "blank " << k;
  }
}

}  // namespace

TEST(PlotOptBox, ShowsTheOptionsAndScaleAndClassesChangeAtTheClick) {
  testing_support::Desktop desk(3);
  // Type 2 is the manual scale, the one that opens the limit fields.
  desk.kab.colorType = 2;
  desk.kab.numColors = 3;
  // limits[1] is left at zero to show that an open field prints "0.000000", not "--". limits[3]
  // lies beyond the three classes and should stay hidden until a fourth is chosen.
  desk.kab.limits[0] = 1.5f;
  desk.kab.limits[2] = 3.0f;
  desk.kab.limits[3] = 9.0f;
  desk.kab.displayBN = 1;
  desk.answer({[](platform::Dialog& d) {
    EXPECT_EQ(d.windowTitle(), "Opzioni Grafico...");
    EXPECT_EQ(d.text(113), "Scelta Scala Colori");
    EXPECT_EQ(d.text(804), "Manuale");
    EXPECT_EQ(d.text(806), "N. Colori:");
    EXPECT_EQ(d.text(807), "Valori Scala:");
    EXPECT_EQ(d.text(850), "Display B/N");
    EXPECT_EQ(std::vector<bool>({d.checked(802), d.checked(803), d.checked(804), d.checked(850)}),
              std::vector<bool>({false, false, true, true}));
    EXPECT_EQ(d.count(805), 16);
    EXPECT_EQ(d.lineText(805, 0), "1");
    EXPECT_EQ(d.lineText(805, 15), "16");
    EXPECT_EQ(d.curSel(805), 2);
    std::vector<std::string> fields(16, "--");
    fields[0] = "1.500000";
    fields[1] = "0.000000";
    fields[2] = "3.000000";
    EXPECT_EQ(limitFields(d), fields);
    std::vector<bool> open(16, false);
    open[0] = open[1] = open[2] = true;
    EXPECT_EQ(limitFieldsEnabled(d), open);
    EXPECT_TRUE(d.isEnabled(805));

    // The value kept in limits[3] shows up at once in field 813, although the dialog had shown
    // "--" there.
    d.setCurSel(805, 3);  // four classes: a fourth field opens
    EXPECT_EQ(d.text(813), "9.000000");
    EXPECT_TRUE(d.isEnabled(813));
    click(d, 803);  // mean-variance: no fields, no class count
    EXPECT_EQ(std::vector<bool>({d.checked(802), d.checked(803), d.checked(804)}),
              std::vector<bool>({false, true, false}));
    EXPECT_EQ(limitFields(d), std::vector<std::string>(16, "--"));
    EXPECT_EQ(limitFieldsEnabled(d), std::vector<bool>(16, false));
    EXPECT_FALSE(d.isEnabled(805));
    // The scale of 802 takes a class count but no typed limits, so the list opens again and field
    // 810 stays closed.
    click(d, 802);
    EXPECT_TRUE(d.isEnabled(805));
    EXPECT_FALSE(d.isEnabled(810));
    d.setChecked(850, false);
    // Leaves through 801, the cancelling button, to tell the settings that apply at the click from
    // those that wait for OK.
    return testing_support::press(d, 801);
  }});
  desk.command(kab::CMD_PLOT_OPTIONS);
  // Scale and count took effect at the click; limits and B/N only with OK.
  EXPECT_EQ(desk.kab.colorType, 0);
  EXPECT_EQ(desk.kab.numColors, 4);
  EXPECT_EQ(desk.kab.displayBN, 1);
  EXPECT_EQ(desk.kab.limits[0], 1.5f);
}

TEST(PlotOptBox, OkStoresTheFirstFieldsAndTheSwitch) {
  int colorType = 0, numColors = 16, displayBN = 0, colorRamp = 0, showCounts = 0, reverse = 0, centre = 0;
  float centreValue = 0;
  std::array<float, 16> limits{};
  // A marker outside the three fields used below: storing must leave it alone.
  limits[5] = 6.0f;
  int result = -1;
  // An open field that holds no number is named, and the dialog stays open.
  std::vector<std::string> refusals;
  ModalScript manual([&](QDialog& dialog) {
    // A refused number opens a message box from inside the click on OK, so the hook is entered
    // again while the options dialog is still being answered. The box has to be recognised before
    // the cast to Dialog.
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      refusals.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      return int(kab::IDOK);
    }
    auto& d = static_cast<platform::Dialog&>(dialog);
    // The manual scale comes first and the count second, because together they open the fields 810
    // to 812 that are then filled.
    click(d, 804);
    d.setCurSel(805, 2);
    d.setText(810, "-2,5");  // a decimal comma
    d.setText(811, "1e3xyz");
    d.setText(812, "abc");
    click(d, 850);
    click(d, 800);
    // Field 812 is wrong too, but a click on OK names just the first bad field, in order. "1e3xyz"
    // is refused whole, not read as 1000 up to the letters.
    EXPECT_EQ(refusals, std::vector<std::string>{"Opzioni Grafico: Numero non valido: 1e3xyz"});
    EXPECT_TRUE(d.isVisible());
    d.setText(811, "1e3");
    click(d, 800);
    EXPECT_EQ(refusals.back(), "Opzioni Grafico: Numero non valido: abc");
    // Blanks around the number and a decimal comma are both accepted: this is stored as 7.25.
    d.setText(812, " 7,25 ");
    click(d, 800);
    return d.result();
  });
  result = views::PlotOpt(nullptr, colorType, numColors, displayBN, limits, colorRamp, showCounts, reverse, centre,
                          centreValue);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(refusals.size(), 2u);
  EXPECT_EQ(colorType, 2);
  EXPECT_EQ(numColors, 3);
  EXPECT_EQ(displayBN, 1);
  // Three classes store three limits; index 3 and 4 keep their zeros and index 5 its marker.
  EXPECT_EQ(std::vector<float>(limits.begin(), limits.begin() + 6), (std::vector<float>{-2.5f, 1000, 7.25f, 0, 0, 6}));

  // Under an automatic scale the fields read "--", and OK stores them as 0.
  ModalScript linear([](QDialog& dialog) {
    auto& d = static_cast<platform::Dialog&>(dialog);
    click(d, 802);
    click(d, 850);
    click(d, 800);
    return d.result();
  });
  // Starts from the values the first run left: three classes, with black and white on, so one
  // click on 850 turns it off again.
  views::PlotOpt(nullptr, colorType, numColors, displayBN, limits, colorRamp, showCounts, reverse, centre, centreValue);
  EXPECT_EQ(colorType, 0);
  EXPECT_EQ(displayBN, 0);
  // The three closed fields overwrite -2.5, 1000 and 7.25 with zero; limits[5] again lies past the
  // class count and survives.
  EXPECT_EQ(limits[0], 0.0f);
  EXPECT_EQ(limits[1], 0.0f);
  EXPECT_EQ(limits[5], 6.0f);

  // Escape is "Annulla".
  ModalScript escape([](QDialog& dialog) {
    auto& d = static_cast<platform::Dialog&>(dialog);
    // Ticks the switch before leaving, so that there is a change to be dropped.
    click(d, 850);
    d.reject();
    return d.result();
  });
  // Zero tells the caller that the dialog was cancelled; the runs closed with OK give 1.
  EXPECT_EQ(views::PlotOpt(nullptr, colorType, numColors, displayBN, limits, colorRamp, showCounts, reverse, centre,
                           centreValue),
            0);
  EXPECT_EQ(displayBN, 0);
}

TEST(GraphBox, FillsEachComuneWithItsClassColourAndDrawsTheLegend) {
  const kab::Kab kab = threeSquares();
  // One value per comune, split into three equal classes over 0 to 10: each is 3.33 wide, so 5
  // falls in the second and 10, the maximum, still belongs to the third.
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {0, 5, 10}, 0, -1, kab.zonIndex, 3);
  plot(map, [&](QDialog& dialog, views::MapView& view) {
    EXPECT_EQ(dialog.windowTitle(), " ");  // no text, not the program's name
    EXPECT_GE(view.width(), 600);
    const QImage image = view.grab().toImage();
    // Classes 0, 3.33, 6.67: brushes 0, 7 and 15.
    EXPECT_EQ(pixelAtMap(image, view, 1050, 250), QColor(64, 0, 0));
    EXPECT_EQ(pixelAtMap(image, view, 1150, 250), QColor(0, 255, 0));
    EXPECT_EQ(pixelAtMap(image, view, 1299, 299), QColor(255, 255, 255));  // the last square reaches the legend
    EXPECT_EQ(pixelAtMap(image, view, 1000, 200), QColor(255, 0, 0));      // the red outline
    // With three classes the legend boxes start at fifths of the height, the first at 1/5 and the
    // third at 3/5. The offsets of 8 and 2 pixels step past the frame into the fill.
    EXPECT_EQ(image.pixelColor(view.legendLeft() + 8, view.height() / 5 + 2), QColor(64, 0, 0));
    EXPECT_EQ(image.pixelColor(view.legendLeft() + 8, 3 * view.height() / 5 + 2), QColor(255, 255, 255));

    // The legend texts, as the micro font writes them beside each box.
    expectLegend(image, view, {"0.00 - 3.33", "3.33 - 6.67", "6.67 - 10.00"});

    // Resizing maps the same box onto the new area.
    dialog.resize(300, 200);
    // Lets the layout hand the new size to the map widget before it is grabbed; without this the
    // old geometry could still be in use.
    QApplication::processEvents();
    const QImage small = view.grab().toImage();
    EXPECT_LT(view.width(), 400);
    EXPECT_EQ(pixelAtMap(small, view, 1050, 250), QColor(64, 0, 0));
    EXPECT_EQ(pixelAtMap(small, view, 1299, 299), QColor(255, 255, 255));
  });
}

TEST(GraphBox, TheTitleNamesThePlottedArticulation) {
  const kab::Kab kab = threeSquares();
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {0, 5, 10}, 0, -1, kab.zonIndex, 3);
  // Here a caption is passed on; without one the window shows a single blank.
  plot(
      map, [](QDialog& dialog, views::MapView&) { EXPECT_EQ(dialog.windowTitle(), "1^ Articolazione: CASA"); },
      "1^ Articolazione: CASA");
}

TEST(GraphBox, GreyScaleAndZonesDrawnWithTheirFills) {
  kab::Kab kab = threeSquares();
  kab.displayBN = 1;
  kab.numColors = 2;
  // The values now belong to zones, and this index leads from comune to zone: the outer two read
  // zone 1, with 8, and the middle one zone 0, with 2.
  kab.zonIndex[0] = 1;
  kab.zonIndex[1] = 0;
  kab.zonIndex[2] = 1;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {2, 8}, 1, -1, kab.zonIndex, 2);
  plot(map, [&](QDialog&, views::MapView& view) {
    const QImage image = view.grab().toImage();
    // Two grey classes split 2 to 8 at 5: the 8 of the outer comuni is white and the 2 of the
    // middle one black.
    EXPECT_EQ(pixelAtMap(image, view, 1050, 250), QColor(255, 255, 255));
    EXPECT_EQ(pixelAtMap(image, view, 1150, 250), QColor(0, 0, 0));
    // Inner borders are covered by the fills: no red between two comuni.
    EXPECT_EQ(pixelAtMap(image, view, 1100, 250).red(), pixelAtMap(image, view, 1100, 250).green());
  });
}

TEST(GraphBox, AComuneWithoutZoneIsGreyAndOutlined) {
  kab::Kab kab = threeSquares();
  kab.numColors = 2;
  kab.zonIndex[0] = 1;
  // A negative index must not be used to read a value; the comune gets the fixed grey instead.
  kab.zonIndex[1] = -1;  // left out by the zoning
  kab.zonIndex[2] = 0;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {2, 8}, 1, -1, kab.zonIndex, 2);
  plot(map, [&](QDialog&, views::MapView& view) {
    const QImage image = view.grab().toImage();
    EXPECT_EQ(pixelAtMap(image, view, 1150, 250), QColor(211, 211, 211));
    // The neighbours show that the gap shifts nothing: comune 0 still takes the 8 of zone 1 and
    // comune 2 the 2 of zone 0.
    EXPECT_EQ(pixelAtMap(image, view, 1050, 250), QColor(255, 255, 255));
    EXPECT_EQ(pixelAtMap(image, view, 1250, 250), QColor(64, 0, 0));
  });
}

TEST(GraphBox, OnlyCloseEndsTheWindow) {
  const kab::Kab kab = threeSquares();
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {0, 5, 10}, 0, -1, kab.zonIndex, 3);
  plot(map, [](QDialog& dialog, views::MapView&) {
    // Sent straight to the dialog, since QDialog by default treats Escape as a rejection and would
    // close.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    // Closing gives the result 1, the same value the hook returns in plot().
    EXPECT_EQ(dialog.result(), 1);
  });
}

TEST(GraphBox, EachNewScaleFillsTheComuniOfItsClassesAndWritesItsLegend) {
  struct Case {
    const char* name;
    int colorType, numColors, colorRamp, showCounts;
    kab::Block values;
    std::vector<QColor> fills;  // of the three squares
    QStringList legend;
  };
  const std::vector<kab::Rgb> blue = kab::RampColors(kab::RAMP_BLU, 3);
  const QColor blue0(blue[0].r, blue[0].g, blue[0].b), blue1(blue[1].r, blue[1].g, blue[1].b),
      blue2(blue[2].r, blue[2].g, blue[2].b);
  const QColor darkRed(64, 0, 0), green(0, 255, 0), white(255, 255, 255);
  // Head/tail breaks split at the mean: 1000, 2000 and 30000 average 11000, so two lie below and
  // one above, and the 16 classes asked for become two. The rounded scale likewise makes two
  // classes of the four requested. In the second case the values are out of order, so the fills
  // must follow the value and not the position of the comune.
  const Case cases[] = {
      {"Quantili",
       kab::SCALE_QUANTILI,
       3,
       kab::RAMP_CLASSICA,
       0,
       {0, 5, 10},
       {darkRed, green, white},
       {"0", "0 - 5", "5 - 10"}},
      {"Quantili, Blu, counts",
       kab::SCALE_QUANTILI,
       3,
       kab::RAMP_BLU,
       1,
       {10, 0, 5},
       {blue2, blue0, blue1},
       {"0 (1)", "0 - 5 (1)", "5 - 10 (1)"}},
      {"Intervalli Naturali",
       kab::SCALE_NATURALI,
       2,
       kab::RAMP_CLASSICA,
       1,
       {0, 1, 10},
       {darkRed, darkRed, white},
       {"0 - 1 (2)", "1 - 10 (1)"}},
      {"Arrotondata",
       kab::SCALE_ARROTONDATA,
       4,
       kab::RAMP_CLASSICA,
       0,
       {0, 5, 10},
       {darkRed, darkRed, white},
       {"0 - 5", "5 - 10"}},
      {"Testa/Coda, thousands",
       kab::SCALE_TESTA_CODA,
       16,
       kab::RAMP_CLASSICA,
       1,
       {1000, 2000, 30000},
       {darkRed, darkRed, white},
       {"1.000 - 11.000 (2)", "11.000 - 30.000 (1)"}},
  };
  for (const Case& c : cases) {
    // Adds the case's name to any failure inside the loop, also to those raised in expectLegend(),
    // whose own messages do not name it.
    SCOPED_TRACE(c.name);
    kab::Kab kab = threeSquares();
    kab.colorType = c.colorType;
    kab.numColors = c.numColors;
    kab.colorRamp = c.colorRamp;
    kab.showCounts = c.showCounts;
    const kab::ThematicMap map = kab::MakeThematicMap(kab, c.values, 0, -1, kab.zonIndex, 3);
    plot(map, [&](QDialog&, views::MapView& view) {
      const QImage image = view.grab().toImage();
      // Samples the middles at 1050, 1150 and 1250.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(pixelAtMap(image, view, 1050 + i * 100, 250), c.fills[i]) << i;
      // The red outline goes with the classic colours; under another ramp the outline is a dark
      // grey.
      const QColor outline = c.colorRamp == kab::RAMP_CLASSICA ? QColor(255, 0, 0) : QColor(96, 96, 96);
      EXPECT_EQ(pixelAtMap(image, view, 1000, 200), outline);
      expectLegend(image, view, c.legend);
    });
  }
}

TEST(GraphBox, TheLegendStripWidensForItsLongestLine) {
  kab::Kab kab = threeSquares();
  kab.colorType = kab::SCALE_QUANTILI;
  kab.showCounts = 1;
  // Built before the scale is changed, so the two maps differ in their classes although they share
  // one Kab.
  const kab::ThematicMap plain = kab::MakeThematicMap(kab, {0, 5, 10}, 0, -1, kab.zonIndex, 3);
  kab.colorType = kab::SCALE_TESTA_CODA;
  const kab::ThematicMap wide = kab::MakeThematicMap(kab, {1000.125f, 2000.25f, 3000000.5f}, 0, -1, kab.zonIndex, 3);
  // The views are never shown; a resize is enough, because legendLeft() is worked out from the
  // width and the legend texts.
  views::MapView a(plain), b(wide);
  a.resize(600, 400);
  b.resize(600, 400);
  const QFontMetrics metrics(platform::microFont());
  // The strip is the longest line plus 24 pixels, measured from the right edge. The last line is
  // the longest here, as the top class has the largest numbers at both ends.
  EXPECT_EQ(b.legendLeft(), 600 - 24 - metrics.horizontalAdvance(QString::fromStdString(wide.legend.back())));
  EXPECT_LT(b.legendLeft(), a.legendLeft());
}

TEST(PlotOptBox, TheNewScalesColoursAndCounts) {
  testing_support::Desktop desk(3);
  desk.kab.colorType = kab::SCALE_NATURALI;
  desk.kab.colorRamp = kab::RAMP_VERDE;
  desk.answer({[](platform::Dialog& d) {
    EXPECT_EQ(d.text(860), "Quantili");
    EXPECT_EQ(d.text(861), "Intervalli Naturali");
    EXPECT_EQ(d.text(862), "Arrotondata");
    EXPECT_EQ(d.text(863), "Testa/Coda");
    EXPECT_EQ(d.text(870), "Colori:");
    EXPECT_EQ(d.text(872), "Mostra conteggi");
    // The old ids 802 to 804 and the new ones 860 to 863 act as one group: a single scale is
    // checked across both ranges.
    EXPECT_EQ(std::vector<bool>({d.checked(802), d.checked(803), d.checked(804), d.checked(860), d.checked(861),
                                 d.checked(862), d.checked(863), d.checked(872)}),
              std::vector<bool>({false, false, false, false, true, false, false, false}));
    EXPECT_EQ(d.count(871), 6);
    EXPECT_EQ(d.lineText(871, 0), "Classica");
    EXPECT_EQ(d.lineText(871, 5), "Rosso-Blu");
    EXPECT_EQ(d.curSel(871), kab::RAMP_VERDE);
    EXPECT_TRUE(d.isEnabled(805));
    EXPECT_EQ(limitFieldsEnabled(d), std::vector<bool>(16, false));
    // Head/tail breaks choose their own count; the others take N. Colori.
    click(d, 863);
    // Goes from 861 to 863 and on to 862, so the count list has to close and then open again.
    EXPECT_FALSE(d.isEnabled(805));
    EXPECT_FALSE(d.checked(861));
    click(d, 862);
    EXPECT_TRUE(d.isEnabled(805));
    click(d, 860);
    EXPECT_TRUE(d.checked(860));
    // Checks that choosing 860 leaves 802, from the older range, unchecked.
    EXPECT_FALSE(d.checked(802));
    d.setCurSel(871, kab::RAMP_ROSSO_BLU);
    d.setChecked(872, true);
    // Cancels with the ramp and the counts already changed, so that both must be dropped.
    return testing_support::press(d, 801);
  }});
  desk.command(kab::CMD_PLOT_OPTIONS);
  // The scale took effect at the click; colours and counts wait for OK.
  EXPECT_EQ(desk.kab.colorType, kab::SCALE_QUANTILI);
  // The ramp is still the green one set before the dialog opened, not the one picked in it.
  EXPECT_EQ(desk.kab.colorRamp, kab::RAMP_VERDE);
  EXPECT_EQ(desk.kab.showCounts, 0);

  desk.answer({[](platform::Dialog& d) {
    // Crosses the group the other way, from a new scale, kept from the cancelled run, to an old
    // one.
    click(d, 802);
    EXPECT_TRUE(d.checked(802));
    EXPECT_FALSE(d.checked(860));
    d.setCurSel(871, kab::RAMP_ROSSO_BLU);
    d.setChecked(872, true);
    // The same two choices as before, this time closed with OK, so they are stored.
    return testing_support::press(d, 800);
  }});
  desk.command(kab::CMD_PLOT_OPTIONS);
  EXPECT_EQ(desk.kab.colorType, kab::SCALE_LINEARE);
  EXPECT_EQ(desk.kab.colorRamp, kab::RAMP_ROSSO_BLU);
  EXPECT_EQ(desk.kab.showCounts, 1);
}

TEST(PlotOptBox, InvertiColoriAndTheCentreOfADivergingRamp) {
  int colorType = 0, numColors = 4, displayBN = 0, colorRamp = kab::RAMP_ROSSO_BLU, showCounts = 0, reverse = 0,
      centre = kab::kCentreNone;
  float centreValue = 0;
  std::array<float, 16> limits{};
  struct Case {
    const char* typed;
    int centre;
    float value;
  };
  // The order matters, since centreValue carries over from case to case: "media" leaves it at 0,
  // "1,5" stores 1.5, and a blank field turns the centre off but keeps the 1.5.
  const Case cases[] = {
      {"media", kab::kCentreMean, 0}, {"1,5", kab::kCentreValue, 1.5f}, {" ", kab::kCentreNone, 1.5f}};
  for (const Case& c : cases) {
    std::vector<std::string> refusals;
    ModalScript script([&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        refusals.push_back(box->text().toStdString());
        return int(kab::IDOK);
      }
      auto& d = static_cast<platform::Dialog&>(dialog);
      EXPECT_EQ(d.text(873), "Inverti colori");
      EXPECT_EQ(d.text(874), "Centro:");
      // The box must open in the state the previous run stored: unchecked, checked, unchecked over
      // the three cases.
      EXPECT_EQ(d.checked(873), reverse != 0);
      click(d, 873);
      // Each round first tries a word that is neither a number nor a known centre, which is why
      // exactly one refusal is expected per case.
      d.setText(875, "tanto");  // no number: named, and the dialog stays open
      click(d, 800);
      EXPECT_TRUE(d.isVisible());
      d.setText(875, c.typed);
      click(d, 800);
      return d.result();
    });
    // PlotOpt() writes into `reverse`, so the old value is saved for the comparison; one click per
    // round turns 0 into 1 and 1 back into 0.
    const int wasReversed = reverse;
    EXPECT_EQ(views::PlotOpt(nullptr, colorType, numColors, displayBN, limits, colorRamp, showCounts, reverse, centre,
                             centreValue),
              1);
    EXPECT_EQ(refusals, std::vector<std::string>{"Numero non valido: tanto"}) << c.typed;
    EXPECT_EQ(reverse, 1 - wasReversed) << c.typed;
    EXPECT_EQ(centre, c.centre) << c.typed;
    EXPECT_EQ(centreValue, c.value) << c.typed;
  }
}

// Three squares, the last in no zone: the map stays in its proportions,
// padded above and below, and the legend ends with the hatched "Fuori zona".
TEST(GraphBox, KeepsTheMapsProportionsAndHatchesTheComuniOfNoZone) {
  kab::Kab kab = threeSquares();
  // Only two of the three comuni get a zone; the third keeps its default index, which counts as no
  // zone.
  kab.zonIndex[0] = 0;
  kab.zonIndex[1] = 1;
  kab.numColors = 2;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {0, 10}, kab::kPerMacrozone, -1, kab.zonIndex, 2);
  ASSERT_EQ(map.noZoneLegend, "Fuori zona");
  plot(map, [&](QDialog&, views::MapView& view) {
    const QImage image = view.grab().toImage();
    const QColor ground = image.pixelColor(0, 0);
    const kab::MapTransform t = kab::MakeTransform(map.box, view.legendLeft(), view.height());
    // One scale serves both axes: the box is 300 by 100 units, so the width decides the scale and
    // the spare height becomes padding.
    EXPECT_DOUBLE_EQ(t.sx, t.sy);
    EXPECT_GT(t.oy, 10);  // three times wider than tall: padded above and below
    // Halfway down the upper padding and in the middle of the map area, so it must show the bare
    // ground.
    EXPECT_EQ(image.pixelColor(view.legendLeft() / 2, static_cast<int>(t.oy) / 2), ground);
    EXPECT_EQ(pixelAtMap(image, view, 1050, 250), QColor(64, 0, 0));
    // The comune of no zone: its grey with lines of the hatch's darker grey across it.
    std::set<QRgb> seen;
    // Walks across the third square at one height, 10 units clear of its outline. The hatch lines
    // cross this row, so at least two colours must turn up, the light grey among them.
    for (int x = 1210; x < 1290; x += 2) seen.insert(pixelAtMap(image, view, x, 250).rgb());
    EXPECT_TRUE(seen.count(QColor(211, 211, 211).rgb()));
    EXPECT_GT(seen.size(), 1u);
    // The legend's third line, after the two classes.
    const kab::LegendRow row = kab::LegendLayout(2, 3, view.legendLeft(), view.height());
    std::set<QRgb> box;
    // Goes down the legend box, leaving out 2 pixels at each end so that the frame's colour cannot
    // pass for a hatch line.
    for (int y = row.top + 2; y < row.bottom - 2; ++y) box.insert(image.pixelColor(row.left + 8, y).rgb());
    EXPECT_TRUE(box.count(QColor(211, 211, 211).rgb()));
    EXPECT_GT(box.size(), 1u);
  });
}
