// The capturix program itself: banner, exit code, the daemon it leaves and
// how it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/print_screen.h"
#include "tests/grabber/grabber_fixture.h"

namespace grabber {
namespace {

using grabber_testing::Folder;
using grabber_testing::GraphicsScreen;
using grabber_testing::PrivateRuntime;
using grabber_testing::ToneList;
using grabber_testing::WaitForEnd;

// An exit_code of -1 means that the program did not end by itself, for example because a signal
// killed it.
struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Reads until the end of the pipe, which comes only when every copy of its write end is closed. A
// daemon that kept its inherited stdout or stderr open would therefore hold up Start. Closes fd
// when done.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fd);
  return text;
}

class Capturix : public testing::Test {
 protected:
  // The daemons that capturix leaves become the test's children, so that
  // the test can see them end and always ends them.
  void SetUp() override { prctl(PR_SET_CHILD_SUBREAPER, 1); }
  void TearDown() override {
    for (const pid_t pid : daemons_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  ProgramRun Start() {
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    const pid_t child = fork();
    if (child == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      for (const int fd : {out[0], out[1], err[0], err[1]}) close(fd);
      execl(CAPTURIX_PROGRAM, "capturix", static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and buffered output copied
      // from the test process, and 127 shows up as the exit code.
      _exit(127);
    }
    // The parent has to give up its own write ends, or ReadAll would never see the end of the
    // pipes.
    close(out[1]);
    close(err[1]);
    ProgramRun run;
    run.out = ReadAll(out[0]);
    run.err = ReadAll(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Noted after each run, so that TearDown ends both daemons when a second instance has replaced
    // the first.
    if (const pid_t daemon = VectorDaemon(); daemon > 0) daemons_.push_back(daemon);
    return run;
  }

  // The daemon the vector names now; 0 for none.
  pid_t VectorDaemon() const {
    std::error_code error;
    const auto target =
        std::filesystem::read_symlink(runtime_.VectorFolder() / platform::kVectorName, error);
    // A missing link or a target of another form counts as no daemon. The prefix has eight
    // characters, so "handler.4321" gives process 4321.
    if (error || target.string().rfind("handler.", 0) != 0) return 0;
    return static_cast<pid_t>(std::stoi(target.string().substr(8)));
  }

  // Raises the request from the test process itself and hands over the folder pictures_, where the
  // tests then look for the file.
  platform::PrintScreenResult Grab() {
    ToneList speaker;
    return platform::RaisePrintScreen(GraphicsScreen(), pictures_.Descriptor(), speaker);
  }

  PrivateRuntime runtime_;
  Folder pictures_;
  std::vector<pid_t> daemons_;
};

TEST_F(Capturix, PrintsItsBannerAndStaysResident) {
  const ProgramRun run = Start();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "CAPTURIX instalado: May\u00fas+Impr Pant graba la pantalla en pantN.PCX\n");
  EXPECT_EQ(run.err, "");
  const pid_t daemon = VectorDaemon();
  ASSERT_GT(daemon, 0);
  EXPECT_EQ(Grab(), platform::PrintScreenResult::kAnswered);
  EXPECT_EQ(pictures_.Names(), std::vector<std::string>{"pant1.PCX"});

  // Ended by the system, it takes its vector and socket along.
  kill(daemon, SIGTERM);
  ASSERT_TRUE(WaitForEnd(daemon, 10'000));
  EXPECT_TRUE(std::filesystem::is_empty(runtime_.VectorFolder()));
  EXPECT_EQ(Grab(), platform::PrintScreenResult::kNoHandler);
}

// The first instance is never called again, so it does not stay.
TEST_F(Capturix, SecondInstanceTakesOverAndTheFirstEnds) {
  ASSERT_EQ(Start().exit_code, 0);
  const pid_t first = VectorDaemon();
  ASSERT_EQ(Start().exit_code, 0);
  const pid_t second = VectorDaemon();
  ASSERT_NE(first, second);
  EXPECT_TRUE(WaitForEnd(first, 10'000)) << "the first daemon stays resident";
  // Signal 0 delivers nothing; the call returns 0 as long as the process exists.
  EXPECT_EQ(kill(second, 0), 0);
  EXPECT_EQ(Grab(), platform::PrintScreenResult::kAnswered);
  EXPECT_TRUE(
      std::filesystem::exists(runtime_.VectorFolder() / ("handler." + std::to_string(second))));
  EXPECT_FALSE(
      std::filesystem::exists(runtime_.VectorFolder() / ("handler." + std::to_string(first))));
}

TEST_F(Capturix, WithoutAPrivateFolderItSaysSoAndEnds) {
  // Has to come before Start, since the program inherits its environment from the test through
  // fork and execl.
  unsetenv("XDG_RUNTIME_DIR");
  const ProgramRun run = Start();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "CAPTURIX no se instala: falta la carpeta privada del usuario (XDG_RUNTIME_DIR)\n");
}

}  // namespace
}  // namespace grabber
