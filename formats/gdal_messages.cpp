/*
 * Sends the GDAL messages of the current thread to an object for as long as it lives, by pushing a
 * handler that finds the object through its user data. Objects must end in reverse order, since
 * the destructor pops whichever handler is on top.
 */
#include "formats/gdal_messages.h"

#include <cpl_error.h>

namespace kab {

namespace {

void CPL_STDCALL handle(CPLErr level, CPLErrorNum, const char* text) {
  auto* messages = static_cast<GdalMessages*>(CPLGetErrorHandlerUserData());
  if (messages && level >= CE_Warning) messages->take(level >= CE_Failure, text ? text : "");
}

}  // namespace

GdalMessages::GdalMessages() {
  CPLPushErrorHandlerEx(handle, this);
}

GdalMessages::~GdalMessages() {
  CPLPopErrorHandler();
}

void GdalMessages::take(bool error, const char* text) {
  (error ? errors_ : warnings_).emplace_back(text);
}

}  // namespace kab
