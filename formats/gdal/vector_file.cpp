// A boundary file of any vector format GDAL reads, its first layer read
// whole into plain values and shapes.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "formats/gdal/gdal_functions.h"
#include "formats/gdal/gdal_messages.h"
#include "formats/gdal/ogr_shapes.h"

namespace kab {

namespace {

constexpr int kUtm32North = 32632;  // the metric system of the national boundary files

// The text is filled for every value that is set, whatever its kind; an unset or null field keeps
// the kind Null and an empty text.
FieldValue valueOf(OGRFeature& f, int field) {
  FieldValue v;
  if (!f.IsFieldSetAndNotNull(field)) return v;
  v.text = f.GetFieldAsString(field);
  switch (f.GetFieldDefnRef(field)->GetType()) {
    case OFTInteger:
    case OFTInteger64:
      v.kind = FieldValue::Kind::Integer;
      v.integer = f.GetFieldAsInteger64(field);
      break;
    case OFTReal:
      v.kind = FieldValue::Kind::Real;
      v.real = f.GetFieldAsDouble(field);
      break;
    // Dates, lists and the other types are passed on as the text GDAL gives of them.
    default:
      v.kind = FieldValue::Kind::Text;
  }
  return v;
}

// Sets the outcome for one feature. An absent or empty geometry returns at once and keeps the
// default, Empty; the shape is filled only when the outcome is Ok.
void readGeometry(OGRFeature& f, OGRCoordinateTransformation* toUtm, VectorFeature& out) {
  const OGRGeometry* source = f.GetGeometryRef();
  if (source == nullptr || source->IsEmpty()) return;
  // Works on a clone because the feature owns the original, and both the forcing and the transform
  // below change what they are given.
  std::unique_ptr<OGRGeometry> g(OGRGeometryFactory::forceToMultiPolygon(source->clone()));
  if (!g || wkbFlatten(g->getGeometryType()) != wkbMultiPolygon) {
    out.geometry = VectorFeature::Geometry::NotPolygon;
    return;
  }
  // A null transformation means that the coordinates stay in the file's own system.
  if (toUtm != nullptr && g->transform(toUtm) != OGRERR_NONE) {
    out.geometry = VectorFeature::Geometry::NotConvertible;
    return;
  }
  out.geometry = VectorFeature::Geometry::Ok;
  out.shape = fromOgr(*g->toMultiPolygon());
}

}  // namespace

// Fills `out` by appending, so it should come in freshly made. The system is settled first, since
// it decides whether the shapes are converted; then the fields, then the features. On false,
// `failure` has the reason and `out` may be partly filled.
bool readVectorFile(const std::string& path, VectorFile& out, std::string& failure) {
  registerGdalDrivers();
  const GdalMessages gdal;
  GDALDatasetUniquePtr dataset(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!dataset) {
    failure = "Impossibile aprire il file: " + path;
    return false;
  }
  if (dataset->GetLayerCount() < 1) {
    failure = "Il file " + path + " non contiene comuni";
    return false;
  }
  OGRLayer* layer = dataset->GetLayer(0);
  std::unique_ptr<OGRCoordinateTransformation> toUtm;  // for a geographic system only
  const OGRSpatialReference* srs = layer->GetSpatialRef();
  // Degrees are converted to UTM, whose unit is the metre, so `metres` keeps its default of 1. A
  // projected file keeps its coordinates and gives its own unit, such as 0.3048 for feet. Any
  // other file leaves the system empty.
  if (srs != nullptr && srs->IsGeographic()) {
    OGRSpatialReference from(*srs), utm;
    utm.importFromEPSG(kUtm32North);
    // Set on both systems so that x comes first on each side; a system defined with latitude first
    // would otherwise have its coordinates swapped.
    from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    toUtm.reset(OGRCreateCoordinateTransformation(&from, &utm));
    if (!toUtm) {
      failure = "Impossibile convertire le coordinate del file in UTM 32N";
      return false;
    }
    out.system = wktOf(&utm);
  } else if (srs != nullptr && srs->IsProjected()) {
    out.metres = srs->GetLinearUnits();
    out.system = wktOf(srs);
  }
  // The layer's description comes before the dataset's, and the first that is not empty wins.
  for (const char* item : {layer->GetMetadataItem("DESCRIPTION"), dataset->GetMetadataItem("DESCRIPTION")})
    if (item != nullptr && *item != '\0' && out.source.empty()) out.source = item;
  OGRFeatureDefn* defn = layer->GetLayerDefn();
  for (int i = 0; i < defn->GetFieldCount(); ++i) out.fields.push_back(defn->GetFieldDefn(i)->GetNameRef());
  layer->ResetReading();
  for (auto& feature : *layer) {
    VectorFeature& f = out.features.emplace_back();
    // One value for each field, in the order of out.fields, so that an index serves both lists.
    for (int i = 0; i < static_cast<int>(out.fields.size()); ++i) f.values.push_back(valueOf(*feature, i));
    readGeometry(*feature, toUtm.get(), f);
  }
  // Errors met while reading do not turn the result to false: they are copied out, and the caller
  // decides what to do with the features.
  out.errors = gdal.errors();
  return true;
}

}  // namespace kab
