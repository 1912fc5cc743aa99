/*
 * Draws a thematic map as a page with heading, legend, scale bar and credit, and writes it to a
 * file or prints it. The page is laid out in points: paintPicture() draws it at the origin, and
 * RenderMap() scales it into an image, a PDF page or a printer's page, while the SVG takes it
 * directly. The geometry runs from mapRoom() through mapRect() to mapTransform() and is computed
 * from the map at each call, so drawing, label placement and MapPicturePoint() agree.
 * WriteMapFile() and PrintMap() return an empty text on success and the reason otherwise.
 */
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

// The layout of the page, in points.
constexpr double kMargin = 36, kGap = 14;
constexpr double kTitleSize = 18, kSubtitleSize = 11, kLegendSize = 9, kCreditSize = 7;
constexpr double kRow = 14, kBox = 11, kBoxGap = 6;
constexpr double kScaleStrip = 30, kScaleBarMost = 130;  // the strip under the map, and the bar's longest
constexpr double kArrow = 26;                            // the north arrow's height
constexpr double kHatchStep = 4;                         // between the lines of the "Fuori zona" hatch
// The short side of A3 is the long side of A4, so three lengths serve both sizes.
constexpr double kA4Short = 595.28, kA4Long = 841.89, kA3Long = 1190.55;
constexpr int kLabelSizes[] = {8, 7, 6};  // a label that does not fit tries a smaller size

QFont pictureFont(double pixelSize, bool bold = false) {
  QFont f("Helvetica");
  f.setStyleHint(QFont::SansSerif);
  // Set in pixels, which here are units of the painter and so points of the page: the text scales
  // with the picture whatever the device's resolution. The cast drops any fraction.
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
  // The floor of 1 keeps mapRect() and mapTransform() from dividing by zero when a box has no
  // width or height.
  return {static_cast<double>(std::max(box.x2 - box.x1, 1)), static_cast<double>(std::max(box.y2 - box.y1, 1))};
}

bool landscape(const kab::ThematicMap& map) {
  // 1 asks for landscape and 0 for portrait; a negative value leaves it to the map's shape, where
  // a square one gets portrait.
  if (map.report.landscape >= 0) return map.report.landscape == 1;
  const QSizeF extent = boxExtent(map.box);
  return extent.width() > extent.height();
}

// One legend line: its colour box (hatched for "Fuori zona") and text.
struct LegendLine {
  kab::Rgb fill;
  bool hatched;
  std::string text;
};

std::vector<LegendLine> legendLines(const kab::ThematicMap& map) {
  std::vector<LegendLine> lines;
  // A class takes its colour through colIndex and not by its own position, so colIndex needs an
  // entry for each text of reportLegend.
  for (std::size_t k = 0; k < map.reportLegend.size(); ++k)
    lines.push_back({map.colors[static_cast<std::size_t>(map.classes.colIndex[k])], false, map.reportLegend[k]});
  if (!map.invalidLegend.empty()) lines.push_back({kab::kInvalidColor, false, map.invalidLegend});
  if (!map.noZoneLegend.empty()) lines.push_back({kab::kNoZoneColor, true, map.noZoneLegend});
  return lines;
}

// The widest of the bold title and the lines, each with 11 + 6 points for its box and gap. The
// arrow stands in the same column, so its size is the least width.
double legendWidth(const kab::ThematicMap& map) {
  const QFontMetricsF metrics(pictureFont(kLegendSize));
  double widest = QFontMetricsF(pictureFont(kLegendSize, true)).horizontalAdvance(text(map.legendTitle));
  for (const LegendLine& line : legendLines(map))
    widest = std::max(widest, kBox + kBoxGap + metrics.horizontalAdvance(text(line.text)));
  return std::max(widest, kArrow);
}

// Must keep in step with paintPicture(), which sets title and subtitle by the same two fonts.
double headingHeight() {
  return QFontMetricsF(pictureFont(kTitleSize, true)).height() + QFontMetricsF(pictureFont(kSubtitleSize)).height() +
         kGap;
}

double footHeight() {
  return QFontMetricsF(pictureFont(kCreditSize)).height() + kGap / 2;
}

