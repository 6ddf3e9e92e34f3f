// Measures the real program on an X display: time to its first window,
// CPU while idle, CPU while the pointer moves over the canvas, CPU while a
// stroke is drawn along the same moves (the left button held while
// moving, the pencil of PINTAVELOZ or the paint tool of a peer), CPU while
// a button is held still (on the canvas with the start tool LAPIZ, and on
// a panel button that does nothing), and peak resident memory: after those,
// and for PINTAVELOZ again after every tool and every dialog has been used
// once, with where the resident memory lies by file. With --peer it
// measures another paint program's window the same way (its title holds
// TITLE; the pointer moves over the middle of the window and the button
// is held at its centre; there is no panel frame to wait for).
// Usage: program_probe [--figures] [--starts=N] [--start-only] [--peer=TITLE]
// [--paint-key=KEY] PROGRAM [ARG...] (DISPLAY must be set; xdotool presses
// the buttons and keys). --paint-key types KEY into a peer's window first
// (the key of its paint tool). --figures prints one "name<TAB>value" line
// a figure instead of the sentences; --start-only measures the starts
// alone and lists each of them, for comparing two builds of the start-up.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  // The program's name stands before the picture's ("mtPaint 3.50 - ...")
  // or after it ("SIN.NOMBRE — PINTAVELOZ"), and the title can change
  // right after the window is mapped.
  const bool match = std::string(name).find(title) != std::string::npos;
  XFree(name);
  return match;
}

