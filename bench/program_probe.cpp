// Measures the real program on an X display: time to its first window,
// CPU while idle, CPU while the pointer moves over the canvas, and peak
// resident memory. Usage: program_probe PROGRAM (DISPLAY must be set).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

struct Launch {
  pid_t pid = 0;
  Window window = 0;
  double first_window_ms = 0;
  double first_frame_ms = -1;
};

// Starts the program and waits for its window to be mapped and then for
// the first presented frame with the panel on it (a pixel of its green
// face).
Launch StartProgram(Display* display, const char* program) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  Launch launch;
  const auto started = Clock::now();
  launch.pid = fork();
  if (launch.pid == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  while (!launch.window) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && IsProgramWindow(display, event.xmap.window)) {
      launch.window = event.xmap.window;
    }
  }
  launch.first_window_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  XSelectInput(display, root, NoEventMask);

  XWindowAttributes attributes;
  XGetWindowAttributes(display, launch.window, &attributes);
  const double scale = attributes.width / 640.0;
  for (int attempt = 0; attempt < 20000 && launch.first_frame_ms < 0; ++attempt) {
    XImage* image = XGetImage(display, launch.window, static_cast<int>(8 * scale),
                              static_cast<int>(308 * scale), 1, 1, AllPlanes, ZPixmap);
    if (image) {
      if ((XGetPixel(image, 0, 0) & 0xFFFFFF) == 0x00AA00) {
        launch.first_frame_ms =
            std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      }
      XDestroyImage(image);
    }
  }
  return launch;
}

void Stop(const Launch& launch) {
  // Closing the window would ask whether to save; the measurement is over.
  kill(launch.pid, SIGKILL);
  waitpid(launch.pid, nullptr, 0);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: program_probe PROGRAM\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;

  constexpr int kStarts = 7;
  std::vector<double> window_ms;
  std::vector<double> frame_ms;
  Launch launch;
  for (int i = 0; i < kStarts; ++i) {
    if (i > 0) Stop(launch);
    launch = StartProgram(display, argv[1]);
    window_ms.push_back(launch.first_window_ms);
    frame_ms.push_back(launch.first_frame_ms);
  }
  const pid_t pid = launch.pid;
  const Window window = launch.window;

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
  Stop(launch);

  std::printf("first window (median of %d): %.1f ms\n", kStarts, Median(window_ms));
  std::printf("first panel frame (median):  %.1f ms\n", Median(frame_ms));
  std::printf("idle CPU:                    %.2f %% of a core\n", idle_percent);
  std::printf("CPU, pointer moving:         %.2f %% of a core\n", move_percent);
  std::printf("peak resident:               %.1f MB\n", peak_kb / 1024.0);
  XCloseDisplay(display);
  return 0;
}
