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

GrabberDaemon::GrabberDaemon(platform::PrintScreenVector vector)
    : vector_(std::move(vector)), screen_(std::make_unique<platform::VgaSnapshot>()) {}

void GrabberDaemon::Serve(int connection) {
  platform::UniqueFd directory;
  if (platform::ReceivePrintScreenRequest(connection, *screen_, directory) !=
      platform::RequestFault::kNone)
    return;
  platform::AnswerPrintScreen(connection, grabber_.Grab(*screen_, directory.Get()));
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

  for (;;) {
    std::array<pollfd, 3> waits = {pollfd{vector_.ListenFd(), POLLIN, 0},
                                   pollfd{changes.Get(), POLLIN, 0},
                                   pollfd{signals.Get(), POLLIN, 0}};
    if (poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return Ending::kFault;
    }
    if (waits[2].revents != 0) return Ending::kSignal;
    if (waits[1].revents != 0) {
      std::array<char, 4096> events;
      while (read(changes.Get(), events.data(), events.size()) > 0) {
      }
      if (!vector_.StillInstalled()) return Ending::kTakenOver;
    }
    if (waits[0].revents & POLLIN) {
      const platform::UniqueFd connection(
          accept4(vector_.ListenFd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (connection.Valid()) Serve(connection.Get());
    } else if (waits[0].revents != 0) {
      return Ending::kFault;
    }
  }
}

}  // namespace grabber
