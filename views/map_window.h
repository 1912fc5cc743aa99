// GRAPHBOX: the thematic map. A resizable window without caption text whose
// client area paints the comune outlines filled with their class brushes
// under a transform of the outlines' box onto the area left of the legend.
#pragma once

#include <QBrush>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "commands/thematic_classes.h"

namespace views {

// What the map window's own menu (its context menu) does.
struct MapActions {
  std::function<void()> exportMap;  // "Esporta..."
  std::function<void()> printMap;   // "Stampa..."
};

class MapView : public QWidget {
 public:
  explicit MapView(kab::ThematicMap map, const MapActions& actions = {}, QWidget* parent = nullptr);

  const kab::ThematicMap& map() const { return map_; }
  // Left edge of the legend strip: the map takes the width before it.
  int legendLeft() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintComuni(class QPainter& painter) const;
  void paintLegend(class QPainter& painter) const;
  void paintInBands(class QPainter& painter, const class QPen& pen) const;

  kab::ThematicMap map_;
  std::vector<std::vector<QPolygonF>> polygons_;  // the rings of map_.polygons in map units
  std::vector<QRectF> bounds_;                    // of each
  std::vector<QBrush> brushes_;                   // the fill of each of them
};

// Runs GRAPHBOX modally with this map under `title` (no text when empty);
// returns when the window is closed. The actions given make the window's
// context menu.
void DoPlot(QWidget* parent, const kab::ThematicMap& map, const std::string& title = {},
            const MapActions& actions = {});

}  // namespace views
