// Measures the real program on an X display: time to its first window,
// CPU while idle, CPU while the pointer moves over the canvas, CPU while a
// button is held still (on the canvas with the start tool LAPIZ, and on a
// panel button that does nothing), and peak resident memory.
// Usage: program_probe PROGRAM (DISPLAY must be set; xdotool presses the
// buttons).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of all the program's threads, from the scheduler's nanosecond
// counts (the clock ticks of /proc/PID/stat are too coarse for 1 %).
double CpuSeconds(pid_t pid) {
  double seconds = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double on_cpu_ns = 0;
    if (schedstat >> on_cpu_ns) seconds += on_cpu_ns / 1e9;
  }
  return seconds;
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

// CPU over a few seconds while the left button is held still at a point
// of the 640 x 480 screen.
double HeldButtonPercent(pid_t pid, Window window, double scale, int x, int y) {
  const std::string at = std::to_string(static_cast<int>(x * scale)) + " " +
                         std::to_string(static_cast<int>(y * scale));
  const std::string press =
      "xdotool mousemove --window " + std::to_string(window) + " " + at + " mousedown 1";
  if (std::system(press.c_str()) != 0) return -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double start = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  const double percent = (CpuSeconds(pid) - start) / 4.0 * 100.0;
  if (std::system("xdotool mouseup 1") != 0) return -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return percent;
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
  const double canvas_held_percent = HeldButtonPercent(pid, window, scale, 300, 150);
  const double panel_held_percent = HeldButtonPercent(pid, window, scale, 60, 385);  // load
  const long peak_kb = PeakResidentKb(pid);
  Stop(launch);

  std::printf("first window (median of %d): %.1f ms\n", kStarts, Median(window_ms));
  std::printf("first panel frame (median):  %.1f ms\n", Median(frame_ms));
  std::printf("idle CPU:                    %.2f %% of a core\n", idle_percent);
  std::printf("CPU, pointer moving:         %.2f %% of a core\n", move_percent);
  std::printf("CPU, button held on canvas:  %.2f %% of a core\n", canvas_held_percent);
  std::printf("CPU, button held on panel:   %.2f %% of a core\n", panel_held_percent);
  std::printf("peak resident:               %.1f MB\n", peak_kb / 1024.0);
  XCloseDisplay(display);
  return 0;
}
