/*
 * Reads the display settings from the environment and picks a video driver through the
 * VideoDrivers interface. StartVideo lets SDL choose first, and tries named displays itself only
 * when the user asked for no driver. A driver that ShowsNothing accepts is stopped before the next
 * try.
 */
#include "platform/sdl/video_start.h"

#include <strings.h>

#include <cstdlib>

namespace platform {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // getenv returns null for an unset variable; it becomes empty, the same as one set to nothing.
  return value ? value : "";
}

// Borrows the environment's string, so it must not outlive the VideoEnvironment it was built from.
struct NamedDisplay {
  const char* driver;
  const std::string& display;
};

}  // namespace

VideoEnvironment VideoEnvironment::FromProcess() {
  return VideoEnvironment{Variable("SDL_VIDEODRIVER"), Variable("DISPLAY"),
                          Variable("WAYLAND_DISPLAY")};
}

bool ShowsNothing(const std::string& driver) {
  for (const char* blind : {"offscreen", "dummy", "evdev"}) {
    if (strcasecmp(driver.c_str(), blind) == 0) return true;
  }
  return false;
}

VideoStart StartVideo(VideoDrivers& drivers, const VideoEnvironment& environment) {
  const NamedDisplay displays[] = {{"x11", environment.x11_display},
                                   {"wayland", environment.wayland_display}};
  const DriverStart chosen = drivers.StartChosen();
  // The user asked for this driver, one that shows nothing included.
  if (!environment.asked_driver.empty()) {
    if (chosen.driver) return VideoStart{VideoOutcome::Shown, {}, {}};
    // A refusal is reported only if the asked driver matches a display that is set: "X11" with
    // DISPLAY ":0" gives DisplayRefused, while "x11" with DISPLAY empty gives NoDisplay.
    for (const NamedDisplay named : displays) {
      if (!named.display.empty() &&
          strcasecmp(environment.asked_driver.c_str(), named.driver) == 0) {
        return VideoStart{VideoOutcome::DisplayRefused, named.display, chosen.reason};
      }
    }
    return VideoStart{};
  }
  if (chosen.driver) {
    if (!ShowsNothing(*chosen.driver)) return VideoStart{VideoOutcome::Shown, {}, {}};
    drivers.Stop();
  }
  std::optional<VideoStart> refused;
  for (const NamedDisplay named : displays) {
    if (named.display.empty()) continue;
    const DriverStart start = drivers.StartNamed(named.driver);
    if (start.driver) {
      if (!ShowsNothing(*start.driver)) return VideoStart{VideoOutcome::Shown, {}, {}};
      drivers.Stop();
      continue;
    }
    // The first refusal is kept, so x11's reason wins over wayland's; a later driver that shows
    // the window still returns Shown and drops it.
    if (!refused) refused = VideoStart{VideoOutcome::DisplayRefused, named.display, start.reason};
  }
  return refused.value_or(VideoStart{});
}

}  // namespace platform
