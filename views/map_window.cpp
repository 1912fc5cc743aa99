#include "views/map_window.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/thread_pool.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "views/dialog_builder.h"
#include "views/map_picture.h"
#include "views/micro_font.h"
#include "views/modal.h"

namespace views {

namespace {

QColor color(const kab::Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

// The map window ends only with Close (its button, the system menu, Alt+F4);
// every other command does nothing.
class PlotProc : public platform::DialogProc {
 public:
  void command(platform::Dialog& d, int id, platform::Notify code) override {
    if (id == kab::IDCANCEL && code == platform::Notify::Clicked) d.end(1);
  }
};

// Escape is a command like any other for the map window: it does not close it.
class IgnoreEscape : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  }
};

}  // namespace

MapView::MapView(kab::ThematicMap map, const MapActions& actions, QWidget* parent)
    : QWidget(parent), map_(std::move(map)) {
  setAutoFillBackground(true);
  setMinimumSize(40, 40);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  auto add = [this](const char* label, const std::function<void()>& run) {
    if (!run) return;
    auto* a = new QAction(QString::fromUtf8(label), this);
    connect(a, &QAction::triggered, this, run);
    addAction(a);
  };
  add("Esporta...", actions.exportMap);
  add("Stampa...", actions.printMap);
  // Made once: a paint of thousands of comuni then only draws.
  polygons_.reserve(map_.polygons.size());
  brushes_.reserve(map_.polygons.size());
  for (const kab::PlotPolygon& p : map_.polygons) {
    polygons_.push_back(ComuneRings(map_, p));
    QRectF bounds;
    for (const QPolygonF& ring : polygons_.back()) bounds |= ring.boundingRect();
    bounds_.push_back(bounds);
    brushes_.push_back(QBrush(color(kab::BrushColor(map_, p.brush))));
  }
}

int MapView::legendLeft() const {
  // The strip is as wide as "%.2f - %.2f" of the maximum twice, or as the
  // widest legend line when one is wider (counts, parted thousands).
  const QFontMetrics metrics(platform::microFont());
  int widest = metrics.horizontalAdvance(QString::fromStdString(kab::LegendWidthText(map_.stats)));
  for (const std::string& line : map_.legend)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
  return width() - (widest + 24);
}

void MapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(platform::microFont());
  paintComuni(painter);
  paintLegend(painter);
}

void MapView::paintComuni(QPainter& painter) const {
  const kab::MapTransform t = kab::MakeTransform(map_.box, legendLeft(), height());
  painter.save();
  painter.setTransform(QTransform(t.sx, 0, 0, t.sy, t.ox - t.x1 * t.sx, t.oy - t.y1 * t.sy));
  const QColor outline(map_.outline.r, map_.outline.g, map_.outline.b);  // red about the classic palette
  QPen redPen(outline, 1);
  redPen.setCosmetic(true);           // one pixel at least, however small the map units
  const QPen bigRedPen(outline, 16);  // 16 map units wide
  auto drawAll = [&](const QPen& pen) {
    painter.setPen(pen);
    for (std::size_t k = 0; k < polygons_.size(); ++k) {
      painter.setBrush(brushes_[k]);
      painter.drawPath(RingsPath(polygons_[k]));
    }
  };
  if (map_.zType == kab::kPerMacrozone) {
    // The zones' outer borders stand out: a wide outline first, then the
    // fills alone over the inner lines.
    drawAll(bigRedPen);
    drawAll(Qt::NoPen);
    PaintNoZoneHatch(painter, map_, 1 / t.sx);
  } else {
    paintInBands(painter, redPen);
  }
  painter.restore();
}

// The comuni with one pen over the window, in horizontal bands painted side
// by side on the pool, each by its own painter on its rows of one picture,
// which is then laid over the window at once. A band draws only the comuni
// that reach it.
void MapView::paintInBands(QPainter& painter, const QPen& pen) const {
  const QTransform toWindow = painter.transform();
  const QRect area = painter.viewport();
  const qreal ratio = painter.device()->devicePixelRatioF();  // pixels of the screen per unit of the window
  QImage picture((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  uchar* const bits = picture.bits();
  const int height = picture.height();
  const int bands = std::max(1, std::min(kab::poolThreads(), height / 16));
  kab::parallelFor(bands, 1, [&](int first, int last) {
    for (int b = first; b < last; ++b) {
      const int top = height * b / bands, bottom = height * (b + 1) / bands;
      QImage rows(bits + top * picture.bytesPerLine(), picture.width(), bottom - top,
                  static_cast<int>(picture.bytesPerLine()), picture.format());
      rows.setDevicePixelRatio(ratio);
      QPainter band(&rows);
      band.setTransform(toWindow * QTransform::fromTranslate(-area.left(), -area.top() - top / ratio));
      band.setPen(pen);
      const QRectF reach(0, top / ratio - 2, area.width(), (bottom - top) / ratio + 4);
      for (std::size_t k = 0; k < polygons_.size(); ++k) {
        if (!toWindow.mapRect(bounds_[k]).translated(-area.left(), -area.top()).intersects(reach)) continue;
        band.setBrush(brushes_[k]);
        band.drawPath(RingsPath(polygons_[k]));
      }
    }
  });
  picture.setDevicePixelRatio(ratio);
  painter.resetTransform();
  painter.drawImage(area.topLeft(), picture);
}

void MapView::paintLegend(QPainter& painter) const {
  painter.setPen(Qt::black);
  // The classes, then the values in no class and the comuni outside every zone.
  std::vector<std::pair<QColor, std::string>> lines;
  for (int k = 0; k < map_.classes.plotNumColors; ++k)
    lines.emplace_back(color(map_.colors[map_.classes.colIndex[k]]), map_.legend[static_cast<std::size_t>(k)]);
  if (!map_.invalidLegend.empty()) lines.emplace_back(color(kab::kInvalidColor), map_.invalidLegend);
  if (!map_.noZoneLegend.empty()) lines.emplace_back(color(kab::kNoZoneColor), map_.noZoneLegend);
  const int rows = static_cast<int>(lines.size());
  const int ascent = painter.fontMetrics().ascent();
  for (int k = 0; k < rows; ++k) {
    const kab::LegendRow row = kab::LegendLayout(k, rows, legendLeft(), height());
    const auto& [fill, text] = lines[static_cast<std::size_t>(k)];
    painter.setBrush(fill);
    const QRect box(QPoint(row.left, row.top), QPoint(row.right - 1, row.bottom - 1));
    painter.drawRect(box);
    if (text == map_.noZoneLegend) {
      QPainterPath area;
      area.addRect(box);
      Hatch(painter, area, 4, 1);
    }
    painter.drawText(row.textX, row.textY + ascent, QString::fromStdString(text));
  }
}

void DoPlot(QWidget* parent, const kab::ThematicMap& map, const std::string& title, const MapActions& actions) {
  PlotProc proc;
  platform::Dialog dialog(kab::GRAPHBOX(), proc, parent);
  // An empty title would show the program's name: one blank shows none.
  dialog.setWindowTitle(title.empty() ? QStringLiteral(" ") : QString::fromStdString(title));
  dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowMaximizeButtonHint);
  IgnoreEscape ignoreEscape;
  dialog.installEventFilter(&ignoreEscape);
  dialog.layout()->setContentsMargins(0, 0, 0, 0);
  dialog.layout()->addWidget(new MapView(map, actions, &dialog));
  dialog.resize(622, 442);  // 311 x 221 dialog units
  platform::runModal(dialog);
}

}  // namespace views
