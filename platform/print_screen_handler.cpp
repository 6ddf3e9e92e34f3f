/*
 * Sets up the resident handler's end of INT 5 and serves single requests on it. Install binds a
 * listening socket and then points the vector's link at it; the object that holds both removes
 * them when destroyed, unless Keep was called or it was moved from. For each accepted connection,
 * ReceivePrintScreenRequest checks the request and hands over snapshot and directory, after which
 * AnswerPrintScreen sends the tone. Socket name and inode together tell this handler's files from
 * a later one's.
 */
#include "platform/print_screen_handler.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/print_screen_socket.h"

namespace platform {
namespace {

// Room for many machines at once: the daemon takes every connection that
// waits as soon as it can, so a full queue would only refuse real grabs.
constexpr int kListenQueue = 128;

std::string ReadLink(const std::string& path) {
  std::array<char, 256> target{};
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  // readlink cuts a long target without saying so, so a full buffer is treated as a failure.
  // Failure gives an empty string, which matches no socket name.
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return {};
  return std::string(target.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::optional<PrintScreenVector> PrintScreenVector::Install(Fault& fault) {
  const auto folder = PrintScreenVectorFolder(FolderUse::kCreate);
  if (!folder) {
    fault = Fault::kNoFolder;
    return std::nullopt;
  }
  const std::string socket_name = "handler." + std::to_string(getpid());
  const std::string socket_path = *folder + "/" + socket_name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminator has to fit as well, hence >= and the extra byte copied below.
  if (socket_path.size() >= sizeof address.sun_path) {
    fault = Fault::kSocket;
    return std::nullopt;
  }
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  UniqueFd listener(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  // A socket left by an earlier process of the same number is dead.
  unlink(socket_path.c_str());
  struct stat status {};
  // The socket listens before any link names it, so a machine that follows the new vector can
  // connect at once. bind creates the file whose inode lstat then records.
  if (!listener.Valid() ||
      bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener.Get(), kListenQueue) != 0 || lstat(socket_path.c_str(), &status) != 0) {
    fault = Fault::kSocket;
    return std::nullopt;
  }
  // Made before the link, so that a failure below destroys it and thereby removes the new socket;
  // an older handler's vector names another socket and stays.
  PrintScreenVector vector(*folder, socket_name, std::move(listener), status.st_ino);
  // The new link is made beside the vector and renamed over it, so a
  // machine always finds either the old handler or the new one.
  const std::string fresh = *folder + "/" + kVectorName + ".new." + std::to_string(getpid());
  // symlink refuses an existing name, so a leftover has to go first.
  unlink(fresh.c_str());
  // The link's target is the bare socket name, resolved within the folder; ReadLink's result can
  // therefore be compared with socket_name_ directly.
  if (symlink(socket_name.c_str(), fresh.c_str()) != 0 ||
      rename(fresh.c_str(), (*folder + "/" + kVectorName).c_str()) != 0) {
    unlink(fresh.c_str());
    fault = Fault::kVector;
    return std::nullopt;
  }
  fault = Fault::kNone;
  return vector;
}

PrintScreenVector::PrintScreenVector(std::string folder, std::string socket_name, UniqueFd listener,
                                     ino_t inode)
    : folder_(std::move(folder)),
      socket_name_(std::move(socket_name)),
      listener_(std::move(listener)),
      inode_(inode) {}

// The source is marked as kept, or its destructor would delete the files that now belong to the
// new object.
PrintScreenVector::PrintScreenVector(PrintScreenVector&& other) noexcept
    : folder_(std::move(other.folder_)),
      socket_name_(std::move(other.socket_name_)),
      listener_(std::move(other.listener_)),
      inode_(other.inode_),
      kept_(std::exchange(other.kept_, true)) {}

PrintScreenVector::~PrintScreenVector() {
  if (kept_ || !listener_.Valid()) return;
  const std::string vector_path = folder_ + "/" + kVectorName;
  // A handler installed later has renamed its own link over this one, and that link must stay.
  if (ReadLink(vector_path) == socket_name_) unlink(vector_path.c_str());
  const std::string socket_path = folder_ + "/" + socket_name_;
  struct stat status {};
  // The name holds just a process number, which can come round again; the inode shows whether the
  // file is still the one bound here.
  if (lstat(socket_path.c_str(), &status) == 0 && status.st_ino == inode_)
    unlink(socket_path.c_str());
}

bool RemovePrintScreenVector() {
  const std::optional<std::string> folder = PrintScreenVectorFolder(FolderUse::kLookUp);
  if (!folder) return false;
  return unlink((*folder + "/" + kVectorName).c_str()) == 0;
}

bool PrintScreenVector::StillInstalled() const {
  if (ReadLink(folder_ + "/" + kVectorName) != socket_name_) return false;
  struct stat status {};
  return lstat((folder_ + "/" + socket_name_).c_str(), &status) == 0 && status.st_ino == inode_ &&
         S_ISSOCK(status.st_mode);
}

RequestFault ReceivePrintScreenRequest(int connection, VgaSnapshot& snapshot, UniqueFd& directory,
                                       int wait_ms) {
  // An unknown peer comes back as -1 and so fails this comparison.
  if (PeerUser(connection) != geteuid()) return RequestFault::kPeer;
  std::array<std::uint8_t, kPrintScreenRequestBytes> bytes{};
  auto packet = ReceiveWithDescriptors(connection, bytes.data(), bytes.size(), Deadline(wait_ms));
  if (!packet) return RequestFault::kNoRequest;
  // The size needs its own test: the buffer starts as zeros, so a 5-byte packet of "INT5" and 1
  // would compare equal to the full request.
  if (packet->size != kPrintScreenRequestBytes || bytes != kPrintScreenRequest)
    return RequestFault::kWrongBytes;
  if (packet->descriptors_cut || packet->descriptors.size() != 2) return RequestFault::kDescriptors;
  if (ReadVgaSnapshot(packet->descriptors[0].Get(), snapshot) != SnapshotFault::kNone)
    return RequestFault::kSnapshot;
  struct stat status {};
  if (fstat(packet->descriptors[1].Get(), &status) != 0 || !S_ISDIR(status.st_mode))
    return RequestFault::kNotDirectory;
  // Checked last, because reading the snapshot takes time in which the machine may give up. The
  // snapshot is already overwritten by then, but `directory` is still untouched.
  if (PeerHungUp(connection)) return RequestFault::kGaveUp;
  directory = std::move(packet->descriptors[1]);
  return RequestFault::kNone;
}

bool AnswerPrintScreen(int connection, PrintScreenTone tone) {
  const auto answer = EncodePrintScreenAnswer(tone);
  // A deadline of 0 still allows one attempt to send, but a full socket buffer is not waited for.
  return SendWithDescriptors(connection, answer.data(), answer.size(), nullptr, 0, Deadline(0));
}

}  // namespace platform
