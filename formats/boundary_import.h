// A region's register from the boundary file of its comuni, in any vector
// format GDAL reads (Shapefile, GeoPackage, GeoJSON...), written as one set:
// R/KAB/COM.DSC with the codes and names in register order (region,
// province, comune); R/KAB/COMUNI.VEC with each comune's largest part
// reduced to at most 40 points, neighbours sharing their reduced borders,
// fitted into the file's 16-bit range with y growing downward;
// R/KAB/CONFINI.GPKG with every part and hole; optionally R/KAB/DISTANZE.DAT,
// the straight-line distances in km between the comuni as a Relazionale
// operand file, each comune's point its centroid when that lies inside it,
// else its point nearest to the centroid.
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
  std::string sourceCredit;  // where the boundaries come from; empty takes the file's own words, else its name
};

struct BoundaryResult {
  bool ok = false;
  std::string message;  // why not, in Italian
  int comuni = 0;       // comuni written
  // Lines of the summary beside the count: the features passed over (no
  // code, a code the register cannot hold, no geometry) and the comuni of
  // several parts or with holes.
  std::vector<std::string> notes;
};

BoundaryResult importBoundaries(const BoundaryOptions& options);

}  // namespace kab
