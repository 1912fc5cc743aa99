// Operand 1 taken to a GIS: "Esporta GeoPackage..." and corvana-cli's
// esporta --gpkg / --geojson. One feature per row of the operand with its
// polygons (from CONFINI.GPKG in its coordinate system, else COMUNI.VEC's
// rings in their own units), a zone's the union of its comuni; a Relazionale
// operand gives a layer of lines between the rows' points for its pairs, and
// its diagonal in the layer of the zones.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "commands/operation.h"
#include "formats/gis_export.h"
#include "model/kab_state.h"
#include "model/ui.h"

namespace kab {

// `threshold`: a pair goes in when some articulation is at least it; none
// takes every pair with a value other than 0.
Outcome ExportGisFile(Kab& kab, Ui& ui, const std::string& path, GisFormat format, std::optional<double> threshold,
                      bool replace);

// The window's command: the save dialog, whether to replace, then the export.
void ExportGis(Kab& kab, Ui& ui);

// The format a file's extension names (.gpkg, .geojson or .json), none for another.
std::optional<GisFormat> gisFormatOf(const std::string& path);

}  // namespace kab
