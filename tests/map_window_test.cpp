/*
 * Drives the plot options dialog and the map window without a user. Both are modal, so each test
 * supplies a function that receives the open dialog, clicks and reads it, and returns a result;
 * the checks after the call then look at what was stored. The map tests build three square comuni,
 * turn them into a ThematicMap, open the window through DoPlot and compare single pixels of a
 * grabbed image with the expected class colours.
 */
#include "views/map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include "commands/commands.h"
#include "views/dialog_builder.h"
#include "views/micro_font.h"
#include "views/modal.h"
#include "resources/dialog_templates.h"
#include "tests/support/desktop.h"
#include "views/plot_options_dialog.h"

namespace {

// Installs a modal hook for the length of a scope. The destructor clears the hook and does not
// bring back an earlier one, so when several scripts live in one scope the latest constructed is
// the one in force.
struct ModalScript {
  explicit ModalScript(platform::ModalHook hook) { platform::setModalHook(std::move(hook)); }
  ~ModalScript() { platform::setModalHook({}); }
};

// The cast is unchecked: the id must belong to a button that exists in the dialog.
void click(platform::Dialog& d, int id) {
  static_cast<QAbstractButton*>(d.item(id))->click();
}

// The sixteen limit fields have consecutive ids, so field 810 + k shows limits[k]; 813, for
// instance, shows limits[3].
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
  // The variable may share its name with the namespace: a name before :: is looked up only among
  // namespaces and types, so kab::Point below still resolves.
  kab::Kab kab;
  kab.numCom = 3;
  for (int i = 0; i < 3; ++i) {
    const short x = static_cast<short>(1000 + i * 100);
    const kab::Point square[] = {
        {x, 200}, {static_cast<short>(x + 100), 200}, {static_cast<short>(x + 100), 300}, {x, 300}};
    // comPoints is one flat array with kMaxPoints places per comune, so square i starts at i *
    // kMaxPoints however few points it has; comNumPoint says how many of them count.
    std::copy(std::begin(square), std::end(square), kab.comPoints.begin() + i * kab::kMaxPoints);
    kab.comNumPoint[i] = 4;
  }
  kab.numColors = 3;
  return kab;
}

// Runs GRAPHBOX and hands its map widget, shown, to `look`.
void plot(const kab::ThematicMap& map, const std::function<void(QDialog&, views::MapView&)>& look,
          const std::string& title = {}) {
  // Without this flag a hook that never ran, or a dialog without a map view, would skip all the
  // checks in `look` and the test could still pass.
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
  views::DoPlot(nullptr, map, title);
  EXPECT_TRUE(looked);
}

// Converts map units to pixels with the transform for the view's present size, the map taking the
// width left of the legend. The image must therefore be grabbed after the last resize.
QColor pixelAtMap(const QImage& image, const views::MapView& view, double mapX, double mapY) {
  const kab::MapTransform t = kab::MakeTransform(view.map().box, view.legendLeft(), view.height());
  return image.pixelColor(static_cast<int>(t.x(mapX)), static_cast<int>(t.y(mapY)));
}

}  // namespace

