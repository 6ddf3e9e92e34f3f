#pragma once

#include <optional>
#include <string>

namespace platform {

// What the environment says about the desktop: the video driver the user
// named (SDL_VIDEODRIVER), and the displays DISPLAY and WAYLAND_DISPLAY
// name. Empty when not set.
struct VideoEnvironment {
  std::string asked_driver;
  std::string x11_display;
  std::string wayland_display;

  static VideoEnvironment FromProcess();
};

// One try at starting a video driver: the driver that runs, or the reason
// why none does.
struct DriverStart {
  std::optional<std::string> driver;
  std::string reason;
};

// The ways of starting video that the choice below needs; SDL in the real
// machine, a fake in tests.
class VideoDrivers {
 public:
  virtual ~VideoDrivers() = default;
  // SDL's own choice (which follows SDL_VIDEODRIVER when it is set).
  virtual DriverStart StartChosen() = 0;
  // The driver of that name.
  virtual DriverStart StartNamed(const std::string& name) = 0;
  virtual void Stop() = 0;
};

enum class VideoOutcome {
  // A driver that shows the window runs, or the driver the user named.
  Shown,
  // No display is named, or the user's driver would not start: no pointer.
  NoDisplay,
  // A display is named but would not open.
  DisplayRefused,
};

struct VideoStart {
  VideoOutcome outcome = VideoOutcome::NoDisplay;
  // DisplayRefused: the display as the environment names it, and SDL's
  // reason.
  std::string display;
  std::string reason;
};

// True for the drivers that show nothing: a program on one would run where
// nobody sees it and nobody can end it.
bool ShowsNothing(const std::string& driver);

// Starts video where the user sees it. SDL's own choice can come out blind,
// or fail, on a display that works (a busy machine); then the driver that
// DISPLAY or WAYLAND_DISPLAY stands for is named, in that order. A driver
// the user named is never overridden.
VideoStart StartVideo(VideoDrivers& drivers, const VideoEnvironment& environment);

}  // namespace platform
