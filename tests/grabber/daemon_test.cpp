// The resident daemon behind the vector: grabs served for the machine,
// requests refused, and a machine that never waits for a dead handler.
#include "grabber/daemon.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/print_screen.h"
#include "platform/print_screen_socket.h"
#include "platform/scripted/scripted_machine.h"
#include "tests/grabber/grabber_fixture.h"

namespace grabber {
namespace {

using grabber_testing::Folder;
using grabber_testing::GraphicsScreen;
using grabber_testing::PrivateRuntime;
using grabber_testing::TestDaemon;
using grabber_testing::ToneList;
using platform::PrintScreenResult;
using platform::UniqueFd;

// The machine sounds the tone the daemon sends back, so the tests read the outcome of a grab from
// the speaker: 800 Hz for a written picture, 300 Hz for a refusal, both for 200 ms.
const platform::PrintScreenTone kHigh = kGrabbedTone;
const platform::PrintScreenTone kLow = kRefusedTone;

class DaemonTest : public testing::Test {
 protected:
  // Fixture members outlive the locals of a test body, so a TestDaemon made in a test is gone
  // before its runtime folder and the pictures folder are.
  PrivateRuntime runtime_;
  Folder pictures_;
};

TEST_F(DaemonTest, ScriptedMachineRaisesPrintScreenFromItsScript) {
  TestDaemon daemon;
  platform::DosSetup setup;
  setup.drives.SetDrive('C', pictures_.path().string());
  // The script hands out one step per poll of the mouse, so a Print Screen placed between two
  // moves is raised inside the Buttons() call that goes on to the next position.
  platform::ScriptedMachine machine(
      platform::Script().Move(1, 1).PrintScreen().Move(2, 2).PrintScreen().Move(3, 3),
      std::move(setup));
  machine.vga.SetMode(platform::kGraphicsMode);
  platform::MouseDriver& mouse = machine.machine().mouse;
  mouse.Buttons();  // at (1, 1)
  mouse.Buttons();  // Shift+Print Screen in graphics mode, then at (2, 2)
  // The mode has to change between the two polls: the first Print Screen must still find graphics,
  // the second text.
  machine.vga.SetMode(platform::kTextMode);
  mouse.Buttons();  // Shift+Print Screen in text mode
  // A refusal is an answer too: the daemon replied with the low tone, so the result is kAnswered
  // and not kNoAnswer. Only the tone tells the two outcomes apart.
  EXPECT_EQ(machine.LastPrintScreen(), PrintScreenResult::kAnswered);
  EXPECT_EQ(machine.Tones(),
            (std::vector<platform::ScriptedMachine::ToneRecord>{{800, 200}, {300, 200}}));
  EXPECT_EQ(pictures_.Names(), std::vector<std::string>{"pant1.PCX"});
}

// A client of the daemon that sends what a test asks for.
class RawClient {
 public:
  // Finds the socket through XDG_RUNTIME_DIR, which must be set by then, since a path cannot be
  // built from the null that getenv returns otherwise. A failed connection is not reported here;
  // it leaves connection_ empty, so tests ask Connected() first.
  RawClient() {
    connection_ =
        platform::ConnectSeqPacket((std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) /
                                    platform::kVectorFolderName / platform::kVectorName)
                                       .string(),
                                   platform::Deadline(1000));
  }
  bool Connected() const { return connection_.Valid(); }
  // Passes the bytes and descriptors on unchecked, since wrong counts, orders and sizes are what
  // the tests want to send. The descriptors stay the caller's, and the outcome of the send is not
  // reported.
  void Send(const std::vector<std::uint8_t>& bytes, const std::vector<int>& descriptors) {
    platform::SendWithDescriptors(connection_.Get(), bytes.data(), bytes.size(), descriptors.data(),
                                  descriptors.size(), platform::Deadline(1000));
  }
  // True when the daemon answered anything before closing.
  bool Answered() {
    // Twice the eight bytes of a tone answer. The content is not looked at: whatever message
    // arrives counts as an answer.
    std::array<std::uint8_t, 16> answer{};
    return platform::ReceiveMessage(connection_.Get(), answer.data(), answer.size(),
                                    platform::Deadline(5000))
        .has_value();
  }
  // Hangs up early; otherwise the connection lasts as long as the client object, which is why
  // tests put a client in a block of its own.
  void Close() { connection_.Reset(); }

