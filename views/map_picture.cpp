#include "views/map_picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "commands/map_commands.h"
#include "platform/atomic_write.h"
#include "platform/system_reason.h"
#include "views/run_printer.h"

namespace views {

namespace {

// The layout of the picture, in points.
constexpr double kMargin = 24, kGap = 18;
constexpr double kMapWidth = 540, kMapMaxHeight = 720;  // the map's room, kept in proportion
constexpr double kTitleSize = 16, kScaleSize = 11, kLegendSize = 10, kCreditSize = 8;
constexpr double kRow = 16, kBox = 12, kBoxGap = 6;
constexpr double kPngDpi = 300;

QFont pictureFont(double pixelSize, bool bold = false) {
  QFont f("Helvetica");
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(static_cast<int>(pixelSize));
  f.setBold(bold);
  return f;
}

QColor color(const kab::Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

QString text(const std::string& s) {
  return QString::fromStdString(s);
}

// The map's width and height in map units, one unit at least.
QSizeF boxExtent(const kab::PlotBox& box) {
  return {static_cast<double>(std::max(box.x2 - box.x1, 1)), static_cast<double>(std::max(box.y2 - box.y1, 1))};
}

// The room of the map: its proportions within kMapWidth x kMapMaxHeight.
QSizeF mapRoom(const kab::ThematicMap& map) {
  const QSizeF extent = boxExtent(map.box);
  const double scale = std::min(kMapWidth / extent.width(), kMapMaxHeight / extent.height());
  return extent * scale;
}

double legendWidth(const kab::ThematicMap& map) {
  const QFontMetricsF metrics(pictureFont(kLegendSize));
  double widest = 0;
  for (const std::string& line : map.legend) widest = std::max(widest, metrics.horizontalAdvance(text(line)));
  widest = std::max(widest, metrics.horizontalAdvance(text(map.invalidLegend)));
  return kBox + kBoxGap + widest;
}

double headingHeight() {
  return QFontMetricsF(pictureFont(kTitleSize, true)).height() + QFontMetricsF(pictureFont(kScaleSize)).height() +
         kGap / 2;
}

// The map's room in the picture, below the heading.
QRectF mapRect(const kab::ThematicMap& map) {
  return {QPointF(kMargin, kMargin + headingHeight()), mapRoom(map)};
}

// Map units onto the room, with the same scale both ways; y grows downward.
QTransform mapTransform(const kab::ThematicMap& map) {
  const QRectF room = mapRect(map);
  const double scale = room.width() / boxExtent(map.box).width();
  QTransform t;
  t.translate(room.left(), room.top());
  t.scale(scale, scale);
  t.translate(-std::min(map.box.x1, map.box.x2), -std::min(map.box.y1, map.box.y2));
  return t;
}

void paintComuni(QPainter& painter, const kab::ThematicMap& map) {
  const QTransform t = mapTransform(map);
  const double scale = t.m11();
  painter.save();
  painter.setTransform(t, true);
  const QPen thin(color(map.outline), 0.25 / scale);  // a quarter point: thin enough for thousands of comuni
  const QPen wide(color(map.outline), 16);            // 16 map units, as on the screen
  auto drawAll = [&](const QPen& pen) {
    painter.setPen(pen);
    for (const kab::PlotPolygon& p : map.polygons) {
      painter.setBrush(color(kab::BrushColor(map, p.brush)));
      painter.drawPath(RingsPath(ComuneRings(map, p)));
    }
  };
  if (map.zType == kab::kPerMacrozone) {
    drawAll(wide);
    drawAll(Qt::NoPen);
  } else {
    drawAll(thin);
  }
  painter.restore();
}

// The legend's lines: the classes', then the values in no class.
std::vector<std::pair<kab::Rgb, std::string>> legendRows(const kab::ThematicMap& map) {
  std::vector<std::pair<kab::Rgb, std::string>> rows;
  for (std::size_t k = 0; k < map.legend.size(); ++k)
    rows.emplace_back(map.colors[map.classes.colIndex[k]], map.legend[k]);
  if (!map.invalidLegend.empty()) rows.emplace_back(kab::kInvalidColor, map.invalidLegend);
  return rows;
}

void paintLegend(QPainter& painter, const kab::ThematicMap& map, QPointF topLeft) {
  painter.setFont(pictureFont(kLegendSize));
  const QFontMetricsF metrics(painter.font());
  const auto rows = legendRows(map);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const double top = topLeft.y() + static_cast<double>(k) * kRow;
    painter.setPen(QPen(Qt::black, 0.5));
    painter.setBrush(color(rows[k].first));
    painter.drawRect(QRectF(topLeft.x(), top, kBox, kBox));
    painter.setPen(Qt::black);
    const double baseline = top + kBox / 2 + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(topLeft.x() + kBox + kBoxGap, baseline), text(rows[k].second));
  }
}

// The picture in points at the painter's origin.
void paintPicture(QPainter& painter, const kab::ThematicMap& map) {
  const QSizeF size = MapPictureSize(map);
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  painter.setPen(Qt::black);
  painter.setFont(pictureFont(kTitleSize, true));
  const QFontMetricsF titleMetrics(painter.font());
  painter.drawText(QPointF(kMargin, kMargin + titleMetrics.ascent()), text(map.title));
  painter.setFont(pictureFont(kScaleSize));
  const QFontMetricsF scaleMetrics(painter.font());
  painter.drawText(QPointF(kMargin, kMargin + titleMetrics.height() + scaleMetrics.ascent()), text(map.scale));
  const QRectF room = mapRect(map);
  paintComuni(painter, map);
  paintLegend(painter, map, QPointF(room.right() + kGap, room.top()));
  if (!map.credit.empty()) {
    painter.setPen(Qt::black);
    painter.setFont(pictureFont(kCreditSize));
    painter.drawText(QPointF(kMargin, size.height() - kMargin / 2), text(map.credit));
  }
}

// The picture in the bytes of a PNG, an SVG or a PDF file; empty when it could not be drawn.
QByteArray pngBytes(const kab::ThematicMap& map) {
  const QSizeF size = MapPictureSize(map) * (kPngDpi / 72);
  QImage image(size.toSize(), QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(std::lround(kPngDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  RenderMap(painter, map, image.rect());
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? bytes : QByteArray();
}

QByteArray svgBytes(const kab::ThematicMap& map) {
  const QSizeF size = MapPictureSize(map);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  svg.setResolution(72);
  svg.setTitle(text(map.title));
  svg.setDescription(text(map.scale));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  paintPicture(painter, map);
  return painter.end() ? bytes : QByteArray();
}

QByteArray pdfBytes(const kab::ThematicMap& map) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(text(map.title));
    pdf.setCreator("Corvana");
    pdf.setPageLayout(QPageLayout(QPageSize(MapPictureSize(map), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    RenderMap(painter, map, QRectF(0, 0, pdf.width(), pdf.height()));
    if (!painter.end()) return {};
  }
  return bytes;
}

}  // namespace

QSizeF MapPictureSize(const kab::ThematicMap& map) {
  const QSizeF room = mapRoom(map);
  const double titleWidth = std::max(QFontMetricsF(pictureFont(kTitleSize, true)).horizontalAdvance(text(map.title)),
                                     QFontMetricsF(pictureFont(kScaleSize)).horizontalAdvance(text(map.scale)));
  const double width = std::max(room.width() + kGap + legendWidth(map), titleWidth);
  const double height = std::max(room.height(), static_cast<double>(legendRows(map).size()) * kRow);
  return {std::ceil(2 * kMargin + width), std::ceil(2 * kMargin + headingHeight() + height)};
}

QPointF MapPicturePoint(const kab::ThematicMap& map, double mapX, double mapY) {
  return mapTransform(map).map(QPointF(mapX, mapY));
}

void RenderMap(QPainter& painter, const kab::ThematicMap& map, const QRectF& target) {
  const QSizeF size = MapPictureSize(map);
  const double scale = std::min(target.width() / size.width(), target.height() / size.height());
  painter.save();
  painter.translate(target.center() - QPointF(size.width(), size.height()) * scale / 2);
  painter.scale(scale, scale);
  paintPicture(painter, map);
  painter.restore();
}

std::string WriteMapFile(const kab::ThematicMap& map, const std::string& path) {
  QByteArray bytes;
  switch (kab::MapFormatOf(path)) {
    case kab::MapFormat::Png:
      bytes = pngBytes(map);
      break;
    case kab::MapFormat::Svg:
      bytes = svgBytes(map);
      break;
    case kab::MapFormat::Pdf:
      bytes = pdfBytes(map);
      break;
    default:
      return "formato non riconosciuto";
  }
  if (bytes.isEmpty()) return "il disegno della mappa non e' riuscito";
  // Whole or not at all: the old file stays until the new one is on the disk.
  int error = 0;
  const auto write = [&bytes](std::FILE* f) {
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f) ==
           static_cast<std::size_t>(bytes.size());
  };
  if (platform::writeFileAtomically(path, write, &error)) return "";
  const std::string reason = platform::systemReason(error);
  return reason.empty() ? "errore di scrittura" : reason;
}

std::vector<QPolygonF> ComuneRings(const kab::ThematicMap& map, const kab::PlotPolygon& p) {
  std::vector<QPolygonF> rings;
  if (!map.shapes) {
    QPolygonF polygon;
    for (const kab::Point& point : p.points) polygon << QPointF(point.x, point.y);
    rings.push_back(std::move(polygon));
    return rings;
  }
  for (const kab::MapRing& ring : map.shapes->comuni[static_cast<std::size_t>(p.comune)]) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(ring.size()));
    for (const kab::MapPoint& point : ring) polygon << QPointF(point.x, point.y);
    rings.push_back(std::move(polygon));
  }
  return rings;
}

QPainterPath RingsPath(const std::vector<QPolygonF>& rings) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);  // a hole shows what lies under it: the enclave inside its neighbour
  for (const QPolygonF& ring : rings) {
    path.addPolygon(ring);
    path.closeSubpath();
  }
  return path;
}

std::string PrintMap(const kab::ThematicMap& map) {
  Printer printer = GetPrinterDC();
  if (!printer.printer) return "Nessuna stampante disponibile.\nCORVANA_PRINTER indica la stampante o un file .pdf";
  const QSizeF extent = boxExtent(map.box);
  printer.printer->setPageOrientation(extent.width() > extent.height() ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
  printer.printer->setDocName(text(map.title));
  QPainter painter;
  const std::string failed = "Impossibile stampare la mappa su " + printer.device;
  if (!painter.begin(printer.printer.get())) return failed + ": " + printer.cannotBegin();
  RenderMap(painter, map, QRectF(0, 0, printer.printer->width(), printer.printer->height()));
  const std::string why = printer.finish(painter.end());
  return why.empty() ? std::string() : failed + ": " + why;
}

}  // namespace views
