#pragma once

// Only in a build with libcups's headers: they give the types of the calls,
// the library itself is loaded when CUPS is first used.
#include <cups/cups.h>
#include <cups/http.h>
#include <cups/ipp.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {

// libcups loaded at run time, and the calls CupsQueue makes through it. A
// user who never prints to CUPS never pays for libcups and what it loads
// (TLS, Kerberos, Avahi): neither its memory nor its loading time at start.
struct CupsLibrary {
  // The library and every call, or nothing when the library is not there
  // or lacks one of them.
  static std::optional<CupsLibrary> Open(const std::string& name);

  decltype(&::cupsEncryption) cupsEncryption = nullptr;
  decltype(&::cupsServer) cupsServer = nullptr;
  decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2 = nullptr;
  decltype(&::cupsSetServer) cupsSetServer = nullptr;
  decltype(&::cupsUser) cupsUser = nullptr;
  decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
  decltype(&::httpClearFields) httpClearFields = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpFlushWrite) httpFlushWrite = nullptr;
  decltype(&::httpPost) httpPost = nullptr;
  decltype(&::httpSetField) httpSetField = nullptr;
  decltype(&::httpSetLength) httpSetLength = nullptr;
  decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
  decltype(&::httpUpdate) httpUpdate = nullptr;
  decltype(&::httpWrite2) httpWrite2 = nullptr;
  decltype(&::ippAddString) ippAddString = nullptr;
  decltype(&::ippAddStrings) ippAddStrings = nullptr;
  decltype(&::ippDelete) ippDelete = nullptr;
  decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
  decltype(&::ippGetBoolean) ippGetBoolean = nullptr;
  decltype(&::ippGetInteger) ippGetInteger = nullptr;
  decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
  decltype(&::ippGetString) ippGetString = nullptr;
  decltype(&::ippLength) ippLength = nullptr;
  decltype(&::ippNew) ippNew = nullptr;
  decltype(&::ippNewRequest) ippNewRequest = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::ippRead) ippRead = nullptr;
  decltype(&::ippWrite) ippWrite = nullptr;
  decltype(&::pwgMediaForPWG) pwgMediaForPWG = nullptr;

 private:
  struct Close {
    void operator()(void* handle) const;
  };

  explicit CupsLibrary(void* handle) : handle_(handle) {}

  std::unique_ptr<void, Close> handle_;
};

}  // namespace platform
