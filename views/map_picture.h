// The picture of a thematic map for a report, on an A4 or A3 page: the title
// and subtitle above; the map in its proportions with the zones' names;
// at its right the legend under its title, and the north arrow; under it
// the scale bar in km (these two when the boundaries have a metric system)
// and the credit line. It paints on any device, and goes into PNG, SVG and
// PDF files and onto the printer of the run.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

#include "commands/thematic_classes.h"

class QPainter;

namespace views {

// The size of the picture in points (1/72 inch): the page of the report,
// landscape when it asks for it or, by default, when the map is wider than tall.
QSizeF MapPictureSize(const kab::ThematicMap& map);

// Where a point of the map (in map units) falls in the picture, in points.
QPointF MapPicturePoint(const kab::ThematicMap& map, double mapX, double mapY);

// Paints the picture as large as fits in `target` (device units of the
// painter), centred, with its proportions, on a white ground.
void RenderMap(QPainter& painter, const kab::ThematicMap& map, const QRectF& target);

// The zones' names where the picture writes them, in points: each inside
// its zone, none over another; a name with no room is left out.
struct PlacedLabel {
  QString text;
  QRectF rect;
  int size;  // of the font, in points
};
std::vector<PlacedLabel> PlaceLabels(const kab::ThematicMap& map);

// Diagonal lines `step` apart across `area`: the mark of the comuni outside
// every zone. PaintNoZoneHatch hatches those of the map, under a painter in
// map units of `unitsPerPoint` map units to the point.
void Hatch(QPainter& painter, const QPainterPath& area, double step, double width);
void PaintNoZoneHatch(QPainter& painter, const kab::ThematicMap& map, double unitsPerPoint);

// Writes the picture into `path` as its extension says: PNG at the report's resolution, or
// SVG or PDF as vector drawings with their texts, whole or not at all.
// Empty when written, else why not ("spazio esaurito sul disco").
std::string WriteMapFile(const kab::ThematicMap& map, const std::string& path);

// A comune of the map as it is drawn: every part and hole of its whole
// geometry, or its outline of COMUNI.VEC; in map units.
std::vector<QPolygonF> ComuneRings(const kab::ThematicMap& map, const kab::PlotPolygon& p);
// The rings as one path whose holes show what lies under them. A path
// keeps caches of its own, so each painting thread makes its own.
QPainterPath RingsPath(const std::vector<QPolygonF>& rings);

// Prints the picture on one page of the printer of the run, landscape when
// the map is wider than tall. Returns what to tell the user when nothing
// was printed (no printer, or the printer failed); empty when printed.
std::string PrintMap(const kab::ThematicMap& map);

}  // namespace views
