#include "platform/printer/cups_queue.h"

#include <utility>

#include "platform/printer/printer_status.h"

#ifdef PINTAVELOZ_HAVE_LIBCUPS
#include <cups/cups.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer/page_pdf.h"
#include "platform/printer/paper_sheet.h"
#include "platform/termination.h"
#endif

namespace platform {

CupsQueue::CupsQueue(std::string queue, std::chrono::milliseconds answer_limit,
                     std::chrono::milliseconds job_limit)
    : queue_(std::move(queue)), answer_limit_(answer_limit), job_limit_(job_limit) {}

#ifdef PINTAVELOZ_HAVE_LIBCUPS
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait on the server looks at its deadline and at the system's
// request to end.
constexpr double kWaitStepSeconds = 0.1;

struct Deadline {
  Clock::time_point end;
};

// libcups asks this each time a wait on the server passes its step: go on
// waiting (1) or give up (0).
int KeepWaiting(http_t*, void* data) {
  const auto* deadline = static_cast<const Deadline*>(data);
  return !TerminationSignals::Arrived() && Clock::now() < deadline->end ? 1 : 0;
}

// Never a password prompt on a terminal nobody looks at: a server that asks
// for one does not get it.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;
}

// One connection to the server, with every wait on it bounded.
class Connection {
 public:
  explicit Connection(std::chrono::milliseconds limit) : deadline_{Clock::now() + limit} {
    cupsSetPasswordCB2(NoPassword, nullptr);
    if (TerminationSignals::Arrived()) return;
    // The server as CUPS_SERVER or client.conf name it now, not as libcups
    // first read them.
    cupsSetServer(nullptr);
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         static_cast<int>(limit.count()), nullptr);
    if (http_ != nullptr) httpSetTimeout(http_, kWaitStepSeconds, KeepWaiting, &deadline_);
  }
  ~Connection() {
    if (http_ != nullptr) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* Get() const { return http_; }

 private:
  Deadline deadline_;
  http_t* http_ = nullptr;
};

class Ipp {
 public:
  explicit Ipp(ipp_t* ipp) : ipp_(ipp) {}
  ~Ipp() { ippDelete(ipp_); }
  Ipp(const Ipp&) = delete;
  Ipp& operator=(const Ipp&) = delete;
  ipp_t* Get() const { return ipp_; }

 private:
  ipp_t* ipp_;
};

constexpr int kPrinterStopped = 5;  // printer-state: 3 idle, 4 processing, 5 stopped

// One IPP request and its response, with `document` after the request.
// Sent here rather than through cupsDoRequest, which first waits a fixed
// second for an early answer that no timeout or signal shortens; every
// wait here is one of the connection's bounded steps.
std::unique_ptr<ipp_t, decltype(&ippDelete)> Exchange(http_t* http, ipp_t* request,
                                                      const char* resource,
                                                      std::span<const std::uint8_t> document = {}) {
  const std::unique_ptr<ipp_t, decltype(&ippDelete)> sent(request, ippDelete);
  std::unique_ptr<ipp_t, decltype(&ippDelete)> none(nullptr, ippDelete);
  httpClearFields(http);
  httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
  httpSetLength(http, ippLength(request) + document.size());
  if (httpPost(http, resource) != 0) return none;
  ipp_state_t state;
  while ((state = ippWrite(http, request)) != IPP_STATE_DATA) {
    if (state == IPP_STATE_ERROR) return none;
  }
  while (!document.empty()) {
    const ssize_t written = httpWrite2(http, reinterpret_cast<const char*>(document.data()),
                                       std::min<std::size_t>(document.size(), 65536));
    if (written <= 0) return none;
    document = document.subspan(static_cast<std::size_t>(written));
  }
  if (httpFlushWrite(http) < 0) return none;
  http_status_t status;
  while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
  }
  if (status != HTTP_STATUS_OK) return none;
  std::unique_ptr<ipp_t, decltype(&ippDelete)> response(ippNew(), ippDelete);
  while ((state = ippRead(http, response.get())) != IPP_STATE_DATA) {
    if (state == IPP_STATE_ERROR) return none;
  }
  if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) return none;
  return response;
}

