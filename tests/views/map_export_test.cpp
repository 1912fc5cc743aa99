// The picture of the map through the real main window: export into PNG, SVG
// and PDF through the save dialog, and print into the PDF that
// $CORVANA_PRINTER names, from the menu and from the map window's own menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <fstream>
#include <functional>
#include <sstream>

#include "commands/map_commands.h"
#include "tests/support/desktop.h"
#include "tests/support/printer_variable.h"
#include "tests/support/session.h"
#include "views/map_picture.h"
#include "views/map_window.h"
#include "views/modal.h"

namespace {

// Reads in binary, so the bytes of a PDF arrive unchanged. A file that cannot be opened gives an
// empty string, which then fails the checks on its beginning without throwing.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The page of a one-page PDF, in points.
QSizeF pdfPage(const std::string& pdf) {
  // Looks for the first page box whose origin is 0 0. Latin-1 turns each byte into one character,
  // so binary streams around it do no harm. Without a match the size is the invalid QSizeF, -1 by
  // -1, which no size check here accepts.
  const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
  const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The main window with three square comuni side by side (300 x 100 map
// units) and one operand POP1 of 0, 5, 10 under quantiles in three classes.
struct MapDesktop : testing_support::Desktop {
  MapDesktop() : Desktop(3) {
    for (int i = 0; i < 3; ++i) {
      const short x = static_cast<short>(i * 100);
      const kab::Point square[] = {
          {x, 0}, {static_cast<short>(x + 100), 0}, {static_cast<short>(x + 100), 100}, {x, 100}};
      // Each comune owns a slot of kMaxPoints points, so comune i starts at i * kMaxPoints however
      // few points it uses. The four corners are given once, without repeating the first.
      std::copy(std::begin(square), std::end(square), kab.comPoints.begin() + i * kab::kMaxPoints);
      kab.comNumPoint[i] = 4;
    }
    testing_support::addOperand(kab, window, 0, 1, {0, 5, 10}, "POP");
    // Three quantile classes over three values put one comune in each class, which gives every
    // square its own fill and every legend line the count (1).
    kab.colorType = kab::SCALE_QUANTILI;
    kab.numColors = 3;
    kab.showCounts = 1;
  }
  // The map of the last operand as the export draws it.
  kab::ThematicMap map() const { return kab::MakeThematicMap(kab, kab::PlotOptionsOf(kab), kab::LastOperandPlot(kab)); }
  // Answers the save dialog with `path`, after checking what it proposed.
  void saveAs(const std::string& path) {
    // The hook runs after saveAs() has returned, so it holds its own copy of `path`; it also holds
    // `this`, so the desktop must still exist when the dialog opens.
    platform::setModalHook([this, path](QDialog& d) {
      auto* dialog = qobject_cast<QFileDialog*>(&d);
      EXPECT_NE(dialog, nullptr);
      // A failed EXPECT does not stop the hook, so the null case has to leave here before the
      // pointer is used.
      if (!dialog) return 0;
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      EXPECT_EQ(dialog->directory().absolutePath().toStdString(), drive.kab());
      EXPECT_EQ(dialog->selectedFiles().value(0).toStdString(), drive.kab() + "/POP1.png");
      dialog->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept, through QDialog's public one
      return dialog->result();
    });
  }
  std::string inKab(const std::string& name) const { return drive.kab() + "/" + name; }
};

}  // namespace

TEST(MapExport, PngAt300DpiWithTheMapInItsProportionsAndTheClassFills) {
  MapDesktop desk;
  desk.kab.mapReport.labels = 0;  // the squares' middles show their fills
  desk.saveAs(desk.inKab("mappa.png"));
  // Brings the item's enabled state up to date; Qt ignores trigger() on a disabled action.
  desk.window.applyMenuRules();
  ASSERT_TRUE(desk.window.action(kab::CMD_EXPORT_MAP)->isEnabled());
  desk.window.action(kab::CMD_EXPORT_MAP)->trigger();
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(desk.inKab("mappa.png"))));
  // PNG stores dots per metre: 300 / 0.0254 is 11811.02, rounded to 11811.
  EXPECT_EQ(image.dotsPerMeterX(), 11811);  // 300 dpi
  const kab::ThematicMap map = desk.map();
  const QSizeF points = views::MapPictureSize(map);
  // A point is 1/72 inch, so points times 300 / 72 gives pixels; the tolerance of 1 allows for
  // rounding to whole pixels.
  EXPECT_NEAR(image.width(), points.width() * 300 / 72, 1);
  EXPECT_NEAR(image.height(), points.height() * 300 / 72, 1);
  // Goes from map units to points of the picture and then to pixels. The callers pass the middle
  // of a square, such as (150, 50) for the second, well away from the outlines.
  auto pixel = [&](double mapX, double mapY) {
    const QPointF p = views::MapPicturePoint(map, mapX, mapY) * (300.0 / 72);
    return image.pixelColor(p.toPoint());
  };
  EXPECT_EQ(pixel(50, 50), QColor(64, 0, 0));
  EXPECT_EQ(pixel(150, 50), QColor(0, 255, 0));
  EXPECT_EQ(pixel(250, 50), QColor(255, 255, 255));
  // Square comuni stay square: as far down as across.
  const QPointF corner = views::MapPicturePoint(map, 0, 0), far = views::MapPicturePoint(map, 100, 100);
  // One step of 100 map units in both directions must cover the same distance on paper; a separate
  // scale for each axis would fail here.
  EXPECT_NEAR(far.x() - corner.x(), far.y() - corner.y(), 1e-9);
  EXPECT_GT(far.x() - corner.x(), 100);
  // The dialog may be deleted or just hidden after the export. The order of the test matters:
  // findChild is followed only when the list is not empty.
  EXPECT_TRUE(desk.window.findChildren<QFileDialog*>().isEmpty() ||
              !desk.window.findChild<QFileDialog*>()->isVisible());
}