 private:
  UniqueFd connection_;
};

const std::vector<std::uint8_t> kRequest(platform::kPrintScreenRequest.begin(),
                                         platform::kPrintScreenRequest.end());

// Makes a zero-filled memory file of the given size, or returns an empty descriptor when the size
// cannot be set. MFD_ALLOW_SEALING is needed for SealedMemfd, because without it the kernel
// refuses later seals.
UniqueFd UnsealedMemfd(std::size_t size) {
  UniqueFd fd(memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (ftruncate(fd.Get(), static_cast<off_t>(size)) != 0) return {};
  return fd;
}

UniqueFd SealedMemfd(std::size_t size) {
  UniqueFd fd = UnsealedMemfd(size);
  // The seals come after the size is set, as F_SEAL_GROW and F_SEAL_SHRINK fix the length for
  // good. With F_SEAL_WRITE as well, a wrong size is the only thing left to refuse in the short
  // and long cases.
  fcntl(fd.Get(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK);
  return fd;
}

// What a malformed or hostile request sends; the daemon must close the
// connection without an answer and serve the next good grab.
struct Malformed {
  // Becomes part of the test's name, so it must be unique in the list and made of characters
  // GoogleTest accepts there, without spaces or dashes.
  const char* name;
  // The descriptors are lent for the call. The folder itself is passed as well for a case that has
  // to create a file in it.
  std::function<void(RawClient&, int good_snapshot, int directory, const Folder& pictures)> send;
};

class DaemonRefuses : public DaemonTest, public testing::WithParamInterface<Malformed> {};

// Sends one bad request, checks that the connection ends without an answer, then raises a proper
// Print Screen against the same daemon. The second half matters as much as the first: a daemon
// that crashed, hung or counted the refusal would fail there.
TEST_P(DaemonRefuses, RequestAndServesTheNextGrab) {
  TestDaemon daemon;
  const UniqueFd good = platform::MakeVgaSnapshot(GraphicsScreen());
  {
    RawClient client;
    ASSERT_TRUE(client.Connected());
    GetParam().send(client, good.Get(), pictures_.Descriptor(), pictures_);
    EXPECT_FALSE(client.Answered());
  }
  EXPECT_TRUE(daemon.Alive());
  const std::vector<std::string> before = pictures_.Names();
  // Looks for the picture by name instead of expecting an empty folder, because the
  // DirectoryIsAFile case puts a file of its own there.
  EXPECT_EQ(std::count(before.begin(), before.end(), "pant1.PCX"), 0);

  ToneList speaker;
  EXPECT_EQ(platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker),
            PrintScreenResult::kAnswered);
  EXPECT_EQ(speaker.tones, std::vector{kHigh});
  // Had the refused request been counted, this grab would be number 2 and be written as pant2.PCX.
  EXPECT_TRUE(std::filesystem::is_regular_file(pictures_ / "pant1.PCX"))
      << "a refused request counts no grab";
}

// The good request is kRequest with exactly two descriptors, the snapshot first and the directory
// second. The cases depart from that in the number, order or kind of the descriptors, in the
// bytes, or by sending nothing.
INSTANTIATE_TEST_SUITE_P(
    Requests, DaemonRefuses,
    testing::Values(Malformed{"NoDescriptor",
                              [](RawClient& c, int, int, const Folder&) { c.Send(kRequest, {}); }},
                    Malformed{"OneDescriptor", [](RawClient& c, int snapshot, int,
                                                  const Folder&) { c.Send(kRequest, {snapshot}); }},
                    Malformed{"ThreeDescriptors",
                              [](RawClient& c, int snapshot, int directory, const Folder&) {
                                c.Send(kRequest, {snapshot, directory, directory});
                              }},
                    Malformed{"DescriptorsSwapped",
                              [](RawClient& c, int snapshot, int directory, const Folder&) {
                                c.Send(kRequest, {directory, snapshot});
                              }},
                    Malformed{"UnsealedMemfd",
                              [](RawClient& c, int, int directory, const Folder&) {
                                // The size is right and only the seals are missing, so the sender
                                // could still change or shrink the memory while the daemon reads
                                // it.
                                const UniqueFd fd = UnsealedMemfd(platform::kSnapshotBytes);
                                c.Send(kRequest, {fd.Get(), directory});
                              }},
                    Malformed{"ShortMemfd",
                              [](RawClient& c, int, int directory, const Folder&) {
                                // One byte under the snapshot size, and one byte over it in the
                                // next case, show that the size must match exactly.
                                const UniqueFd fd = SealedMemfd(platform::kSnapshotBytes - 1);
                                c.Send(kRequest, {fd.Get(), directory});
                              }},
                    Malformed{"LongMemfd",
                              [](RawClient& c, int, int directory, const Folder&) {
                                const UniqueFd fd = SealedMemfd(platform::kSnapshotBytes + 1);
                                c.Send(kRequest, {fd.Get(), directory});
                              }},
                    Malformed{"DirectoryIsAFile",
                              [](RawClient& c, int snapshot, int, const Folder& pictures) {
                                grabber_testing::WriteText(pictures / "file", "x");
                                // O_PATH gives a descriptor that only names a place in the file
                                // system. It is valid and passes through the socket like any
                                // other, so the daemon has to find out for itself that it is no
                                // directory.
                                const UniqueFd file(
                                    open((pictures / "file").c_str(), O_PATH | O_CLOEXEC));
                                c.Send(kRequest, {snapshot, file.Get()});
                              }},
                    Malformed{"WrongBytes",
                              [](RawClient& c, int snapshot, int directory, const Folder&) {
                                c.Send({'I', 'N', 'T', '9', 1, 0, 0, 0}, {snapshot, directory});
                              }},
                    Malformed{"ShortMessage",
                              [](RawClient& c, int snapshot, int directory, const Folder&) {
                                c.Send({'I', 'N'}, {snapshot, directory});
                              }},
                    Malformed{"HugeMessage",
                              [](RawClient& c, int snapshot, int directory, const Folder&) {
                                // The message starts with a correct request and goes on with
                                // filler up to 100,000 bytes, so a check of the first bytes alone
                                // would accept it.
                                std::vector<std::uint8_t> huge(100'000, 'I');
                                std::copy(kRequest.begin(), kRequest.end(), huge.begin());
                                c.Send(huge, {snapshot, directory});
                              }},
                    Malformed{"NothingSent",
                              [](RawClient& c, int, int, const Folder&) { c.Close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A new daemon counts from 1 again; its first grab goes after the grabs
// of the earlier one in the same folder and leaves them byte for byte.
TEST_F(DaemonTest, StartedAgainGoesOnAfterTheEarlierGrabs) {
  platform::Vga marked = GraphicsScreen();
  // The white pixel makes this picture differ from the black one grabbed later. Without it, a
  // second daemon that overwrote pant1.PCX would leave the same bytes and the last check would see
  // nothing.
  grabber_testing::PutPixel(marked, 5, 5, 15);
  ToneList speaker;
  {
    // The block ends the first daemon before the second starts, and its file is read in between,
    // before the second could touch it.
    TestDaemon first;
    EXPECT_EQ(platform::RaisePrintScreen(marked, pictures_.Descriptor(), speaker),
              PrintScreenResult::kAnswered);
  }
  const std::vector<std::uint8_t> earlier = grabber_testing::ReadBytes(pictures_ / "pant1.PCX");
  TestDaemon second;
  EXPECT_EQ(platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker),
            PrintScreenResult::kAnswered);
  EXPECT_EQ(speaker.tones, (std::vector{kHigh, kHigh}));
  EXPECT_EQ(pictures_.Names(), (std::vector<std::string>{"pant1.PCX", "pant2.PCX"}));
  EXPECT_EQ(grabber_testing::ReadBytes(pictures_ / "pant1.PCX"), earlier);
}

// Connections of the user that send nothing, fewer or more than the daemon
// watches at once, must not keep a real grab waiting: it is answered well
// within the machine's wait (half of it here).
class DaemonWithIdleConnections : public DaemonTest, public testing::WithParamInterface<int> {};

TEST_P(DaemonWithIdleConnections, AnswersARealGrabInTime) {
  TestDaemon daemon;
  // The vector default-constructs its clients, and each constructor opens a connection of its own.
  // They stay open until the end of the test, so the real grab competes with them throughout.
  std::vector<RawClient> idle(static_cast<std::size_t>(GetParam()));
  for (const RawClient& client : idle) ASSERT_TRUE(client.Connected());
  ToneList speaker;
  EXPECT_EQ(platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker,
                                       platform::kPrintScreenWaitMs / 2),
            PrintScreenResult::kAnswered);
  EXPECT_EQ(speaker.tones, std::vector{kHigh});
  EXPECT_EQ(pictures_.Names(), std::vector<std::string>{"pant1.PCX"});
  EXPECT_TRUE(daemon.Alive());
}

// One count is fixed and the other is three times kMostWaiting, so it stays above the daemon's
// limit if that constant changes.
INSTANTIATE_TEST_SUITE_P(Idle, DaemonWithIdleConnections,
                         testing::Values(20, static_cast<int>(GrabberDaemon::kMostWaiting) * 3),
                         [](const auto& info) { return std::to_string(info.param) + "Idle"; });

// A machine that sent its request and hung up before the daemon came to it
// (the daemon held still meanwhile) waits for nothing: no file is written
// for it and no grab counted.
TEST_F(DaemonTest, RequestOfAMachineThatHungUpIsNotWritten) {
  TestDaemon daemon;
  ASSERT_EQ(kill(daemon.pid(), SIGSTOP), 0);
  int status = 0;
  // kill() returns before the daemon has necessarily stopped. WUNTRACED makes waitpid report the
  // stop, so the request below surely meets a daemon that is held still; the process is not reaped
  // by this.
  ASSERT_EQ(waitpid(daemon.pid(), &status, WUNTRACED), daemon.pid());
  {
    RawClient client;
    // The connection succeeds although the daemon is stopped, because the kernel completes it into
    // the listening socket's queue. The end of the block then closes it before SIGCONT.
    ASSERT_TRUE(client.Connected());
    const UniqueFd snapshot = platform::MakeVgaSnapshot(GraphicsScreen());
    client.Send(kRequest, {snapshot.Get(), pictures_.Descriptor()});
  }
  ASSERT_EQ(kill(daemon.pid(), SIGCONT), 0);
  ToneList speaker;
  EXPECT_EQ(platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker),
            PrintScreenResult::kAnswered);
  EXPECT_EQ(speaker.tones, std::vector{kHigh});
  // If the abandoned request were served, it would take pant1.PCX and the real grab would become
  // pant2.PCX.
  EXPECT_EQ(pictures_.Names(), std::vector<std::string>{"pant1.PCX"})
      << "the request of the machine that hung up was grabbed";
}

// Another user reaches the socket (the test opens the folder to all) and
// is refused all the same.
TEST_F(DaemonTest, RefusesAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "changing user needs root";
  TestDaemon daemon;
  // The other user needs search permission on both folders to reach the socket, and write
  // permission on the socket itself to connect. With these granted, a refusal can only come from
  // the daemon's own check.
  chmod(runtime_.path().c_str(), 0755);
  chmod(runtime_.VectorFolder().c_str(), 0755);
  for (const auto& entry : std::filesystem::directory_iterator(runtime_.VectorFolder()))
    chmod(entry.path().c_str(), 0777);
  chmod(pictures_.path().c_str(), 0777);
  // The user is changed in a child, since a process that gives up root cannot take it back. The
  // exit status tells what happened: 0 refused as expected, 3 user not changed, 4 not connected, 5
  // answered.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: after setuid the process no longer has the right to change it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    // The machine itself refuses a handler of another user, so the
    // request is sent by hand.
    RawClient client;
    if (!client.Connected()) _exit(4);
    const UniqueFd snapshot = platform::MakeVgaSnapshot(GraphicsScreen());
    const UniqueFd directory(open(pictures_.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    client.Send(kRequest, {snapshot.Get(), directory.Get()});
    // _exit skips the destructors of the objects copied by fork, so the child cannot stop the
    // daemon or remove the folders that the parent still uses.
    _exit(client.Answered() ? 5 : 0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(pictures_.Names().empty());
  EXPECT_TRUE(daemon.Alive());
  // The machine uses only a private folder.
  chmod(runtime_.VectorFolder().c_str(), 0700);
  ToneList speaker;
  EXPECT_EQ(platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker),
            PrintScreenResult::kAnswered);
  EXPECT_EQ(pictures_.Names(), std::vector<std::string>{"pant1.PCX"});
}

// Without a handler that listens the machine goes on at once and silently.
struct NoHandler {
  const char* name;
  // Called with the runtime folder of the test before Print Screen is raised. A plain function
  // pointer is enough, as the lambdas below capture nothing.
  void (*prepare)(const PrivateRuntime& runtime);
};

class MachineWithoutHandler : public DaemonTest, public testing::WithParamInterface<NoHandler> {};

TEST_P(MachineWithoutHandler, GoesOnSilently) {
  GetParam().prepare(runtime_);
  ToneList speaker;
  // The wait of a minute is far longer than the test should take, so a machine that waited for its
  // deadline instead of going on would be noticed.
  EXPECT_EQ(platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker, 60'000),
            PrintScreenResult::kNoHandler);
  EXPECT_TRUE(speaker.tones.empty());
  EXPECT_TRUE(pictures_.Names().empty());
}

// Mode 0700 keeps the folder private, as the machine demands before it uses a handler in it.
void MakeVectorFolder(const PrivateRuntime& runtime) {
  mkdir(runtime.VectorFolder().c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, MachineWithoutHandler,
    testing::Values(
        NoHandler{"NoRuntimeFolder", [](const PrivateRuntime&) { unsetenv("XDG_RUNTIME_DIR"); }},
        NoHandler{"NoVector", [](const PrivateRuntime& r) { MakeVectorFolder(r); }},
        NoHandler{"StaleVector",
                  [](const PrivateRuntime& r) {
                    // A socket whose daemon died: the file stays, nobody listens.
                    MakeVectorFolder(r);
                    const std::string path = (r.VectorFolder() / "handler.1").string();
                    // bind() creates the socket file, but listen() is not called and the
                    // descriptor closes at the end of the lambda. The file remains and a
                    // connection to it is refused.
                    UniqueFd fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
                    sockaddr_un address{};
                    address.sun_family = AF_UNIX;
                    // The path is copied without its end; the zeroed address supplies the
                    // terminating zero. The path must therefore be shorter than sun_path.
                    std::copy(path.begin(), path.end(), address.sun_path);
                    bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
                    // The target is relative, so the link leads to handler.1 in its own folder.
                    std::filesystem::create_symlink("handler.1", r.VectorFolder() / "int5");
                  }},
        NoHandler{"VectorToNothing",
                  [](const PrivateRuntime& r) {
                    MakeVectorFolder(r);
                    std::filesystem::create_symlink("handler.1", r.VectorFolder() / "int5");
                  }},
        NoHandler{"FolderOpenToOthers",
                  [](const PrivateRuntime& r) {
                    MakeVectorFolder(r);
                    chmod(r.VectorFolder().c_str(), 0777);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler that takes the request and never answers holds the machine for
// the bounded wait only, and the failed tone tells the user.
TEST_F(DaemonTest, HungHandlerCostsTheBoundedWait) {
  MakeVectorFolder(runtime_);
  const std::string path = (runtime_.VectorFolder() / "handler.1").string();
  UniqueFd listener(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Nobody calls accept(), yet the kernel queues the connection and holds the request. To the
  // machine this looks like a handler that took it and fell silent, hence kNoAnswer after 20 ms
  // and not kNoHandler.
  ASSERT_EQ(listen(listener.Get(), 4), 0);
  std::filesystem::create_symlink("handler.1", runtime_.VectorFolder() / "int5");
  ToneList speaker;
  EXPECT_EQ(platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker, 20),
            PrintScreenResult::kNoAnswer);
  EXPECT_EQ(speaker.tones, std::vector{platform::kPrintScreenFailedTone});
}

// A handler whose queue of connections is full: the machine waits for room
// within its deadline and never takes a socket that did not connect for a
// connection (that would look like no handler at all).
TEST_F(DaemonTest, FullQueueIsWaitedForWithinTheDeadline) {
  MakeVectorFolder(runtime_);
  const std::string path = (runtime_.VectorFolder() / "handler.1").string();
  UniqueFd listener(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // The smallest queue asked for fills quickly. The loop below does not rely on how many
  // connections it really holds, but connects until one fails.
  ASSERT_EQ(listen(listener.Get(), 0), 0);
  std::vector<UniqueFd> queued;
  for (;;) {
    // Non-blocking, so that connect() fails at once on a full queue; a blocking socket would wait
    // here for room that nobody makes.
    UniqueFd fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) break;
    queued.push_back(std::move(fd));
    // Ends the test if the queue does not fill, instead of looping on until descriptors run out.
    ASSERT_LT(queued.size(), 64u);
  }
  // With the queue full and nobody accepting, the wait must end at 30 ms with an empty descriptor,
  // not with a socket that is still unconnected.
  EXPECT_FALSE(platform::ConnectSeqPacket(path, platform::Deadline(30)).Valid());

  std::thread room([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Takes the oldest queued connection, not the one being made below; that frees the place the
    // waiting connect needs.
    UniqueFd taken(accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
  });
  const UniqueFd connection = platform::ConnectSeqPacket(path, platform::Deadline(5000));
  // The thread is joined before the assertion, because a failed ASSERT returns at once and
  // destroying a thread that is still joinable ends the whole program.
  room.join();
  ASSERT_TRUE(connection.Valid());
  // Only a connected socket has a peer to ask about. Here the listener belongs to this same
  // process, so the peer is its own user.
  EXPECT_EQ(platform::PeerUser(connection.Get()), geteuid());
  EXPECT_NE(fcntl(connection.Get(), F_GETFL) & O_NONBLOCK, 0);
}

TEST(PrintScreenAnswer, OnlySensibleTonesAreSounded) {
  struct Case {
    std::array<std::uint8_t, 8> bytes;
    // The number of bytes said to have arrived. The 7-byte case has the same content as the first
    // one, so its length alone makes it fail.
    std::size_t count;
    std::optional<platform::PrintScreenTone> tone;
  };
  // After the four letters come the frequency and the duration, two bytes each with the low byte
  // first: 0x20, 0x03 is 0x0320 = 800 Hz, and 0x10, 0x27 is 0x2710 = 10,000 ms. A tone of 0 Hz for
  // 0 ms is accepted, while 10 Hz is not.
  const Case cases[] = {
      {{'T', 'O', 'N', 'E', 0x20, 0x03, 200, 0}, 8, platform::PrintScreenTone{800, 200}},
      {{'T', 'O', 'N', 'E', 0, 0, 0, 0}, 8, platform::PrintScreenTone{0, 0}},
      {{'T', 'O', 'N', 'E', 0x20, 0x03, 200, 0}, 7, std::nullopt},
      {{'T', 'O', 'N', 'X', 0x20, 0x03, 200, 0}, 8, std::nullopt},
      {{'T', 'O', 'N', 'E', 10, 0, 200, 0}, 8, std::nullopt},           // 10 Hz
      {{'T', 'O', 'N', 'E', 0x20, 0x03, 0x10, 0x27}, 8, std::nullopt},  // 10 s
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DecodePrintScreenAnswer(c.bytes.data(), c.count), c.tone);
  }
}

}  // namespace
}  // namespace grabber