ipp_t* Request(ipp_op_t operation) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

// The default destination: LPDEST or PRINTER, as for lp, else the server's.
std::optional<std::string> DefaultDestination(http_t* http) {
  for (const char* variable : {"LPDEST", "PRINTER"}) {
    const char* named = std::getenv(variable);
    if (named != nullptr && named[0] != '\0' && std::strcmp(named, "lp") != 0) return named;
  }
  const auto response = Exchange(http, Request(IPP_OP_CUPS_GET_DEFAULT), "/");
  if (!response) return std::nullopt;
  ipp_attribute_t* name = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
  const char* text = name != nullptr ? ippGetString(name, 0, nullptr) : nullptr;
  if (text == nullptr || text[0] == '\0') return std::nullopt;
  return std::string(text);
}

std::string PrinterUri(const std::string& name) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", name.c_str());
  return uri;
}

struct Destination {
  std::string name;
  bool ready = false;
  PaperSize paper = kPaperA4;
};

// The destination's name, state and paper, as the server tells them.
std::optional<Destination> Ask(http_t* http, const std::string& queue) {
  Destination destination;
  if (queue.empty()) {
    const std::optional<std::string> named = DefaultDestination(http);
    if (!named) return std::nullopt;
    destination.name = *named;
  } else {
    destination.name = queue;
  }
  ipp_t* request = Request(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               PrinterUri(destination.name).c_str());
  static const char* const kWanted[] = {"printer-state", "printer-is-accepting-jobs",
                                        "media-default"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                kWanted);
  const auto response = Exchange(http, request, "/");
  if (!response) return std::nullopt;
  ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting =
      ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  destination.ready = state != nullptr && ippGetInteger(state, 0) != kPrinterStopped &&
                      accepting != nullptr && ippGetBoolean(accepting, 0) != 0;
  if (ipp_attribute_t* media = ippFindAttribute(response.get(), "media-default", IPP_TAG_ZERO)) {
    const char* keyword = ippGetString(media, 0, nullptr);
    const pwg_media_t* size = keyword != nullptr ? pwgMediaForPWG(keyword) : nullptr;
    if (size != nullptr && size->width > 0 && size->length > 0) {
      destination.paper = {size->width, size->length};
    }
  }
  return destination;
}

// One Print-Job: the request and the PDF in one exchange, so the job is
// whole on the server or not there at all.
bool Submit(http_t* http, const std::string& name, const std::string& title,
            const std::vector<std::uint8_t>& pdf) {
  ipp_t* request = Request(IPP_OP_PRINT_JOB);
  const std::string uri = PrinterUri(name);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               CUPS_FORMAT_PDF);
  const std::string resource = "/printers/" + name;
  return Exchange(http, request, resource.c_str(), pdf) != nullptr;
}

}  // namespace

std::uint8_t CupsQueue::Status() {
  const Connection connection(answer_limit_);
  if (connection.Get() == nullptr) return kPrinterAbsent;
  const std::optional<Destination> destination = Ask(connection.Get(), queue_);
  if (!destination) return kPrinterAbsent;
  return destination->ready ? kPrinterReady : kPrinterOffLine;
}

bool CupsQueue::Deliver(const PageImage& page, std::string_view title_cp437) {
  const Connection connection(job_limit_);
  if (connection.Get() == nullptr) return false;
  const std::optional<Destination> destination = Ask(connection.Get(), queue_);
  if (!destination || !destination->ready) return false;
  const std::string title = Cp437ToUtf8(title_cp437);
  return Submit(connection.Get(), destination->name, title,
                PagePdf(OnSheet(page, destination->paper), title));
}

bool CupsBuiltIn() {
  return true;
}

#else

std::uint8_t CupsQueue::Status() {
  return kPrinterAbsent;
}

bool CupsQueue::Deliver(const PageImage&, std::string_view) {
  return false;
}

bool CupsBuiltIn() {
  return false;
}

#endif

}  // namespace platform
