/*
 * Ties file formats to their direction, their menu command or a marker that they have none, their
 * command-line spelling and, where there is one, the address of the function that reads or writes
 * them. Nothing here opens a file or calls those functions; the table is plain data behind one
 * accessor. Because the functions are named by address, renaming or removing one stops this table
 * from compiling, while the command-line words, source paths and fuzz targets are mere text that
 * no compiler checks.
 */
#include "commands/file_format_registry.h"

#include "formats/boundary_import.h"
#include "formats/boundary_package.h"
#include "formats/commuting_matrix.h"
#include "formats/comuni_register.h"
#include "formats/csv_table.h"
#include "formats/export_formats.h"
#include "formats/gis_export.h"
#include "formats/import_formats.h"
#include "formats/operand_file.h"
#include "formats/spreadsheet.h"
#include "formats/zoning_file.h"
#include "resources/command_ids.h"

namespace kab {

// The table is built on the first call and kept until the program ends, so every call returns the
// same vector and references to its records stay valid.
const std::vector<FileFormat>& fileFormats() {
  using U = FormatUse;
  // Fields go by position: a reader with a function passes {} for viewsFile to reach fuzzTarget,
  // and a record without a function passes {} there and names a source file instead. std::any
  // keeps the exact pointer type, so an any_cast must spell the full signature. Neither name nor
  // function is a unique key: "Tabella CSV" stands once under Read and once under Write, and
  // importTextValues serves both the census and the flows.
  static const std::vector<FileFormat> all = {
      // Read.
      {"Registro dei comuni (COM.DSC)", U::Read, kAtStartUp, "--radice", &readComDat, {}, "register_fuzz"},
      {"Contorni dei comuni (COMUNI.VEC)", U::Read, kAtStartUp, "--radice", &readComuniVec, {}, "outlines_fuzz"},
      {"File d'operando", U::Read, CMD_OP_LOAD, "calcola OPERANDO", &readArticulations, {}, "operand_file_fuzz"},
      {"Zonizzazione", U::Read, CMD_PER_MACROZONE, "converti --zonizzazione", &readZoningFile, {}, "zoning_file_fuzz"},
      {"Censimento (.TXT)", U::Read, CMD_IMPORT, "importa censimento", &importTextValues, {}, "census_fuzz"},
      {"Flussi (.TXT)", U::Read, CMD_IMPORT, "importa flussi", &importTextValues, {}, "flow_fuzz"},
      {"ASCII (.ASC)", U::Read, CMD_IMPORT_ASCII, "importa ascii", &importAsciiValues, {}, "ascii_import_fuzz"},
      {"Tabella CSV", U::Read, CMD_IMPORT_CSV, "importa-csv", &readCsvTable, {}, "csv_table_fuzz"},
      {"Matrice del pendolarismo (ISTAT)",
       U::Read,
       CMD_IMPORT_COMMUTING,
       "importa-pendolarismo",
       &readCommutingMatrix,
       {},
       "commuting_matrix_fuzz"},
      {"Variazioni dei comuni (CSV vecchio;nuovo)",
       U::Read,
       CMD_IMPORT_COMMUTING,
       "importa-pendolarismo --variazioni",
       &readCodeChanges,
       {},
       "code_changes_fuzz"},
      {"Confini (Shapefile, GeoPackage, GeoJSON...)",
       U::Read,
       kCommandLineOnly,
       "confini",
       &importBoundaries,
       {},
       "boundary_import_fuzz"},
      {"Confini (Shapefile)", U::Read, kCommandLineOnly, "confini", &importBoundaries, {}, "boundary_shapefile_fuzz"},
      {"File di comandi", U::Read, kCommandLineOnly, "esegui", {}, "app/cli/cli_run.cpp", "cli_script_fuzz"},
      // Written.
      {"File d'operando", U::Write, CMD_OP_SAVE, "calcola --salva", &writeOperandFile},
      {"Esportazione (.OUT)", U::Write, CMD_EXPORT, "esporta --out", &writeExportFile},
      {"ASCII (.ASC)", U::Write, CMD_EXPORT_ASCII, "esporta --ascii", &writeAsciiFile},
      {"Multicriteri (MULTI/.MCR)", U::Write, CMD_SAVE_MULTI, "esporta --multicriteri", &writeMultiCriteriaFile},
      {"Tabella CSV", U::Write, CMD_EXPORT_CSV, "esporta --csv", &writeCsvFile},
      {"Geometria intera dei comuni (CONFINI.GPKG)", U::Write, kCommandLineOnly, "confini", &boundaryPackageBytes},
      {"Foglio di calcolo (XLSX, ODS)", U::Write, CMD_EXPORT_CSV, "esporta --csv", &writeSpreadsheet},
      {"GeoPackage con la geometria", U::Write, CMD_EXPORT_GPKG, "esporta --gpkg", &writeGisFile},
      {"GeoJSON con la geometria", U::Write, CMD_EXPORT_GPKG, "esporta --geojson", &writeGisFile},
      {"Mappa PNG", U::Write, CMD_EXPORT_MAP, "mappa --png", {}, "views/map_picture.cpp"},
      {"Mappa SVG", U::Write, CMD_EXPORT_MAP, "mappa --svg", {}, "views/map_picture.cpp"},
      {"Mappa PDF", U::Write, CMD_EXPORT_MAP, "mappa --pdf", {}, "views/map_picture.cpp"},
      {"Stampa in PDF", U::Write, CMD_PRINT_FIRST, "stampa --pdf", {}, "views/table_printing.cpp"},
  };
  return all;
}

}  // namespace kab
