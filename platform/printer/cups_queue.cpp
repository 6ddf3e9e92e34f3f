#include "platform/printer/cups_queue.h"

#include <utility>

#include "platform/printer/printer_status.h"

#ifdef PINTAVELOZ_HAVE_LIBCUPS
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer/cups_library.h"
#include "platform/printer/page_pdf.h"
#include "platform/printer/paper_sheet.h"
#include "platform/termination.h"
#endif

namespace platform {

#ifdef PINTAVELOZ_HAVE_LIBCUPS

CupsQueue::CupsQueue(std::string queue, std::chrono::milliseconds answer_limit,
                     std::chrono::milliseconds job_limit, std::string library)
    : queue_(std::move(queue)),
      library_(std::move(library)),
      answer_limit_(answer_limit),
      job_limit_(job_limit) {}

CupsQueue::~CupsQueue() = default;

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
  Connection(const CupsLibrary& cups, std::chrono::milliseconds limit)
      : cups_(cups), deadline_{Clock::now() + limit} {
    cups.cupsSetPasswordCB2(NoPassword, nullptr);
    if (TerminationSignals::Arrived()) return;
    // The server as CUPS_SERVER or client.conf name it now, not as libcups
    // first read them.
    cups.cupsSetServer(nullptr);
    http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                              cups.cupsEncryption(), 1, static_cast<int>(limit.count()), nullptr);
    if (http_ != nullptr) cups.httpSetTimeout(http_, kWaitStepSeconds, KeepWaiting, &deadline_);
  }
  ~Connection() {
    if (http_ != nullptr) cups_.httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* Get() const { return http_; }

 private:
  const CupsLibrary& cups_;
  Deadline deadline_;
  http_t* http_ = nullptr;
};

// An IPP message of libcups's, deleted through the library that made it.
using Owned = std::unique_ptr<ipp_t, decltype(&::ippDelete)>;

constexpr int kPrinterStopped = 5;  // printer-state: 3 idle, 4 processing, 5 stopped

// One IPP request and its response, with `document` after the request.
// Sent here rather than through cupsDoRequest, which first waits a fixed
// second for an early answer that no timeout or signal shortens; every
// wait here is one of the connection's bounded steps.
Owned Exchange(const CupsLibrary& cups, http_t* http, ipp_t* request, const char* resource,
               std::span<const std::uint8_t> document = {}) {
  const Owned sent(request, cups.ippDelete);
  Owned none(nullptr, cups.ippDelete);
  cups.httpClearFields(http);
  cups.httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
  cups.httpSetLength(http, cups.ippLength(request) + document.size());
  if (cups.httpPost(http, resource) != 0) return none;
  ipp_state_t state;
  while ((state = cups.ippWrite(http, request)) != IPP_STATE_DATA) {
    if (state == IPP_STATE_ERROR) return none;
  }
  while (!document.empty()) {
    const ssize_t written = cups.httpWrite2(http, reinterpret_cast<const char*>(document.data()),
                                            std::min<std::size_t>(document.size(), 65536));
    if (written <= 0) return none;
    document = document.subspan(static_cast<std::size_t>(written));
  }
  if (cups.httpFlushWrite(http) < 0) return none;
  http_status_t status;
  while ((status = cups.httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
  }
  if (status != HTTP_STATUS_OK) return none;
  Owned response(cups.ippNew(), cups.ippDelete);
  while ((state = cups.ippRead(http, response.get())) != IPP_STATE_DATA) {
    if (state == IPP_STATE_ERROR) return none;
  }
  if (cups.ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) return none;
  return response;
}

ipp_t* Request(const CupsLibrary& cups, ipp_op_t operation) {
  ipp_t* request = cups.ippNewRequest(operation);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  return request;
}

// The default destination: LPDEST or PRINTER, as for lp, else the server's.
std::optional<std::string> DefaultDestination(const CupsLibrary& cups, http_t* http) {
  for (const char* variable : {"LPDEST", "PRINTER"}) {
    const char* named = std::getenv(variable);
    if (named != nullptr && named[0] != '\0' && std::strcmp(named, "lp") != 0) return named;
  }
  const auto response = Exchange(cups, http, Request(cups, IPP_OP_CUPS_GET_DEFAULT), "/");
  if (!response) return std::nullopt;
  ipp_attribute_t* name = cups.ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
  const char* text = name != nullptr ? cups.ippGetString(name, 0, nullptr) : nullptr;
  if (text == nullptr || text[0] == '\0') return std::nullopt;
  return std::string(text);
}

std::string PrinterUri(const CupsLibrary& cups, const std::string& name) {
  char uri[HTTP_MAX_URI];
  cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                        cups.ippPort(), "/printers/%s", name.c_str());
  return uri;
}

