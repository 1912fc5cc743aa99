/*
 * Builds a map view at the asked size and renders it into a PNG image, an SVG drawing or a PDF
 * page. The same view paints all of them, so the branches differ in the paint device and its
 * setup.
 */
#include "app/cli/map_export.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "views/map_window.h"

namespace cli {

bool WriteMapFile(const kab::ThematicMap& map, const std::string& format, const std::string& path, int width,
                  int height) {
  views::MapView view(map);
  view.resize(width, height);
  const QString file = QString::fromStdString(path);
  if (format == "png") {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, which would show wherever the view paints nothing.
    image.fill(Qt::white);
    view.render(&image);
    return image.save(file, "PNG");
  }
  if (format == "svg") {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle("Corvana");
    view.render(&svg);
    return true;
  }
  // A format that is neither "png" nor "svg" ends here.
  QPdfWriter pdf(file);
  pdf.setResolution(72);  // one pixel of the view is one point of the page
  pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setTitle("Corvana");
  view.render(&pdf);
  return true;
}

}  // namespace cli
