// Measures the real program on an X display: time to its first window,
// CPU while idle, CPU while the pointer moves over the canvas, CPU while a
// button is held still (on the canvas with the start tool LAPIZ, and on a
// panel button that does nothing), and peak resident memory. With --peer
// it measures another paint program's window the same way (its title
// starts with TITLE; the pointer moves over the middle of the window and
// the button is held at its centre; there is no panel frame to wait for).
// Usage: program_probe [--figures] [--starts=N] [--peer=TITLE] PROGRAM [ARG...]
// (DISPLAY must be set; xdotool presses the buttons). --figures prints one
// "name<TAB>value" line a figure instead of the sentences.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool IsProgramWindow(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool match = std::string(name).rfind(title, 0) == 0;
  XFree(name);
  return match;
}

struct Settings {
  bool figures = false;
  bool peer = false;
  std::string title = "PINTAVELOZ";
  int starts = 7;
  char** command = nullptr;  // the program and its arguments
};

// A window can vanish between its event and our question about it (GrafX2
// replaces its first window); such an error only means "not this one".
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// The program's top-level window as it is now: some programs replace the
// first window they map (GrafX2 sets its video mode again).
Window FindWindow(Display* display, const std::string& title, Window fallback) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = fallback;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable && IsProgramWindow(display, children[i], title))
        found = children[i];
    }
    if (children) XFree(children);
  }
  return found;
}

struct Launch {
  pid_t pid = 0;
  Window window = 0;
  double first_window_ms = 0;
  double first_frame_ms = -1;
};

void Stop(const Launch& launch) {
  // Closing the window would ask whether to save; the measurement is over.
  kill(launch.pid, SIGKILL);
  waitpid(launch.pid, nullptr, 0);
}

// Starts the program and waits for its window to be mapped and then, for
// PINTAVELOZ, for the first presented frame with the panel on it (a pixel
// of its green face). A program that ends or shows no window within 20 s
// stops the probe.
Launch StartProgram(Display* display, const Settings& settings) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  Launch launch;
  const auto started = Clock::now();
  launch.pid = fork();
  if (launch.pid == 0) {
    execvp(settings.command[0], settings.command);
    _exit(127);
  }
  while (!launch.window) {
    if (Clock::now() - started > std::chrono::seconds(20) ||
        waitpid(launch.pid, nullptr, WNOHANG) == launch.pid) {
      std::fprintf(stderr, "program_probe: %s showed no window titled \"%s...\"\n",
                   settings.command[0], settings.title.c_str());
      kill(launch.pid, SIGKILL);
      std::exit(1);
    }
    if (!XPending(display)) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && IsProgramWindow(display, event.xmap.window, settings.title)) {
      launch.window = event.xmap.window;
    }
  }
  launch.first_window_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  XSelectInput(display, root, NoEventMask);
  if (settings.peer) return launch;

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

// CPU over a few seconds while the left button is held still at a point
// of the window.
double HeldButtonPercent(pid_t pid, Window window, int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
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

bool Parse(int argc, char** argv, Settings& settings) {
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string arg = argv[i];
    if (arg == "--figures") {
      settings.figures = true;
    } else if (arg.rfind("--peer=", 0) == 0) {
      settings.peer = true;
      settings.title = arg.substr(7);
    } else if (arg.rfind("--starts=", 0) == 0) {
      settings.starts = std::max(1, std::atoi(arg.c_str() + 9));
    } else {
      return false;
    }
  }
  if (i >= argc) return false;
  settings.command = argv + i;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(argc, argv, settings)) {
    std::fprintf(stderr,
                 "usage: program_probe [--figures] [--starts=N] [--peer=TITLE] PROGRAM [ARG...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XSetErrorHandler(IgnoreXError);

  std::vector<double> window_ms;
  std::vector<double> frame_ms;
  Launch launch;
  for (int i = 0; i < settings.starts; ++i) {
    if (i > 0) Stop(launch);
    launch = StartProgram(display, settings);
    window_ms.push_back(launch.first_window_ms);
    frame_ms.push_back(launch.first_frame_ms);
  }
  const pid_t pid = launch.pid;

  // A peer settles longer (toolkits load themes and fonts after mapping).
  std::this_thread::sleep_for(std::chrono::seconds(settings.peer ? 3 : 1));
  const Window window = FindWindow(display, settings.title, launch.window);
  const double idle_start = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double idle_percent = (CpuSeconds(pid) - idle_start) / 5.0 * 100.0;

  // 200 moves in 4 s: for PINTAVELOZ across the canvas window (screen rows
  // 0..299 of 640 x 480), for a peer across the middle of its window.
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  const double scale = attributes.width / 640.0;
  const auto place = [&](int x, int y) {
    if (!settings.peer) return std::pair{static_cast<int>(x * scale), static_cast<int>(y * scale)};
    // The 640 x 300 canvas rectangle mapped onto the window's middle half.
    return std::pair{attributes.width / 4 + x * attributes.width / 2 / 640,
                     attributes.height / 4 + y * attributes.height / 2 / 300};
  };
  const double move_start = CpuSeconds(pid);
  for (int i = 0; i < 200; ++i) {
    const auto [x, y] = place(20 + (i * 3) % 600, 20 + (i * 7) % 260);
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double move_percent = (CpuSeconds(pid) - move_start) / 4.0 * 100.0;
  const auto [canvas_x, canvas_y] = place(300, 150);
  const double canvas_held_percent = HeldButtonPercent(pid, window, canvas_x, canvas_y);
  const auto [panel_x, panel_y] = place(60, 385);  // load
  const double panel_held_percent =
      settings.peer ? -1 : HeldButtonPercent(pid, window, panel_x, panel_y);
  const long peak_kb = PeakResidentKb(pid);
  Stop(launch);

  if (settings.figures) {
    std::printf("first_window_ms\t%.1f\n", Median(window_ms));
    if (!settings.peer) std::printf("first_frame_ms\t%.1f\n", Median(frame_ms));
    std::printf("idle_cpu_pct\t%.2f\n", idle_percent);
    std::printf("move_cpu_pct\t%.2f\n", move_percent);
    std::printf("held_canvas_cpu_pct\t%.2f\n", canvas_held_percent);
    if (!settings.peer) std::printf("held_panel_cpu_pct\t%.2f\n", panel_held_percent);
    std::printf("peak_rss_mb\t%.1f\n", peak_kb / 1024.0);
  } else {
    std::printf("first window (median of %d): %.1f ms\n", settings.starts, Median(window_ms));
    if (!settings.peer) std::printf("first panel frame (median):  %.1f ms\n", Median(frame_ms));
    std::printf("idle CPU:                    %.2f %% of a core\n", idle_percent);
    std::printf("CPU, pointer moving:         %.2f %% of a core\n", move_percent);
    std::printf("CPU, button held on canvas:  %.2f %% of a core\n", canvas_held_percent);
    if (!settings.peer)
      std::printf("CPU, button held on panel:   %.2f %% of a core\n", panel_held_percent);
    std::printf("peak resident:               %.1f MB\n", peak_kb / 1024.0);
  }
  XCloseDisplay(display);
  return 0;
}
