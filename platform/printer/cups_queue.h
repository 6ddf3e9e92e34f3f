#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer/page_printer.h"

namespace platform {

// A stopped destination, or one that refuses jobs: selected is off and the
// error bit on, as a printer switched off line.
inline constexpr std::uint8_t kPrinterOffLine = kPrinterNotBusy | kPrinterIoError;  // 88h

// The libcups a CUPS destination loads when it is first asked something.
inline constexpr std::string_view kCupsLibraryName = "libcups.so.2";

struct CupsLibrary;

// A CUPS destination as a page printer's output: each page goes as one job
// of one PDF page on the destination's default paper at the page's
// resolution, titled with the picture's name. The server is the one CUPS
// clients use (CUPS_SERVER, client.conf, else the local one).
//
// Nothing here waits without bound: a server that does not answer is given
// up after `answer_limit` for a status and `job_limit` for a job, and at
// once when the system asks the program to end.
//
// libcups is loaded on the first status or job, not before: a program that
// never reaches CUPS never maps it. Without it (or in a build without its
// headers) there is no destination: the status is 09h.
class CupsQueue final : public PageOutput {
 public:
  static constexpr std::chrono::milliseconds kDefaultAnswerLimit{3000};
  static constexpr std::chrono::milliseconds kDefaultJobLimit{10000};

  // `queue` empty: the default destination (LPDEST, PRINTER, lpoptions, or
  // the server's own default). `library` is the libcups to load.
  explicit CupsQueue(std::string queue,
                     std::chrono::milliseconds answer_limit = kDefaultAnswerLimit,
                     std::chrono::milliseconds job_limit = kDefaultJobLimit,
                     std::string library = std::string(kCupsLibraryName));
  ~CupsQueue() override;
  CupsQueue(const CupsQueue&) = delete;
  CupsQueue& operator=(const CupsQueue&) = delete;

  // 90h while the destination accepts jobs and is not stopped; 88h (not
  // selected, error) when it is stopped or refuses jobs; 09h when there is
  // no such destination or no server answers.
  std::uint8_t Status() override;
  bool Deliver(const PageImage& page, std::string_view title_cp437) override;

 private:
  // The library, loaded now if it was not yet; null when it is not there.
  const CupsLibrary* Library();

  std::string queue_;
  std::string library_;
  std::unique_ptr<CupsLibrary> cups_;
  std::chrono::milliseconds answer_limit_;
  std::chrono::milliseconds job_limit_;
};

// Whether this build can reach CUPS at all (the library may still be
// missing at run time).
bool CupsBuiltIn();

}  // namespace platform
