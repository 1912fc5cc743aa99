// corvana_screenshots OUTDIR: the first steps of the README, shot from the
// real main window on a copy of the sample region (tools/screenshots.sh):
// load POP2011, convert it to the provinces, plot it, export the map. Each
// dialog is answered as a person would, and shot over the window while it is
// up, so the pictures show what the program shows.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "commands/startup.h"
#include "model/kab_state.h"
#include "platform/drive_lock.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"
#include "views/main_window.h"
#include "views/modal.h"
#include "views/qt_texts.h"

namespace {

namespace fs = std::filesystem;

int pictures = 0;  // written so far; a step whose dialog never came writes none
constexpr int kPictures = 5;

void save(const QImage& picture, const fs::path& file) {
  if (picture.save(QString::fromStdString(file.string())))
    ++pictures;
  else
    std::cerr << "corvana_screenshots: cannot write " << file << "\n";
}

// The dialog as a window manager would frame it: a border and its title.
QPixmap framed(QWidget& dialog) {
  const QPixmap content = dialog.grab();
  const int bar = 26;
  QPixmap out(content.width() + 2, content.height() + bar + 1);
  out.fill(QColor(60, 60, 60));
  QPainter p(&out);
  p.fillRect(1, 1, content.width(), bar - 1, QColor(225, 225, 225));
  p.setPen(Qt::black);
  p.drawText(QRect(8, 1, content.width() - 16, bar - 1), Qt::AlignVCenter | Qt::AlignLeft, dialog.windowTitle());
  p.drawPixmap(1, bar, content);
  return out;
}

// The main window, with `dialog` over it when one is up.
void shoot(QWidget& window, QWidget* dialog, const fs::path& file) {
  QApplication::processEvents();
  QPixmap picture = window.grab();
  if (dialog) {
    const QPixmap top = framed(*dialog);
    QPainter p(&picture);
    p.fillRect(picture.rect(), QColor(0, 0, 0, 40));
    p.drawPixmap((picture.width() - top.width()) / 2, (picture.height() - top.height()) / 3, top);
  }
  save(picture.toImage(), file);
}

// Chooses the file `name` in the list of a load dialog, as a click does.
void choose(platform::Dialog& d, const std::string& name) {
  for (int i = 0; i < d.count(kab::loadbox::kFiles); ++i) {
    if (d.lineText(kab::loadbox::kFiles, i).rfind(name, 0) == 0) {
      d.setSelected(kab::loadbox::kFiles, i, true);
      d.sendCommand(kab::loadbox::kFiles, platform::Notify::SelChange);
    }
  }
}

// The next dialog, whatever it is, gets `answer`; the hook then cancels any other.
void answerNext(std::function<int(QDialog&)> answer) {
  platform::setModalHook([answer](QDialog& d) {
    const auto once = answer;  // the hook that holds `answer` goes now
    platform::setModalHook([](QDialog&) { return 0; });
    return once(d);
  });
}

// A copy of the sample region as the drive root, removed at the end.
struct SampleRoot {
  SampleRoot() {
    char pattern[] = "/tmp/corvana-screenshots.XXXXXX";
    root = mkdtemp(pattern);
    fs::copy(fs::path(CORVANA_SOURCE_DIR) / "data/sample/KAB", root / "KAB", fs::copy_options::recursive);
    fs::create_directories(root / "MULTI");
    setenv("CORVANA_ROOT", root.c_str(), 1);
  }
  ~SampleRoot() { fs::remove_all(root); }
  fs::path root;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "uso: corvana_screenshots OUTDIR\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Corvana");
  views::InstallItalianQtTexts();
  const fs::path out = fs::absolute(argv[1]);  // the program works in the drive root
  fs::create_directories(out);
  const SampleRoot sample;

  kab::Kab kab;
  kab::MainWindow window(kab);
  const platform::DriveRootLock lock;
  if (!kab::TakeDriveRoot(window, lock) || !kab::InitInstance(kab, window)) return 1;
  window.resize(960, 600);
  window.show();

  // 1. Operando > Carica...: POP2011, the population of 2011.
  answerNext([&](QDialog& d) {
    auto& dialog = static_cast<platform::Dialog&>(d);
    choose(dialog, "POP2011");
    shoot(window, &d, out / "primi-passi-1-carica.png");
    dialog.sendCommand(kab::loadbox::kOk, platform::Notify::Clicked);
    return d.result();
  });
  window.applyMenuRules();
  window.action(kab::CMD_OP_LOAD)->trigger();
  shoot(window, nullptr, out / "primi-passi-2-operando.png");

  // 2. Zonizzazione > Per Macrozone...: the provinces, summing the comuni.
  answerNext([&](QDialog& d) {
    auto& dialog = static_cast<platform::Dialog&>(d);
    choose(dialog, "PROVINCE");
    shoot(window, &d, out / "primi-passi-3-province.png");
    dialog.sendCommand(kab::loadbox::kOk, platform::Notify::Clicked);
    return d.result();
  });
  window.applyMenuRules();
  window.action(kab::CMD_PER_MACROZONE)->trigger();

  // 3. Grafico > Plotta Ultimo Operando...: the map of the provinces.
  answerNext([&](QDialog& d) {
    d.resize(760, 520);
    shoot(window, &d, out / "primi-passi-4-mappa.png");
    return 0;
  });
  window.applyMenuRules();
  window.action(kab::CMD_PLOT)->trigger();

  // 4. Grafico > Esporta Mappa...: the picture written, as it comes out.
  const fs::path exported = sample.root / "KAB" / "POPPRV.png";
  answerNext([&](QDialog& d) {
    auto* dialog = qobject_cast<QFileDialog*>(&d);
    if (!dialog) return 0;
    dialog->selectFile(QString::fromStdString(exported.string()));
    static_cast<QDialog*>(dialog)->accept();
    return d.result();
  });
  window.applyMenuRules();
  window.action(kab::CMD_EXPORT_MAP)->trigger();
  const QImage map(QString::fromStdString(exported.string()));
  if (!map.isNull()) save(map.scaledToWidth(760, Qt::SmoothTransformation), out / "primi-passi-5-esportata.png");
  if (pictures == kPictures) return 0;
  std::cerr << "corvana_screenshots: " << pictures << " of " << kPictures << " pictures made\n";
  return 1;
}
