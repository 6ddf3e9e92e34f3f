/*
 * Sends print bytes to a device, file or FIFO through one descriptor that Status, Open and Write
 * share and open on demand. OpenPort picks the path and notes what kind of port it got, which
 * decides how Status asks for its state. A failed open or write in Write sets a flag that makes
 * later writes return 0 until Status, Open or Close clears it.
 */
#include "platform/printer/host_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/printer/bounded_write.h"
#include "platform/printer/printer_status.h"

namespace platform {
namespace {

// Character device majors of the Linux printer drivers.
constexpr unsigned kParallelPrinterMajor = 6;
constexpr unsigned kUsbPrinterMajor = 180;

}  // namespace

HostPrinter::HostPrinter(std::vector<std::string> paths, MissingPath missing,
                         std::chrono::milliseconds stall_limit)
    : paths_(std::move(paths)), missing_(missing), stall_limit_(stall_limit) {}

HostPrinter::~HostPrinter() {
  ClosePort();
}

// Runs again for each open, so a device that appears later is found once the port has been closed.
std::string HostPrinter::ChoosePath() const {
  for (const std::string& path : paths_) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return path;
  }
  return paths_.empty() ? std::string() : paths_.front();
}

bool HostPrinter::CanCreate(const std::string& path) const {
  if (missing_ == MissingPath::kNoPrinter) return false;
  const auto slash = path.rfind('/');
  // Examples: "out.prn" gives ".", "/out.prn" gives "/", "/tmp/out.prn" gives "/tmp".
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

bool HostPrinter::OpenPort(Creation creation) {
  const std::string path = ChoosePath();
  if (path.empty()) return false;
  // With O_NONBLOCK, opening a FIFO that has no reader fails at once instead of waiting for one.
  int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_APPEND;
  // A status probe must not leave an empty file behind, so only Open and Write may create it.
  if (creation == Creation::kCreate && missing_ == MissingPath::kNewFile) flags |= O_CREAT;
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return false;
  struct stat status {};
  // Asks the open descriptor, not the path, so the kind fits what was opened even if the path is
  // replaced meanwhile.
  if (fstat(fd, &status) != 0) {
    close(fd);
    return false;
  }
  if (S_ISREG(status.st_mode)) {
    port_ = Port::kFile;
  } else if (S_ISFIFO(status.st_mode)) {
    port_ = Port::kPipe;
  } else if (S_ISCHR(status.st_mode) && major(status.st_rdev) == kParallelPrinterMajor) {
    port_ = Port::kParallelPort;
  } else if (S_ISCHR(status.st_mode) && major(status.st_rdev) == kUsbPrinterMajor) {
    port_ = Port::kUsbPrinter;
  } else {
    port_ = Port::kOtherDevice;
  }
  fd_ = fd;
  return true;
}

void HostPrinter::ClosePort() {
  if (fd_ >= 0) close(fd_);
  // The -1 makes a second call harmless, as when the destructor follows Close.
  fd_ = -1;
}

std::uint8_t HostPrinter::Status() {
  if (failed_) {
    ClosePort();
    failed_ = false;
  }
  if (fd_ < 0 && !OpenPort(Creation::kProbe)) {
    const std::string path = ChoosePath();
    struct stat status {};
    // Only ENOENT counts as missing: a file that exists but refuses the open is an absent printer.
    // A missing folder also gives ENOENT, and CanCreate then turns it down.
    const bool missing = !path.empty() && stat(path.c_str(), &status) != 0 && errno == ENOENT;
    return missing && CanCreate(path) ? kPrinterReady : kPrinterAbsent;
  }
  switch (port_) {
    case Port::kFile:
      return kPrinterReady;
    case Port::kPipe: {
      pollfd wait{fd_, POLLOUT, 0};
      if (poll(&wait, 1, 0) < 0 || (wait.revents & (POLLERR | POLLHUP)) != 0) {
        // The reader went away: the queue is not there any more.
        ClosePort();
        return kPrinterAbsent;
      }
      return (wait.revents & POLLOUT) != 0 ? kPrinterReady : kPrinterSelected;
    }
    case Port::kParallelPort:
    case Port::kUsbPrinter:
    case Port::kOtherDevice: {
      int raw = 0;
      if (ioctl(fd_, LPGETSTATUS, &raw) != 0) {
        // These errors mean the device does not know the request; any other closes the port, so
        // the next query opens it anew.
        if (errno == ENOTTY || errno == EINVAL) return kPrinterReady;
        ClosePort();
        return kPrinterAbsent;
      }
      // A device of another major that does answer is read as a USB printer.
      return port_ == Port::kParallelPort ? BiosStatusFromParallelPort(raw)
                                          : BiosStatusFromUsbPrinter(raw);
    }
  }
  return kPrinterAbsent;
}

bool HostPrinter::Open() {
  failed_ = false;
  return fd_ >= 0 || OpenPort(Creation::kCreate);
}

std::size_t HostPrinter::Write(std::span<const std::uint8_t> bytes) {
  if (failed_ || bytes.empty()) return 0;
  if (fd_ < 0 && !OpenPort(Creation::kCreate)) {
    failed_ = true;
    return 0;
  }
  // The count may fall short: if 300 of 1000 bytes go out before a stall, this call returns 300
  // and the next one 0.
  const BoundedWriteResult result = WriteBounded(fd_, bytes, stall_limit_);
  if (result.outcome != WriteOutcome::kComplete) {
    failed_ = true;
    ClosePort();
  }
  return result.count;
}

void HostPrinter::Close() {
  ClosePort();
  failed_ = false;
}

}  // namespace platform
