/*
 * Loads libcups with dlopen and fills a table of function pointers from it. Open hands the handle
 * to a CupsLibrary first and then looks up each call by name, so a caller gets either a full table
 * or nothing. The handle travels with the object, so the pointers are good for as long as that
 * object lives.
 */
#include "platform/printer/cups_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// One call of the library into its place in the table; false when the
// library lacks it.
template <typename Function>
bool Resolve(void* handle, const char* symbol, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, symbol));
  return function != nullptr;
}

}  // namespace

std::optional<CupsLibrary> CupsLibrary::Open(const std::string& name) {
  // RTLD_NODELETE: libcups leaves thread-key destructors and handlers at
  // exit behind, so its code stays mapped after the last handle is closed.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) return std::nullopt;
  // The object owns the handle from here on, so the return for a missing call closes it too.
  CupsLibrary cups(handle);
#define PINTAVELOZ_CUPS_CALL(symbol) Resolve(handle, #symbol, cups.symbol)
  // One name gives both the string looked up and the member filled, so the two cannot disagree;
  // the chain stops at the first call that is missing.
  const bool whole = PINTAVELOZ_CUPS_CALL(cupsEncryption) && PINTAVELOZ_CUPS_CALL(cupsServer) &&
                     PINTAVELOZ_CUPS_CALL(cupsSetPasswordCB2) &&
                     PINTAVELOZ_CUPS_CALL(cupsSetServer) && PINTAVELOZ_CUPS_CALL(cupsUser) &&
                     PINTAVELOZ_CUPS_CALL(httpAssembleURIf) &&
                     PINTAVELOZ_CUPS_CALL(httpClearFields) && PINTAVELOZ_CUPS_CALL(httpClose) &&
                     PINTAVELOZ_CUPS_CALL(httpConnect2) && PINTAVELOZ_CUPS_CALL(httpFlushWrite) &&
                     PINTAVELOZ_CUPS_CALL(httpPost) && PINTAVELOZ_CUPS_CALL(httpSetField) &&
                     PINTAVELOZ_CUPS_CALL(httpSetLength) && PINTAVELOZ_CUPS_CALL(httpSetTimeout) &&
                     PINTAVELOZ_CUPS_CALL(httpUpdate) && PINTAVELOZ_CUPS_CALL(httpWrite2) &&
                     PINTAVELOZ_CUPS_CALL(ippAddString) && PINTAVELOZ_CUPS_CALL(ippAddStrings) &&
                     PINTAVELOZ_CUPS_CALL(ippDelete) && PINTAVELOZ_CUPS_CALL(ippFindAttribute) &&
                     PINTAVELOZ_CUPS_CALL(ippGetBoolean) && PINTAVELOZ_CUPS_CALL(ippGetInteger) &&
                     PINTAVELOZ_CUPS_CALL(ippGetStatusCode) && PINTAVELOZ_CUPS_CALL(ippGetString) &&
                     PINTAVELOZ_CUPS_CALL(ippLength) && PINTAVELOZ_CUPS_CALL(ippNew) &&
                     PINTAVELOZ_CUPS_CALL(ippNewRequest) && PINTAVELOZ_CUPS_CALL(ippPort) &&
                     PINTAVELOZ_CUPS_CALL(ippRead) && PINTAVELOZ_CUPS_CALL(ippWrite) &&
                     PINTAVELOZ_CUPS_CALL(pwgMediaForPWG);
#undef PINTAVELOZ_CUPS_CALL
  if (!whole) return std::nullopt;
  // Moving into the optional leaves the local handle null, and unique_ptr skips its deleter on
  // null, so the library is not closed here.
  return cups;
}

void CupsLibrary::Close::operator()(void* handle) const {
  dlclose(handle);
}

}  // namespace platform
