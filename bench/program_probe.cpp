// Measures the real program on an X display: time to its first window,
// CPU while idle, CPU while the pointer moves over the canvas, and peak
// resident memory. Usage: program_probe PROGRAM (DISPLAY must be set).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // Fields after the command name, which is in parentheses.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int i = 3; i <= 15; ++i) {
    rest >> field;
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

bool IsProgramWindow(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool match = std::string(name).rfind("PINTAVELOZ", 0) == 0;
  XFree(name);
  return match;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: program_probe PROGRAM\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }

  Window window = 0;
  while (!window) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && IsProgramWindow(display, event.xmap.window)) {
      window = event.xmap.window;
    }
  }
  const double first_window_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - started).count();

  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double idle_start = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double idle_percent = (CpuSeconds(pid) - idle_start) / 5.0 * 100.0;

  // 200 moves in 4 s across the canvas window (screen rows 0..299).
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  const double scale = attributes.width / 640.0;
  const double move_start = CpuSeconds(pid);
  for (int i = 0; i < 200; ++i) {
    const int x = static_cast<int>((20 + (i * 3) % 600) * scale);
    const int y = static_cast<int>((20 + (i * 7) % 260) * scale);
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double move_percent = (CpuSeconds(pid) - move_start) / 4.0 * 100.0;
  const long peak_kb = PeakResidentKb(pid);

  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, window, False, NoEventMask, &close);
  XFlush(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);

  std::printf("first window:        %.1f ms\n", first_window_ms);
  std::printf("idle CPU:            %.2f %% of a core\n", idle_percent);
  std::printf("CPU, pointer moving: %.2f %% of a core\n", move_percent);
  std::printf("peak resident:       %.1f MB\n", peak_kb / 1024.0);
  XCloseDisplay(display);
  return 0;
}
