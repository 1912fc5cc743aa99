// GRAPHBOX: the thematic map. A resizable window without caption text whose
// client area paints the comune outlines filled with their class brushes
// under a transform of the outlines' box onto the area left of the legend.
#pragma once

#include <QBrush>
#include <QPolygonF>
#include <QWidget>
#include <array>
#include <vector>

#include "commands/thematic_classes.h"

namespace views {

class MapView : public QWidget {
 public:
  explicit MapView(kab::ThematicMap map, QWidget* parent = nullptr);

  const kab::ThematicMap& map() const { return map_; }
  // Left edge of the legend strip: the map takes the width before it.
  int legendLeft() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintComuni(class QPainter& painter) const;
  void paintLegend(class QPainter& painter) const;

  kab::ThematicMap map_;
  std::vector<QPolygonF> polygons_;                // map_.polygons in map units
  std::array<QBrush, kab::kPlotBrushes> brushes_;  // map_.colors
};

// Runs GRAPHBOX modally with this map; returns when the window is closed.
void DoPlot(QWidget* parent, const kab::ThematicMap& map);

}  // namespace views
