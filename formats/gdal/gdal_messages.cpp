/*
 * Collects GDAL's messages for the lifetime of an object on the stack and builds GDAL files as
 * bytes in memory. The constructor pushes an error handler that carries the object's address, and
 * GDAL calls back through it into take. gdalFileBytes ties this together: it registers the
 * drivers, starts collecting, lets the caller fill a dataset, closes it, then reads the buffer and
 * the collected errors to decide the result.
 */
#include "formats/gdal/gdal_messages.h"

#include <cpl_error.h>
#include <gdal_priv.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace kab {

namespace {

// CE_Warning is the lowest level kept, so debug messages are dropped; CE_Failure and above count
// as errors.
void CPL_STDCALL handle(CPLErr level, CPLErrorNum, const char* text) {
  auto* messages = static_cast<GdalMessages*>(CPLGetErrorHandlerUserData());
  if (messages && level >= CE_Warning) messages->take(level >= CE_Failure, text ? text : "");
}

}  // namespace

GdalMessages::GdalMessages() {
  CPLPushErrorHandlerEx(handle, this);
}

// Handlers form a stack for each thread, so objects must end in the reverse order of their making,
// on the thread that made them.
GdalMessages::~GdalMessages() {
  CPLPopErrorHandler();
}

void GdalMessages::take(bool error, const char* text) {
  (error ? errors_ : warnings_).emplace_back(text);
}

void registerGdalDrivers() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

std::optional<std::string> gdalFileBytes(const char* driverName, const char* extension,
                                         const std::function<bool(GDALDataset&)>& fill, std::string& failure) {
  registerGdalDrivers();
  const GdalMessages gdal;
  static std::atomic<int> serial{0};
  // The /vsimem/ names are shared by the whole process, so the counter keeps simultaneous calls
  // apart: the first ".gpkg" is corvana-1.gpkg.
  const std::string memory = "/vsimem/corvana-" + std::to_string(++serial) + extension;
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
  if (!driver) {
    failure = std::string("GDAL non scrive ") + driverName;
    return std::nullopt;
  }
  bool made = false;
  {
    // The file is whole only once the dataset is closed: its errors then count too.
    GDALDatasetUniquePtr dataset(driver->Create(memory.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    made = dataset && fill(*dataset);
  }
  std::optional<std::string> bytes;
  vsi_l_offset length = 0;
  if (GByte* data = VSIGetMemFileBuffer(memory.c_str(), &length, false); made && data && gdal.errors().empty())
    bytes.emplace(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  // The buffer still belongs to the memory file, as the false above asked, so it is deleted only
  // after the bytes are copied.
  VSIUnlink(memory.c_str());
  if (!bytes) failure = gdal.errors().empty() ? "scrittura non riuscita" : gdal.errors()[0];
  return bytes;
}

}  // namespace kab