// The room of the map: the page but its heading, the legend's column, the
// scale bar's strip and the credit line.
QRectF mapRoom(const kab::ThematicMap& map) {
  const QSizeF page = MapPictureSize(map);
  const double top = kMargin + headingHeight();
  // The strip is taken off under the same test by which paintPicture() draws the scale bar.
  const double bottom = page.height() - kMargin - footHeight() - (map.metresPerUnit > 0 ? kScaleStrip : 0);
  // On an upright A4 page with a legend 120 wide this is 595.28 - 36 - 120 - 14 = 425.28, which
  // leaves the map 389.28 points.
  const double right = page.width() - kMargin - legendWidth(map) - kGap;
  // Held to one point each way, so a very wide legend cannot turn the room inside out and make the
  // scale negative.
  return {QPointF(kMargin, top), QPointF(std::max(right, kMargin + 1), std::max(bottom, top + 1))};
}

// The map in its proportions, as large as the room allows, centred in it.
QRectF mapRect(const kab::ThematicMap& map) {
  const QRectF room = mapRoom(map);
  const QSizeF extent = boxExtent(map.box);
  // A room of 400 by 600 and an extent of 8000 by 6000 give min(0.05, 0.1) = 0.05, so the map is
  // 400 by 300 points.
  const double scale = std::min(room.width() / extent.width(), room.height() / extent.height());
  const QSizeF size = extent * scale;
  // Spare width is shared between the two sides; spare height stays below the map, as the
  // rectangle starts at the room's top.
  return {QPointF(room.left() + (room.width() - size.width()) / 2, room.top()), size};
}

// Map units onto the map's rectangle, with the same scale both ways; y grows downward.
QTransform mapTransform(const kab::ThematicMap& map) {
  const QRectF rect = mapRect(map);
  const double scale = rect.width() / boxExtent(map.box).width();
  QTransform t;
  // A point meets these steps last one first: the box's corner goes to zero, then the scale, then
  // the shift to the rectangle. With a box from 1000, scale 0.05 and the rectangle at 36, x = 3000
  // lands at 2000 * 0.05 + 36 = 136.
  t.translate(rect.left(), rect.top());
  t.scale(scale, scale);
  t.translate(-std::min(map.box.x1, map.box.x2), -std::min(map.box.y1, map.box.y2));
  return t;
}

void paintComuni(QPainter& painter, const kab::ThematicMap& map) {
  const QTransform t = mapTransform(map);
  const double scale = t.m11();
  painter.save();
  // Combined with the transform already set, so the scaling done by RenderMap() stays in force.
  painter.setTransform(t, true);
  // Pen widths count in map units here, so a width in points is divided by the scale: at 0.05,
  // 0.25 points are 5 units. The wide pen is not divided and shrinks with the map, to 0.8 points
  // at that scale.
  const QPen thin(color(map.outline), 0.25 / scale);  // a quarter point: thin enough for thousands of comuni
  const QPen wide(color(map.outline), 16);            // 16 map units, as on the screen
  auto drawAll = [&](const QPen& pen) {
    painter.setPen(pen);
    for (const kab::PlotPolygon& p : map.polygons) {
      painter.setBrush(color(kab::BrushColor(map, p.brush)));
      painter.drawPath(RingsPath(ComuneRings(map, p)));
    }
  };
  // The second pass fills without a pen and covers the outline wherever it lies on a comune, so
  // only the part outside them all remains.
  if (map.zType == kab::kPerMacrozone) {
    drawAll(wide);
    drawAll(Qt::NoPen);
  } else {
    drawAll(thin);
  }
  // Drawn after the fills, which would hide it, and while the painter still counts in map units,
  // hence 1 / scale.
  PaintNoZoneHatch(painter, map, 1 / scale);
  painter.restore();
}

