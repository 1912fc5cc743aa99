// A region's register from the boundary file of its comuni, in any vector
// format GDAL reads (Shapefile, GeoPackage, GeoJSON...): R/KAB/COM.DSC with
// the codes and names in register order (region, province, comune) and
// R/KAB/COMUNI.VEC with each comune's largest part reduced to at most 40
// points, fitted into the file's 16-bit range with y growing downward;
// optionally R/KAB/DISTANZE.DAT, the straight-line distances in km between
// the comuni's centroids as a Relazionale operand file.
#pragma once

#include <string>
#include <vector>

namespace kab {

struct BoundaryOptions {
  std::string source;  // the boundary file; the files go to R/KAB of the drive root, R/MULTI is made too
  // Field names; empty finds them by their usual names, ignoring case
  // (PRO_COM_T or PRO_COM; COD_REG; COMUNE).
  std::string codeField, regionField, nameField;
  std::vector<int> regions;  // keep only these region codes; empty keeps all
  bool distances = false;    // also write DISTANZE.DAT
  bool overwrite = false;    // replace files that exist already
};

struct BoundaryResult {
  bool ok = false;
  std::string message;  // why not, in Italian
  int comuni = 0;       // comuni written
};

BoundaryResult importBoundaries(const BoundaryOptions& options);

}  // namespace kab