struct Destination {
  std::string name;
  bool ready = false;
  PaperSize paper = kPaperA4;
};

// The destination's name, state and paper, as the server tells them.
std::optional<Destination> Ask(const CupsLibrary& cups, http_t* http, const std::string& queue) {
  Destination destination;
  if (queue.empty()) {
    const std::optional<std::string> named = DefaultDestination(cups, http);
    if (!named) return std::nullopt;
    destination.name = *named;
  } else {
    destination.name = queue;
  }
  ipp_t* request = Request(cups, IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                    PrinterUri(cups, destination.name).c_str());
  static const char* const kWanted[] = {"printer-state", "printer-is-accepting-jobs",
                                        "media-default"};
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3,
                     nullptr, kWanted);
  const auto response = Exchange(cups, http, request, "/");
  if (!response) return std::nullopt;
  ipp_attribute_t* state = cups.ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting =
      cups.ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  destination.ready = state != nullptr && cups.ippGetInteger(state, 0) != kPrinterStopped &&
                      accepting != nullptr && cups.ippGetBoolean(accepting, 0) != 0;
  if (ipp_attribute_t* media =
          cups.ippFindAttribute(response.get(), "media-default", IPP_TAG_ZERO)) {
    const char* keyword = cups.ippGetString(media, 0, nullptr);
    const pwg_media_t* size = keyword != nullptr ? cups.pwgMediaForPWG(keyword) : nullptr;
    if (size != nullptr && size->width > 0 && size->length > 0) {
      destination.paper = {size->width, size->length};
    }
  }
  return destination;
}

// One Print-Job: the request and the PDF in one exchange, so the job is
// whole on the server or not there at all.
bool Submit(const CupsLibrary& cups, http_t* http, const std::string& name,
            const std::string& title, const std::vector<std::uint8_t>& pdf) {
  ipp_t* request = Request(cups, IPP_OP_PRINT_JOB);
  const std::string uri = PrinterUri(cups, name);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                    CUPS_FORMAT_PDF);
  const std::string resource = "/printers/" + name;
  return Exchange(cups, http, request, resource.c_str(), pdf) != nullptr;
}

}  // namespace

const CupsLibrary* CupsQueue::Library() {
  if (cups_ == nullptr) {
    // Not there (or not whole) is asked again next time, as a printer that
    // was not there is.
    std::optional<CupsLibrary> opened = CupsLibrary::Open(library_);
    if (opened) cups_ = std::make_unique<CupsLibrary>(std::move(*opened));
  }
  return cups_.get();
}

std::uint8_t CupsQueue::Status() {
  const CupsLibrary* cups = Library();
  if (cups == nullptr) return kPrinterAbsent;
  const Connection connection(*cups, answer_limit_);
  if (connection.Get() == nullptr) return kPrinterAbsent;
  const std::optional<Destination> destination = Ask(*cups, connection.Get(), queue_);
  if (!destination) return kPrinterAbsent;
  return destination->ready ? kPrinterReady : kPrinterOffLine;
}

bool CupsQueue::Deliver(const PageImage& page, std::string_view title_cp437) {
  const CupsLibrary* cups = Library();
  if (cups == nullptr) return false;
  const Connection connection(*cups, job_limit_);
  if (connection.Get() == nullptr) return false;
  const std::optional<Destination> destination = Ask(*cups, connection.Get(), queue_);
  if (!destination || !destination->ready) return false;
  const std::string title = Cp437ToUtf8(title_cp437);
  return Submit(*cups, connection.Get(), destination->name, title,
                PagePdf(OnSheet(page, destination->paper), title));
}

bool CupsBuiltIn() {
  return true;
}

#else

// Nothing to load: the destination is never ready.
struct CupsLibrary {};

CupsQueue::CupsQueue(std::string queue, std::chrono::milliseconds answer_limit,
                     std::chrono::milliseconds job_limit, std::string library)
    : queue_(std::move(queue)),
      library_(std::move(library)),
      answer_limit_(answer_limit),
      job_limit_(job_limit) {}

CupsQueue::~CupsQueue() = default;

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