// Returns the legend's foot.
double paintLegend(QPainter& painter, const kab::ThematicMap& map, QPointF topLeft) {
  double top = topLeft.y();
  if (!map.legendTitle.empty()) {
    painter.setFont(pictureFont(kLegendSize, true));
    painter.setPen(Qt::black);
    // drawText() at a point takes the baseline, so the ascent is added to the top of the line.
    painter.drawText(QPointF(topLeft.x(), top + QFontMetricsF(painter.font()).ascent()), text(map.legendTitle));
    top += kRow + 2;
  }
  painter.setFont(pictureFont(kLegendSize));
  const QFontMetricsF metrics(painter.font());
  for (const LegendLine& line : legendLines(map)) {
    const QRectF box(topLeft.x(), top, kBox, kBox);
    painter.setPen(QPen(Qt::black, 0.5));
    painter.setBrush(color(line.fill));
    painter.drawRect(box);
    if (line.hatched) {
      QPainterPath area;
      area.addRect(box);
      Hatch(painter, area, kHatchStep, 0.5);
    }
    painter.setPen(Qt::black);
    // Centres the text on its box: with ascent 8 and descent 2 the baseline lies 5.5 + 3 = 8.5
    // below the top, so the text spans 0.5 to 10.5 around the middle at 5.5.
    const double baseline = top + kBox / 2 + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(topLeft.x() + kBox + kBoxGap, baseline), text(line.text));
    top += kRow;
  }
  return top;
}

// A length that reads, 1, 2 or 5 times a power of ten, not above `most`.
double roundLength(double most) {
  // For 37 the power is 10; 50 is too long, so 20 is returned. `most` must be above zero for the
  // logarithm. The last return is reached only if rounding has put the power above `most`.
  const double power = std::pow(10.0, std::floor(std::log10(most)));
  for (double step : {5.0, 2.0, 1.0})
    if (step * power <= most) return step * power;
  return power;
}

// The scale bar under the map's left corner: two halves, black and white, in km.
void paintScaleBar(QPainter& painter, const kab::ThematicMap& map) {
  const QRectF rect = mapRect(map);
  const double metresPerPoint = map.metresPerUnit / mapTransform(map).m11();
  // At 10 metres per unit and scale 0.05 a point is 200 metres: 130 points are 26 km, rounded down
  // to 20 km, and the bar becomes 100 points long. A map narrower than 130 points limits the bar
  // to its own width.
  const double km = roundLength(std::min(kScaleBarMost, rect.width()) * metresPerPoint / 1000);
  const double length = km * 1000 / metresPerPoint;
  const double top = rect.bottom() + 10;
  painter.setPen(QPen(Qt::black, 0.5));
  for (int half = 0; half < 2; ++half) {
    painter.setBrush(half == 0 ? Qt::black : Qt::white);
    painter.drawRect(QRectF(rect.left() + half * length / 2, top, length / 2, 4));
  }
  painter.setFont(pictureFont(kCreditSize + 1));
  const QFontMetricsF metrics(painter.font());
  const double baseline = top + 6 + metrics.ascent();
  const auto number = [&](double value) { return text(kab::ItalianNumber(value, kab::DecimalsToTell({value}))); };
  const QString marks[] = {"0", number(km / 2), number(km) + " km"};
  for (int k = 0; k < 3; ++k) {
    // "0" starts at the bar's left end and the middle mark is centred. The last mark has its first
    // digit centred under the right end, so that " km" hangs out beyond it.
    const double x = rect.left() + k * length / 2;
    const double w = metrics.horizontalAdvance(marks[k]);
    painter.drawText(QPointF(k == 0   ? x
                             : k == 1 ? x - w / 2
                                      : x - metrics.horizontalAdvance("0") / 2,
                             baseline),
                     marks[k]);
  }
}

// The north arrow under the legend: a half-filled arrowhead under an "N".
void paintNorthArrow(QPainter& painter, double left, double top) {
  const double bottom = top + kArrow + kLegendSize + 4;
  // The bottom lies 26 + 9 + 4 = 39 points below `top` and the tip 19.5 above the bottom, which
  // leaves the upper 19.5 points for the "N".
  const double cx = left + kArrow / 2, tip = bottom - kArrow * 0.75;
  painter.setPen(QPen(Qt::black, 0.6));
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygonF{{cx, tip}, {cx + kArrow / 4, bottom}, {cx, bottom - kArrow / 5}});
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygonF{{cx, tip}, {cx - kArrow / 4, bottom}, {cx, bottom - kArrow / 5}});
  painter.setFont(pictureFont(kLegendSize + 1, true));
  const QFontMetricsF metrics(painter.font());
  painter.drawText(QPointF(cx - metrics.horizontalAdvance("N") / 2, tip - 3), "N");
}

