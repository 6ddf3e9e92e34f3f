#include "grabber/daemon.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "platform/dos/unique_fd.h"

namespace grabber {
namespace {

// The descriptors before the waiting connections in the poll.
enum Watched : std::size_t { kListener, kChanges, kSignals, kWatchedCount };

}  // namespace

GrabberDaemon::GrabberDaemon(platform::PrintScreenVector vector)
    : vector_(std::move(vector)), screen_(std::make_unique<platform::VgaSnapshot>()) {
  waiting_.reserve(kMostWaiting);
}

void GrabberDaemon::Serve(int connection) {
  platform::UniqueFd directory;
  // The request is there already: nothing is waited for.
  if (platform::ReceivePrintScreenRequest(connection, *screen_, directory, 0) !=
      platform::RequestFault::kNone)
    return;
  platform::AnswerPrintScreen(connection, grabber_.Grab(*screen_, directory.Get()));
}

void GrabberDaemon::AcceptAll() {
  for (;;) {
    platform::UniqueFd connection(
        accept4(vector_.ListenFd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!connection.Valid()) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none left, or none to be had now
    }
    // Another user's connection takes no room from the user's own.
    if (platform::PeerUser(connection.Get()) != geteuid()) continue;
    if (waiting_.size() == kMostWaiting) waiting_.erase(waiting_.begin());
    waiting_.push_back(Waiting{std::move(connection), platform::Deadline(kSilentMs)});
  }
}

void GrabberDaemon::ServeWaiting(const std::vector<short>& events) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    Waiting& waiting = waiting_[i];
    const int connection = waiting.connection.Get();
    // A request may have come in while an earlier one was served.
    if (events[i] != 0 || (waiting.silence.LeftMs() == 0 &&
                           platform::WaitFor(connection, POLLIN, platform::Deadline(0)))) {
      Serve(connection);
    } else if (waiting.silence.LeftMs() > 0) {
      if (kept != i) waiting_[kept] = std::move(waiting);
      ++kept;
    }
  }
  waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(kept), waiting_.end());
}

int GrabberDaemon::NextTimeoutMs() const {
  if (waiting_.empty()) return -1;
  // The oldest is the first to fall silent.
  return waiting_.front().silence.LeftMs();
}

GrabberDaemon::Ending GrabberDaemon::Run() {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGINT);
  if (sigprocmask(SIG_BLOCK, &ending, nullptr) != 0) return Ending::kFault;
  const platform::UniqueFd signals(signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK));
  // Every change of the vector's folder is a moment to ask whether this
  // daemon is still the one the vector names.
  const platform::UniqueFd changes(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (!signals.Valid() || !changes.Valid() ||
      inotify_add_watch(
          changes.Get(), vector_.Folder().c_str(),
          IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF) < 0)
    return Ending::kFault;
  if (!vector_.StillInstalled()) return Ending::kTakenOver;

  std::vector<pollfd> waits;
  std::vector<short> events;
  waits.reserve(kWatchedCount + kMostWaiting);
  events.reserve(kMostWaiting);
  for (;;) {
    waits.assign({pollfd{vector_.ListenFd(), POLLIN, 0}, pollfd{changes.Get(), POLLIN, 0},
                  pollfd{signals.Get(), POLLIN, 0}});
    for (const Waiting& waiting : waiting_)
      waits.push_back(pollfd{waiting.connection.Get(), POLLIN, 0});
    if (poll(waits.data(), waits.size(), NextTimeoutMs()) < 0) {
      if (errno == EINTR) continue;
      return Ending::kFault;
    }
    if (waits[kSignals].revents != 0) return Ending::kSignal;
    if (waits[kChanges].revents != 0) {
      std::array<char, 4096> changed;
      while (read(changes.Get(), changed.data(), changed.size()) > 0) {
      }
      if (!vector_.StillInstalled()) return Ending::kTakenOver;
    }
    events.clear();
    for (std::size_t i = kWatchedCount; i < waits.size(); ++i) events.push_back(waits[i].revents);
    ServeWaiting(events);
    if (waits[kListener].revents & POLLIN) {
      AcceptAll();
    } else if (waits[kListener].revents != 0) {
      return Ending::kFault;
    }
  }
}

}  // namespace grabber