TEST(MapExport, SvgHoldsTheTitleTheScaleAndTheLegendAsText) {
  MapDesktop desk;
  desk.kab.colorRamp = kab::RAMP_BLU;
  desk.saveAs(desk.inKab("mappa.svg"));
  desk.command(kab::CMD_EXPORT_MAP);
  const std::string svg = fileText(desk.inKab("mappa.svg"));
  ASSERT_NE(svg.find("<svg"), std::string::npos);
  // The angle brackets added around each text make the search match a whole text element, so
  // "POP1" alone is not satisfied by "(1) POP1". The counts in brackets come from showCounts.
  for (const std::string& text :
       {std::string("(1) POP1"), std::string("Scala: Quantili - POP1"), std::string("POP1"), std::string("0 (1)"),
        std::string("0 - 5 (1)"), std::string("5 - 10 (1)"), std::string("Elaborazione: Corvana")})
    EXPECT_NE(svg.find(">" + text + "<"), std::string::npos) << text;
  // Index 2 is the last of three colours, the one for the highest class. QColor::name() writes it
  // as # and six lowercase hex digits, the form searched for in the file.
  const kab::Rgb top = kab::RampColors(kab::RAMP_BLU, 3)[2];
  const QString fill = QColor(top.r, top.g, top.b).name();
  EXPECT_NE(svg.find("fill=\"" + fill.toStdString() + "\""), std::string::npos) << fill.toStdString();
}

TEST(MapExport, PdfIsOneVectorPageOfThePicturesSize) {
  MapDesktop desk;
  // The upper-case extension must choose the format just as the lower-case one does.
  desk.saveAs(desk.inKab("MAPPA.PDF"));
  desk.command(kab::CMD_EXPORT_MAP);
  const std::string pdf = fileText(desk.inKab("MAPPA.PDF"));
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const QSizeF page = pdfPage(pdf), points = views::MapPictureSize(desk.map());
  EXPECT_NEAR(page.width(), points.width(), 1);
  EXPECT_NEAR(page.height(), points.height(), 1);
  EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);  // drawn, not a picture of pixels
  // Searches for a second page object from just after the first. The newline in the pattern keeps
  // "/Type /Pages", the page tree, from counting as a page.
  EXPECT_EQ(pdf.find("/Type /Page\n", pdf.find("/Type /Page\n") + 1), std::string::npos);
}