struct Settings {
  bool figures = false;
  bool peer = false;
  std::string title = "PINTAVELOZ";
  int starts = 7;
  bool start_only = false;
  std::string paint_key;     // typed into a peer's window to choose its paint tool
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
      std::fprintf(stderr, "program_probe: %s showed no window with \"%s\" in its title\n",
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

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Xdotool(const std::string& arguments) {
  return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

using Point = std::pair<int, int>;

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// The pixels of an area of the window that differ between two moments.
class AreaPixels {
 public:
  AreaPixels(Display* display, Window window, Area area)
      : display_(display), window_(window), area_(area) {}
  void Take() { pixels_ = Read(); }
  long ChangedSinceTaken() const {
    const std::vector<unsigned long> now = Read();
    if (now.size() != pixels_.size()) return -1;
    long changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != pixels_[i];
    return changed;
  }

 private:
  std::vector<unsigned long> Read() const {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display_, window_, area_.x, area_.y, area_.width, area_.height,
                              AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(static_cast<std::size_t>(area_.width) * area_.height);
    for (int y = 0; y < area_.height; ++y)
      for (int x = 0; x < area_.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
  }
  Display* display_;
  Window window_;
  Area area_;
  std::vector<unsigned long> pixels_;
};

// CPU while the pointer makes the moves, 20 ms apart (4 s for 200), with
// the left button held down from the first of them when a stroke is asked.
enum class Button { Up, Held };
double MovesPercent(Display* display, pid_t pid, Window window, const std::vector<Point>& moves,
                    Button button) {
  if (button == Button::Held) {
    const auto [x, y] = moves.front();
    Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
            std::to_string(y) + " mousedown 1");
    SleepMs(20);
  }
  const double start = CpuSeconds(pid);
  for (const auto& [x, y] : moves) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    SleepMs(20);
  }
  const double percent = (CpuSeconds(pid) - start) / (moves.size() * 0.020) * 100.0;
  if (button == Button::Held) {
    Xdotool("mouseup 1");
    SleepMs(500);
  }
  return percent;
}

// One thing a user does on the 640 x 480 screen: a press of a button at a
// point, or keys typed.
struct Action {
  int x = 0, y = 0;
  int button = 1;
  const char* keys = nullptr;  // xdotool key names, instead of a press
};

struct Use {
  const char* what;
  std::vector<Action> actions;
};

// Every tool chosen and used once on the canvas, every dialog opened and
// answered: what the peak resident memory after a working session is
// measured after. Panel buttons are pressed at their middles (as
// app/panel_layout.h places them); the shapes take their three clicks.
const std::vector<Use>& EveryToolAndDialog() {
  static const std::vector<Use> uses = {
      {"LAPIZ", {{30, 425}, {200, 100}}},
      {"LINEAS", {{60, 425}, {100, 200}, {300, 200}, {400, 250, 3}}},
      {"CUADROS", {{90, 425}, {100, 100}, {200, 150}, {300, 250}}},
      {"CIRCULOS", {{120, 425}, {400, 150}, {430, 140}, {10, 10}}},
      {"POLIGONOS", {{150, 425}, {300, 50}, {350, 60}, {320, 120}, {320, 120, 3}}},
      {"ESPIRALES", {{180, 425}, {400, 150}, {400, 150, 3}, {400, 150}}},
      {"LUPA", {{30, 455}, {482, 322}}},
      {"RELLENO", {{60, 455}, {150, 125}}},
      {"RECORTES", {{90, 455}, {90, 90}, {210, 160}, {510, 160}}},
      {"EFECTOS", {{120, 455}, {90, 90}, {300, 160}, {10, 10}}},
      {"GRISES", {{150, 455}, {90, 90}, {300, 160}, {10, 10}}},
      {"TEXTOS", {{180, 455}, {400, 150}, {500, 200}, {450, 170}, {0, 0, 0, "a b Return"}}},
      {"the undo button", {{210, 425}}},
      {"the options of LAPIZ", {{30, 425, 3}, {285, 370}}},
      {"the print options", {{90, 385, 3}, {285, 370}}},
      {"the palette editor", {{210, 455}, {255, 250}}},
      {"the name field", {{150, 325}, {0, 0, 0, "Return"}}},
      {"the exit question, CANCEL", {{125, 385}, {405, 320}}},
      {"the file chooser, CANCEL", {{60, 385}, {485, 270}}},
      {"a save: the name, the whole screen", {{30, 385}, {0, 0, 0, "Return"}, {245, 320}}},
      {"a print", {{90, 385}}},
  };
  return uses;
}

bool PanelShown(Display* display, Window window, double scale) {
  XImage* image = XGetImage(display, window, static_cast<int>(8 * scale),
                            static_cast<int>(308 * scale), 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const bool green = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0x00AA00;
  XDestroyImage(image);
  return green;
}

// Does each use in turn and waits after each for the panel to be back;
// false, with the use named, when it does not come back within 20 s.
bool UseEveryToolAndDialog(Display* display, Window window, double scale) {
  const std::string at = "mousemove --window " + std::to_string(window) + " ";
  Xdotool("windowfocus " + std::to_string(window));
  for (const Use& use : EveryToolAndDialog()) {
    for (const Action& action : use.actions) {
      if (action.keys) {
        Xdotool(std::string("key --delay 80 ") + action.keys);
      } else {
        Xdotool(at + std::to_string(static_cast<int>(action.x * scale + 1)) + " " +
                std::to_string(static_cast<int>(action.y * scale + 1)));
        SleepMs(100);
        Xdotool("click " + std::to_string(action.button));
      }
      SleepMs(action.keys ? 300 : 400);
    }
    SleepMs(300);
    bool back = false;
    for (int i = 0; i < 200 && !(back = PanelShown(display, window, scale)); ++i) SleepMs(100);
    if (!back) {
      std::fprintf(stderr, "program_probe: the panel did not come back after %s\n", use.what);
      return false;
    }
  }
  return true;
}

// The resident memory as it is now, in kB: the totals of
// /proc/PID/status and, from /proc/PID/smaps, each mapped file's share
// (anonymous memory as "[anon]", the heap as "[heap]"), largest first.
struct Resident {
  long now_kb = -1, anon_kb = -1, file_kb = -1, shmem_kb = -1;
  std::vector<std::pair<std::string, long>> by_file;
};

long StatusKb(const std::string& status, const std::string& key) {
  const std::size_t at = status.find("\n" + key + ":");
  return at == std::string::npos ? -1 : std::atol(status.c_str() + at + key.size() + 2);
}

Resident ResidentNow(pid_t pid) {
  Resident resident;
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream status_file(proc + "/status");
  const std::string status((std::istreambuf_iterator<char>(status_file)),
                           std::istreambuf_iterator<char>());
  resident.now_kb = StatusKb(status, "VmRSS");
  resident.anon_kb = StatusKb(status, "RssAnon");
  resident.file_kb = StatusKb(status, "RssFile");
  resident.shmem_kb = StatusKb(status, "RssShmem");
  std::ifstream smaps(proc + "/smaps");
  std::string line, name = "[anon]";
  std::vector<std::pair<std::string, long>>& by_file = resident.by_file;
  while (std::getline(smaps, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      const long kb = std::atol(line.c_str() + 4);
      auto entry = std::find_if(by_file.begin(), by_file.end(),
                                [&](const auto& e) { return e.first == name; });
      if (entry == by_file.end()) {
        by_file.emplace_back(name, kb);
      } else {
        entry->second += kb;
      }
    } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
               line.find('-') < line.find(' ')) {
      // "start-end perms offset dev inode   path": a new mapping.
      const std::size_t path = line.find_first_of("/[");
      name = path == std::string::npos ? "[anon]" : line.substr(path);
      if (name[0] == '/') name = name.substr(name.rfind('/') + 1);
    }
  }
  std::sort(by_file.begin(), by_file.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  return resident;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each start's figures in the order they were taken, then the medians.
void PrintStarts(const Settings& settings, const std::vector<double>& window_ms,
                 const std::vector<double>& frame_ms) {
  const auto list = [](const std::vector<double>& values) {
    std::string text;
    for (const double value : values) {
      char number[32];
      std::snprintf(number, sizeof(number), "%s%.1f", text.empty() ? "" : " ", value);
      text += number;
    }
    return text;
  };
  if (settings.figures) {
    std::printf("first_window_ms\t%.1f\n", Median(window_ms));
    if (!settings.peer) std::printf("first_frame_ms\t%.1f\n", Median(frame_ms));
    std::printf("first_window_each_ms\t%s\n", list(window_ms).c_str());
    if (!settings.peer) std::printf("first_frame_each_ms\t%s\n", list(frame_ms).c_str());
    return;
  }
  std::printf("first window (median of %zu): %.1f ms (%s)\n", window_ms.size(), Median(window_ms),
              list(window_ms).c_str());
  if (!settings.peer) {
    std::printf("first panel frame (median):  %.1f ms (%s)\n", Median(frame_ms),
                list(frame_ms).c_str());
  }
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
    } else if (arg.rfind("--paint-key=", 0) == 0) {
      settings.paint_key = arg.substr(12);
    } else if (arg == "--start-only") {
      settings.start_only = true;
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
                 "usage: program_probe [--figures] [--starts=N] [--start-only] [--peer=TITLE] "
                 "[--paint-key=KEY] PROGRAM [ARG...]\n");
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
  if (settings.start_only) {
    Stop(launch);
    PrintStarts(settings, window_ms, frame_ms);
    XCloseDisplay(display);
    return 0;
  }
  const pid_t pid = launch.pid;

  // A peer settles longer (toolkits load themes and fonts after mapping).
  SleepMs(settings.peer ? 3000 : 1000);
  const Window window = FindWindow(display, settings.title, launch.window);
  if (!settings.paint_key.empty()) {
    Xdotool("windowfocus " + std::to_string(window));
    SleepMs(200);
    Xdotool("key " + settings.paint_key);
    SleepMs(500);
  }
  const double idle_start = CpuSeconds(pid);
  SleepMs(5000);
  const double idle_percent = (CpuSeconds(pid) - idle_start) / 5.0 * 100.0;

  // 200 moves in 4 s: for PINTAVELOZ across the canvas window (screen rows
  // 0..299 of 640 x 480), for a peer across the middle of its window.
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  const double scale = attributes.width / 640.0;
  const auto place = [&](int x, int y) {
    if (!settings.peer) return Point{static_cast<int>(x * scale), static_cast<int>(y * scale)};
    // The 640 x 300 canvas rectangle mapped onto the window's middle half.
    return Point{attributes.width / 4 + x * attributes.width / 2 / 640,
                 attributes.height / 4 + y * attributes.height / 2 / 300};
  };
  std::vector<Point> moves;
  for (int i = 0; i < 200; ++i) moves.push_back(place(20 + (i * 3) % 600, 20 + (i * 7) % 260));
  const double move_percent = MovesPercent(display, pid, window, moves, Button::Up);

  // The same moves with the left button held: a stroke. It must leave ink
  // where it went, or it measured a tool that does not paint.
  const auto [left, top] = place(0, 0);
  const auto [right, bottom] = place(639, 299);
  AreaPixels stroke_area(display, window, {left, top, right - left + 1, bottom - top + 1});
  stroke_area.Take();
  const double stroke_percent = MovesPercent(display, pid, window, moves, Button::Held);
  const long stroke_changed = stroke_area.ChangedSinceTaken();
  if (stroke_changed < 100) {
    std::fprintf(stderr, "program_probe: the stroke changed %ld pixels: the tool did not paint\n",
                 stroke_changed);
  }

  const auto [canvas_x, canvas_y] = place(300, 150);
  const double canvas_held_percent = HeldButtonPercent(pid, window, canvas_x, canvas_y);
  const auto [panel_x, panel_y] = place(60, 385);  // load
  const double panel_held_percent =
      settings.peer ? -1 : HeldButtonPercent(pid, window, panel_x, panel_y);
  const long peak_kb = PeakResidentKb(pid);

  // A working session: every tool and every dialog once, then the peak and
  // where the memory lies.
  long all_used_peak_kb = -1;
  Resident resident;
  if (!settings.peer) {
    // The load button held above opens the file chooser once let go.
    Xdotool("windowfocus " + std::to_string(window) + " key Escape");
    SleepMs(1000);
    if (UseEveryToolAndDialog(display, window, scale)) all_used_peak_kb = PeakResidentKb(pid);
    resident = ResidentNow(pid);
  }
  Stop(launch);

  const auto mb = [](long kb) { return kb / 1024.0; };
  if (settings.figures) {
    std::printf("first_window_ms\t%.1f\n", Median(window_ms));
    if (!settings.peer) std::printf("first_frame_ms\t%.1f\n", Median(frame_ms));
    std::printf("idle_cpu_pct\t%.2f\n", idle_percent);
    std::printf("move_cpu_pct\t%.2f\n", move_percent);
    std::printf("stroke_cpu_pct\t%.2f\n", stroke_percent);
    std::printf("stroke_changed_px\t%ld\n", stroke_changed);
    std::printf("held_canvas_cpu_pct\t%.2f\n", canvas_held_percent);
    if (!settings.peer) std::printf("held_panel_cpu_pct\t%.2f\n", panel_held_percent);
    std::printf("peak_rss_mb\t%.1f\n", mb(peak_kb));
    if (all_used_peak_kb >= 0) std::printf("peak_rss_all_used_mb\t%.1f\n", mb(all_used_peak_kb));
    if (!settings.peer) {
      std::printf("rss_now_mb\t%.1f\n", mb(resident.now_kb));
      std::printf("rss_anon_mb\t%.1f\n", mb(resident.anon_kb));
      std::printf("rss_file_mb\t%.1f\n", mb(resident.file_kb));
      std::printf("rss_shmem_mb\t%.1f\n", mb(resident.shmem_kb));
      for (std::size_t i = 0; i < resident.by_file.size() && i < 16; ++i)
        std::printf("rss_of:%s\t%.2f\n", resident.by_file[i].first.c_str(),
                    mb(resident.by_file[i].second));
    }
  } else {
    std::printf("first window (median of %d): %.1f ms\n", settings.starts, Median(window_ms));
    if (!settings.peer) std::printf("first panel frame (median):  %.1f ms\n", Median(frame_ms));
    std::printf("idle CPU:                    %.2f %% of a core\n", idle_percent);
    std::printf("CPU, pointer moving:         %.2f %% of a core\n", move_percent);
    std::printf("CPU, a stroke (same moves):  %.2f %% of a core (%ld pixels changed)\n",
                stroke_percent, stroke_changed);
    std::printf("CPU, button held on canvas:  %.2f %% of a core\n", canvas_held_percent);
    if (!settings.peer)
      std::printf("CPU, button held on panel:   %.2f %% of a core\n", panel_held_percent);
    std::printf("peak resident:               %.1f MB\n", mb(peak_kb));
    if (!settings.peer) {
      if (all_used_peak_kb >= 0)
        std::printf("peak resident, all used:     %.1f MB\n", mb(all_used_peak_kb));
      std::printf("resident now: %.1f MB (anonymous %.1f, files %.1f, shared %.1f); by file:\n",
                  mb(resident.now_kb), mb(resident.anon_kb), mb(resident.file_kb),
                  mb(resident.shmem_kb));
      for (std::size_t i = 0; i < resident.by_file.size(); ++i)
        std::printf("  %-32s %.2f MB\n", resident.by_file[i].first.c_str(),
                    mb(resident.by_file[i].second));
    }
  }
  XCloseDisplay(display);
  return 0;
}