TEST(PlotOptBox, ShowsTheOptionsAndScaleAndClassesChangeAtTheClick) {
  testing_support::Desktop desk(3);
  // Type 2 is the manual scale, so button 804 must come up checked. limits[1] is left unset and
  // limits[3] lies beyond the three classes, to see what the fields do with each.
  desk.kab.colorType = 2;
  desk.kab.numColors = 3;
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
    // The list counts from 0 and the classes from 1, so three classes are entry 2.
    EXPECT_EQ(d.curSel(805), 2);
    // Only the first three fields hold numbers; the 9 in limits[3] stays hidden behind "--" until
    // a fourth class opens its field.
    std::vector<std::string> fields(16, "--");
    fields[0] = "1.500000";
    fields[1] = "0.000000";
    fields[2] = "3.000000";
    EXPECT_EQ(limitFields(d), fields);
    std::vector<bool> open(16, false);
    open[0] = open[1] = open[2] = true;
    EXPECT_EQ(limitFieldsEnabled(d), open);
    EXPECT_TRUE(d.isEnabled(805));

    d.setCurSel(805, 3);  // four classes: a fourth field opens
    EXPECT_EQ(d.text(813), "9.000000");
    EXPECT_TRUE(d.isEnabled(813));
    click(d, 803);  // mean-variance: no fields, no class count
    EXPECT_EQ(std::vector<bool>({d.checked(802), d.checked(803), d.checked(804)}),
              std::vector<bool>({false, true, false}));
    EXPECT_EQ(limitFields(d), std::vector<std::string>(16, "--"));
    EXPECT_EQ(limitFieldsEnabled(d), std::vector<bool>(16, false));
    EXPECT_FALSE(d.isEnabled(805));
    // The scale of button 802 takes a class count but no limits, so the list opens again while the
    // fields stay shut.
    click(d, 802);
    EXPECT_TRUE(d.isEnabled(805));
    EXPECT_FALSE(d.isEnabled(810));
    // This change must be dropped, since the dialog is left through 801 and not through OK.
    d.setChecked(850, false);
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
  int colorType = 0, numColors = 16, displayBN = 0;
  std::array<float, 16> limits{};
  // Lies past the three classes chosen below, so it must come through both OKs unchanged.
  limits[5] = 6.0f;
  int result = -1;
  // An open field that holds no number is named, and the dialog stays open.
  std::vector<std::string> refusals;
  // The same hook also answers the warning box, which opens while the click on OK is still
  // running; `refusals` is therefore filled by the time that click returns. The box has to be
  // recognised first, because the cast to platform::Dialog holds only for the options dialog.
  ModalScript manual([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      refusals.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      return int(kab::IDOK);
    }
    auto& d = static_cast<platform::Dialog&>(dialog);
    click(d, 804);
    d.setCurSel(805, 2);
    d.setText(810, "-2,5");  // a decimal comma
    d.setText(811, "1e3xyz");
    d.setText(812, "abc");
    click(d, 850);
    click(d, 800);
    // Fields 811 and 812 are both wrong, yet only the first is named. Text after a valid number
    // spoils it: "1e3xyz" is not read as 1000.
    EXPECT_EQ(refusals, std::vector<std::string>{"Opzioni Grafico: Numero non valido: 1e3xyz"});
    EXPECT_TRUE(d.isVisible());
    d.setText(811, "1e3");
    click(d, 800);
    EXPECT_EQ(refusals.back(), "Opzioni Grafico: Numero non valido: abc");
    // Spaces around the number and a decimal comma are both accepted.
    d.setText(812, " 7,25 ");
    click(d, 800);
    return d.result();
  });
  result = views::PlotOpt(nullptr, colorType, numColors, displayBN, limits);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(refusals.size(), 2u);
  EXPECT_EQ(colorType, 2);
  EXPECT_EQ(numColors, 3);
  EXPECT_EQ(displayBN, 1);
  EXPECT_EQ(std::vector<float>(limits.begin(), limits.begin() + 6), (std::vector<float>{-2.5f, 1000, 7.25f, 0, 0, 6}));

  // Under an automatic scale the fields read "--", and OK stores them as 0.
  ModalScript linear([](QDialog& dialog) {
    auto& d = static_cast<platform::Dialog&>(dialog);
    click(d, 802);
    // A click toggles the switch, which the first OK left at 1, so this one turns it off.
    click(d, 850);
    click(d, 800);
    return d.result();
  });
  views::PlotOpt(nullptr, colorType, numColors, displayBN, limits);
  EXPECT_EQ(colorType, 0);
  EXPECT_EQ(displayBN, 0);
  // The class count is still 3, so OK writes over the first limits and stops before limits[5].
  EXPECT_EQ(limits[0], 0.0f);
  EXPECT_EQ(limits[1], 0.0f);
  EXPECT_EQ(limits[5], 6.0f);

  // Escape is "Annulla".
  ModalScript escape([](QDialog& dialog) {
    auto& d = static_cast<platform::Dialog&>(dialog);
    click(d, 850);
    d.reject();
    return d.result();
  });
  EXPECT_EQ(views::PlotOpt(nullptr, colorType, numColors, displayBN, limits), 0);
  EXPECT_EQ(displayBN, 0);
}