// A label's text in dark grey over a white halo, so it reads on dark classes too.
void paintLabels(QPainter& painter, const kab::ThematicMap& map) {
  for (const PlacedLabel& label : PlaceLabels(map)) {
    const QFont font = pictureFont(label.size);
    QPainterPath path;
    path.addText(label.rect.left(), label.rect.top() + QFontMetricsF(font).ascent(), font, label.text);
    // Stroked before the fill, which covers the inner half of the 1.6 points and leaves a halo of
    // 0.8 around the letters.
    painter.strokePath(path, QPen(QColor(255, 255, 255, 220), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, QColor(30, 30, 30));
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
  painter.setFont(pictureFont(kSubtitleSize));
  painter.setPen(QColor(60, 60, 60));
  const QFontMetricsF subtitleMetrics(painter.font());
  painter.drawText(QPointF(kMargin, kMargin + titleMetrics.height() + subtitleMetrics.ascent()), text(map.subtitle));
  paintComuni(painter, map);
  paintLabels(painter, map);
  // The same gap that mapRoom() took off between the map and the legend's column.
  const double legendLeft = mapRoom(map).right() + kGap;
  const double legendFoot = paintLegend(painter, map, QPointF(legendLeft, mapRoom(map).top()));
  // The bar divides by the metres per point, so it needs a scale above zero; without one the arrow
  // is left out too.
  if (map.metresPerUnit > 0) {
    paintScaleBar(painter, map);
    paintNorthArrow(painter, legendLeft, legendFoot + kGap);
  }
  painter.setPen(QColor(60, 60, 60));
  painter.setFont(pictureFont(kCreditSize));
  // Puts the line at the top of the strip that footHeight() keeps free above the bottom margin.
  painter.drawText(QPointF(kMargin, size.height() - kMargin + QFontMetricsF(painter.font()).ascent() - footHeight()),
                   text(map.credit));
}

// The picture in the bytes of a PNG, an SVG or a PDF file; empty when it could not be drawn.
QByteArray pngBytes(const kab::ThematicMap& map) {
  const double dpi = std::clamp(map.report.dpi, kab::kMinDpi, kab::kMaxDpi);
  // A point is 1/72 inch: at 150 dpi an upright A4 page becomes 1240 by 1754 pixels. The density
  // goes into the image as dots per metre, 5906 here, so that programs can show it at paper size.
  const QSizeF size = MapPictureSize(map) * (dpi / 72);
  QImage image(size.toSize(), QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  RenderMap(painter, map, image.rect());
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // An image too large to allocate is null and its save() fails, which also ends in the empty
  // result.
  return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? bytes : QByteArray();
}

QByteArray svgBytes(const kab::ThematicMap& map) {
  const QSizeF size = MapPictureSize(map);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // The size takes whole numbers while the view box keeps the fractions. At resolution 72 a unit
  // is a point, so paintPicture() needs no scaling.
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  svg.setResolution(72);
  svg.setTitle(text(map.title));
  svg.setDescription(text(map.subtitle));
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
    // The block ends the writer before the bytes are returned, and the painter, declared later, is
    // destroyed before its device.
    QPdfWriter pdf(&buffer);
    pdf.setTitle(text(map.title));
    pdf.setCreator("Corvana");
    // MapPictureSize() has already swapped the sides for a landscape page, so the orientation
    // stays Portrait; Landscape would turn the page again.
    pdf.setPageLayout(QPageLayout(QPageSize(MapPictureSize(map), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    RenderMap(painter, map, QRectF(0, 0, pdf.width(), pdf.height()));
    if (!painter.end()) return {};
  }
  return bytes;
}

// The comuni of a label as paths in points, and their bounds.
struct ZoneShape {
  // Entry k of both vectors belongs to the same comune. inZone() tests the bounds first, which is
  // far cheaper than testing the path.
  std::vector<QPainterPath> paths;
  std::vector<QRectF> bounds;
};

ZoneShape zoneShape(const kab::ThematicMap& map, const kab::MapLabel& label, const QTransform& t) {
  ZoneShape zone;
  for (int p : label.polygons) {
    zone.paths.push_back(t.map(RingsPath(ComuneRings(map, map.polygons[static_cast<std::size_t>(p)]))));
    zone.bounds.push_back(zone.paths.back().boundingRect());
  }
  return zone;
}

bool inZone(const ZoneShape& zone, QPointF point) {
  for (std::size_t k = 0; k < zone.paths.size(); ++k)
    if (zone.bounds[k].contains(point) && zone.paths[k].contains(point)) return true;
  return false;
}

// A rectangle lies in its zone when its corners, its sides' middles and its centre do.
bool rectInZone(const ZoneShape& zone, const QRectF& r) {
  // The nine points need not lie in the same comune, so a label may cross borders inside its zone.
  for (double fx : {0.0, 0.5, 1.0})
    for (double fy : {0.0, 0.5, 1.0})
      if (!inZone(zone, {r.left() + fx * r.width(), r.top() + fy * r.height()})) return false;
  return true;
}

// Where a label may go: the middles of the widest runs inside the zone
// along a few horizontal lines across it, the middle line first.
std::vector<QPointF> candidates(const ZoneShape& zone) {
  QRectF b;
  for (const QRectF& r : zone.bounds) b |= r;
  std::vector<QPointF> points;
  constexpr int kSteps = 48;
  // The order counts, because PlaceLabels() takes the first point that fits.
  for (double f : {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8}) {
    const double y = b.top() + f * b.height();
    // -1 stands for no open run: x is in page points, where the map's rectangle starts no further
    // left than the margin.
    double bestStart = 0, bestLength = -1, start = -1;
    for (int i = 0; i <= kSteps; ++i) {
      const double x = b.left() + b.width() * i / kSteps;
      // The last step counts as outside, which closes a run that reaches the right edge. For a
      // zone from 0 to 480 the steps are 10 apart: a run from step 5 to 20 opens at 50, closes at
      // 210 and gives the middle 130.
      const bool inside = i < kSteps && inZone(zone, QPointF(x, y));
      if (inside && start < 0) start = x;
      if (!inside && start >= 0) {
        if (x - start > bestLength) bestStart = start, bestLength = x - start;
        start = -1;
      }
    }
    if (bestLength > 0) points.emplace_back(bestStart + bestLength / 2, y);
  }
  return points;
}

}  // namespace

QSizeF MapPictureSize(const kab::ThematicMap& map) {
  const double longSide = map.report.a3 ? kA3Long : kA4Long, shortSide = map.report.a3 ? kA4Long : kA4Short;
  return landscape(map) ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
}

// Goes through the transform used for drawing, so the result is where paintComuni() puts the
// point, before any scaling by RenderMap().
QPointF MapPicturePoint(const kab::ThematicMap& map, double mapX, double mapY) {
  return mapTransform(map).map(QPointF(mapX, mapY));
}

void RenderMap(QPainter& painter, const kab::ThematicMap& map, const QRectF& target) {
  const QSizeF size = MapPictureSize(map);
  // The smaller ratio lets the whole page in: 600 by 800 into 1200 by 1200 gives 1.5, so 900 by
  // 1200, centred with 150 free on each side.
  const double scale = std::min(target.width() / size.width(), target.height() / size.height());
  painter.save();
  painter.translate(target.center() - QPointF(size.width(), size.height()) * scale / 2);
  painter.scale(scale, scale);
  paintPicture(painter, map);
  painter.restore();
}

// Each zone gets one label at most; a zone where no size fits at any point gets none.
std::vector<PlacedLabel> PlaceLabels(const kab::ThematicMap& map) {
  const QTransform t = mapTransform(map);
  std::vector<ZoneShape> zones;
  std::vector<std::size_t> order;
  for (const kab::MapLabel& label : map.labels) {
    order.push_back(zones.size());
    zones.push_back(zoneShape(map, label, t));
  }
  // The largest zones first: they have the most room and matter most.
  const auto area = [&](std::size_t z) {
    double a = 0;
    // The sum of the bounding boxes is a rough measure, used only for the order. The sort is
    // stable, so zones of equal size keep the order of map.labels.
    for (const QRectF& b : zones[z].bounds) a += b.width() * b.height();
    return a;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
  std::vector<PlacedLabel> placed;
  for (std::size_t z : order) {
    const QString name = text(map.labels[z].name);
    const std::vector<QPointF> points = candidates(zones[z]);
    bool done = false;
    // Every point is tried at one size before the next smaller size is tried at all.
    for (int size : kLabelSizes) {
      const QFontMetricsF metrics(pictureFont(size));
      const QSizeF box(metrics.horizontalAdvance(name), metrics.ascent() + metrics.descent());
      for (const QPointF& c : points) {
        const QRectF r(c - QPointF(box.width() / 2, box.height() / 2), box);
        // The extra point on each side serves only the test against labels already placed; the
        // rectangle stored is the tight one.
        const QRectF spaced = r.adjusted(-1, -1, 1, 1);
        if (!rectInZone(zones[z], r)) continue;
        if (std::any_of(placed.begin(), placed.end(), [&](const PlacedLabel& p) { return p.rect.intersects(spaced); }))
          continue;
        placed.push_back({name, r, size});
        done = true;
        break;
      }
      if (done) break;
    }
  }
  return placed;
}

void Hatch(QPainter& painter, const QPainterPath& area, double step, double width) {
  painter.save();
  painter.setClipPath(area, Qt::IntersectClip);
  painter.setPen(QPen(color(kab::kNoZoneHatch), width));
  const QRectF b = area.boundingRect();
  // The lines rise at 45 degrees, and starting at minus the height covers the upper left corner. A
  // box of 11 by 11 with step 4 gets d = -11, -7, -3, 1, 5 and 9. The step must be above zero, or
  // the loop would not end.
  for (double d = -b.height(); d < b.width(); d += step)
    painter.drawLine(QPointF(b.left() + d, b.bottom()), QPointF(b.left() + d + b.height(), b.top()));
  painter.restore();
}

void PaintNoZoneHatch(QPainter& painter, const kab::ThematicMap& map, double unitsPerPoint) {
  QPainterPath area;
  area.setFillRule(Qt::OddEvenFill);
  // All comuni with this brush go into one path, so the lines run on across their borders. At
  // scale 0.05 the caller passes 20 units per point, and the step of 4 points becomes 80 units.
  for (const kab::PlotPolygon& p : map.polygons)
    if (p.brush == kab::kNoZoneBrush) area.addPath(RingsPath(ComuneRings(map, p)));
  if (!area.isEmpty()) Hatch(painter, area, kHatchStep * unitsPerPoint, 0.5 * unitsPerPoint);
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
    // A short count, as on a full disk, makes the result false and so the write a failure.
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f) ==
           static_cast<std::size_t>(bytes.size());
  };
  if (platform::writeFileAtomically(path, write, &error)) return "";
  const std::string reason = platform::systemReason(error);
  // The reason may have no text, and an empty return would read as success.
  return reason.empty() ? "errore di scrittura" : reason;
}

std::vector<QPolygonF> ComuneRings(const kab::ThematicMap& map, const kab::PlotPolygon& p) {
  std::vector<QPolygonF> rings;
  // Without shapes the polygon's own points make a single ring; with them p.comune picks the rings
  // and must be a valid index.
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
    // Adds the side back to the first point, so the outline is drawn all the way round.
    path.closeSubpath();
  }
  return path;
}

std::string PrintMap(const kab::ThematicMap& map) {
  Printer printer = GetPrinterDC();
  if (!printer.printer) return "Nessuna stampante disponibile.\nCORVANA_PRINTER indica la stampante o un file .pdf";
  // Set before the painter begins, and by the same landscape() that MapPictureSize() asks, so
  // paper and picture lie the same way.
  printer.printer->setPageOrientation(landscape(map) ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.printer->setDocName(text(map.title));
  QPainter painter;
  const std::string failed = "Impossibile stampare la mappa su " + printer.device;
  if (!painter.begin(printer.printer.get())) return failed + ": " + printer.cannotBegin();
  RenderMap(painter, map, QRectF(0, 0, printer.printer->width(), printer.printer->height()));
  // finish() gets the outcome of end(), and an empty answer from it means that the map was
  // printed.
  const std::string why = printer.finish(painter.end());
  return why.empty() ? std::string() : failed + ": " + why;
}

}  // namespace views