// The save dialog's own fields make the parts of the report, and stay for the next export.
TEST(MapExport, TheSaveDialogsFieldsChooseTitlePageAndResolution) {
  MapDesktop desk;
  // Runs one export: `fill` works on the dialog's fields first, then the file is chosen and the
  // dialog accepted. `name` and `fill` are copied into the hook, which remains installed after
  // this lambda returns.
  const auto answer = [&](const std::string& name, const std::function<void(QFileDialog&)>& fill) {
    platform::setModalHook([&, name, fill](QDialog& d) {
      auto* dialog = qobject_cast<QFileDialog*>(&d);
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return 0;
      fill(*dialog);
      dialog->selectFile(QString::fromStdString(desk.inKab(name)));
      static_cast<QDialog*>(dialog)->accept();
      return dialog->result();
    });
    desk.command(kab::CMD_EXPORT_MAP);
  };
  answer("report.png", [](QFileDialog& dialog) {
    // The field starts at 300, the resolution used when nobody changes it.
    EXPECT_EQ(dialog.findChild<QSpinBox*>("dpi")->value(), 300);
    dialog.findChild<QLineEdit*>("titolo")->setText("Popolazione di prova");
    dialog.findChild<QLineEdit*>("unita")->setText("abitanti");
    dialog.findChild<QComboBox*>("pagina")->setCurrentText("A3");
    dialog.findChild<QComboBox*>("orientamento")->setCurrentText("Verticale");
    dialog.findChild<QSpinBox*>("dpi")->setValue(150);
  });
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(desk.inKab("report.png"))));
  // 150 / 0.0254 is 5905.5, rounded up to 5906.
  EXPECT_EQ(image.dotsPerMeterX(), 5906);  // 150 dpi
  // 841.89 by 1190.55 points is A3 upright, about 1754 by 2480 pixels at 150 dpi. The page now
  // sets the size of the image, not the map.
  EXPECT_NEAR(image.width(), 841.89 * 150 / 72, 1);
  EXPECT_NEAR(image.height(), 1190.55 * 150 / 72, 1);
  // Opens a second dialog and leaves its fields alone, so what it shows and what reaches the SVG
  // must come from the first export.
  answer("report.svg", [](QFileDialog& dialog) {
    EXPECT_EQ(dialog.findChild<QLineEdit*>("titolo")->text(), "Popolazione di prova");
    EXPECT_EQ(dialog.findChild<QComboBox*>("pagina")->currentText(), "A3");
  });
  const std::string svg = fileText(desk.inKab("report.svg"));
  for (const char* text : {">Popolazione di prova<", ">abitanti<", ">Scala: Quantili - POP1<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  EXPECT_EQ(svg.find(" km<"), std::string::npos);  // COMUNI.VEC has no coordinate system: no scale bar
  EXPECT_EQ(svg.find(">N<"), std::string::npos);
}

TEST(MapExport, AFileThatCannotBeWrittenFailsInEveryFormat) {
  MapDesktop desk;
  for (const char* name : {"manca/mappa.png", "manca/mappa.svg", "manca/mappa.pdf"})
    EXPECT_EQ(views::WriteMapFile(desk.map(), desk.inKab(name)), "la cartella o il file non esiste") << name;
  // The folder exists here, so it is the extension that gets refused.
  EXPECT_EQ(views::WriteMapFile(desk.map(), desk.inKab("mappa.gif")), "formato non riconosciuto");
}

TEST(MapExport, TheMapWindowsMenuPrintsLandscapeAndExports) {
  MapDesktop desk;
  const std::string printed = desk.drive.root() + "/stampa.pdf";
  // The variable must name the PDF before the print starts, and the object holds it for the rest
  // of the test.
  testing_support::PrinterVariable printer(printed);
  int step = 0;
  // This hook is entered twice, the second time from inside the first: exporting from the map
  // window opens the save dialog while the map window is still being answered. The file dialog is
  // therefore recognised first.
  platform::setModalHook([&](QDialog& d) {
    ++step;
    if (auto* file = qobject_cast<QFileDialog*>(&d)) {
      file->selectFile(QString::fromStdString(desk.inKab("dalmenu.svg")));
      static_cast<QDialog*>(file)->accept();
      return file->result();
    }
    auto* view = d.findChild<views::MapView*>();
    EXPECT_NE(view, nullptr);
    if (!view) return 0;
    QStringList texts;
    for (QAction* a : view->actions()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Esporta...", "Stampa..."}));
    EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    if (view->actions().size() == 2) {
      // Index 1 is "Stampa..." and goes straight to the PDF without a dialog; index 0 is
      // "Esporta..." and brings the nested call. That is why `step` ends at 2.
      view->actions()[1]->trigger();
      view->actions()[0]->trigger();
    }
    d.close();
    return 1;
  });
  desk.command(kab::CMD_PLOT);
  EXPECT_EQ(step, 2);  // the map window, then the save dialog
  const std::string pdf = fileText(printed);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const QSizeF page = pdfPage(pdf);
  EXPECT_GT(page.width(), page.height());  // the map is three times wider than tall
  EXPECT_NE(fileText(desk.inKab("dalmenu.svg")).find("Scala: Quantili"), std::string::npos);
}

TEST(MapExport, APrintOfATallMapIsUpright) {
  MapDesktop desk;
  // Overwrites the three squares with a column of them, 100 wide and 300 tall. The point counts
  // set by the constructor still hold, since each shape keeps four corners.
  for (int i = 0; i < 3; ++i) {
    const short y = static_cast<short>(i * 100);
    const kab::Point square[] = {
        {0, y}, {100, y}, {100, static_cast<short>(y + 100)}, {0, static_cast<short>(y + 100)}};
    std::copy(std::begin(square), std::end(square), desk.kab.comPoints.begin() + i * kab::kMaxPoints);
  }
  const std::string printed = desk.drive.root() + "/alta.pdf";
  testing_support::PrinterVariable printer(printed);
  desk.command(kab::CMD_PRINT_MAP);
  const QSizeF page = pdfPage(fileText(printed));
  EXPECT_LT(page.width(), page.height());
  EXPECT_GT(page.width(), 0);
}

// Without a printer the map print says so instead of doing nothing.
TEST(MapExport, APrintWithoutAPrinterIsTold) {
  MapDesktop desk;
  // A name that is neither a .pdf file nor, presumably on purpose, an installed printer.
  testing_support::PrinterVariable printer("nessuna-stampante-cosi");
  std::vector<std::string> told;
  platform::setModalHook([&](QDialog& d) {
    told.push_back(static_cast<QMessageBox&>(d).text().toStdString());
    return kab::IDOK;
  });
  desk.command(kab::CMD_PRINT_MAP);
  // The hook refers to `told`, which is destroyed before `desk`, so it is removed while both still
  // exist.
  platform::setModalHook({});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Nessuna stampante disponibile.\nCORVANA_PRINTER indica la stampante o un file .pdf");
}