TEST(GraphBox, FillsEachComuneWithItsClassColourAndDrawsTheLegend) {
  const kab::Kab kab = threeSquares();
  // The range 0 to 10 splits into three equal classes of 3.33, so 5 falls in the middle one; the
  // maximum, 10, belongs to the last class and does not fall outside.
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
    // Two pixels below one fifth and three fifths of the height lie the boxes of classes 0 and 2,
    // which must match the colours on the map.
    EXPECT_EQ(image.pixelColor(view.legendLeft() + 8, view.height() / 5 + 2), QColor(64, 0, 0));
    EXPECT_EQ(image.pixelColor(view.legendLeft() + 8, 3 * view.height() / 5 + 2), QColor(255, 255, 255));

    // The legend texts, as the micro font writes them beside each box.
    const QStringList texts{"0.00 - 3.33", "3.33 - 6.67", "6.67 - 10.00"};
    // The expected picture is the grab itself with each text area wiped to the background and
    // written afresh in the same font, so the comparison is exact without depending on how this
    // machine draws the letters.
    QImage expected = image.copy();
    const QFontMetrics metrics(platform::microFont());
    for (int k = 0; k < 3; ++k) {
      const kab::LegendRow row = kab::LegendLayout(k, 3, view.legendLeft(), view.height());
      const QRect area(row.textX, row.textY, image.width() - row.textX, metrics.height());
      QPainter painter(&expected);
      painter.fillRect(area, image.pixelColor(image.width() - 1, 0));
      painter.setFont(platform::microFont());
      painter.setPen(Qt::black);
      // drawText wants the baseline while textY is the top of the line, hence the ascent.
      painter.drawText(row.textX, row.textY + metrics.ascent(), texts[k]);
      painter.end();
      EXPECT_TRUE(image.copy(area) == expected.copy(area)) << texts[k].toStdString();
      EXPECT_FALSE(image.copy(area) == QImage(area.size(), image.format())) << "blank " << k;
    }

    // Resizing maps the same box onto the new area.
    dialog.resize(300, 200);
    // Pending events are handled first, so that the view has its new size before it is grabbed.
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
  plot(
      map, [](QDialog& dialog, views::MapView&) { EXPECT_EQ(dialog.windowTitle(), "1^ Articolazione: CASA"); },
      "1^ Articolazione: CASA");
}

TEST(GraphBox, GreyScaleAndZonesDrawnWithTheirFills) {
  kab::Kab kab = threeSquares();
  kab.displayBN = 1;
  kab.numColors = 2;
  // With 1 as the third argument the values belong to zones and zonIndex leads from comune to
  // zone. Comuni 0 and 2 take the 8 of zone 1, which is the upper class and white; comune 1 takes
  // the 2 of zone 0, the lower class and black.
  kab.zonIndex[0] = 1;
  kab.zonIndex[1] = 0;
  kab.zonIndex[2] = 1;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {2, 8}, 1, -1, kab.zonIndex, 2);
  plot(map, [&](QDialog&, views::MapView& view) {
    const QImage image = view.grab().toImage();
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
  kab.zonIndex[1] = -1;  // left out by the zoning
  kab.zonIndex[2] = 0;
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {2, 8}, 1, -1, kab.zonIndex, 2);
  plot(map, [&](QDialog&, views::MapView& view) {
    const QImage image = view.grab().toImage();
    // The light grey belongs to neither class: the lower one is (64, 0, 0) and the upper one
    // white, as the two neighbours show.
    EXPECT_EQ(pixelAtMap(image, view, 1150, 250), QColor(211, 211, 211));
    EXPECT_EQ(pixelAtMap(image, view, 1050, 250), QColor(255, 255, 255));
    EXPECT_EQ(pixelAtMap(image, view, 1250, 250), QColor(64, 0, 0));
  });
}

TEST(GraphBox, OnlyCloseEndsTheWindow) {
  const kab::Kab kab = threeSquares();
  const kab::ThematicMap map = kab::MakeThematicMap(kab, {0, 5, 10}, 0, -1, kab.zonIndex, 3);
  plot(map, [](QDialog& dialog, views::MapView&) {
    // Escape would normally reject a QDialog. sendEvent delivers the key at once, so the next
    // check already sees its effect.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    // Closing must give 1, where a plain QDialog would report 0 for rejected.
    EXPECT_EQ(dialog.result(), 1);
  });
}
