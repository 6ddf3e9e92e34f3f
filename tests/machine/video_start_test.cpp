/*
 * Checks which drivers StartVideo tries, in what order, and what outcome it reports, without
 * touching a real display. StartVideo calls back into FakeDrivers, which answers from the case's
 * table, records each attempt and keeps count of the drivers still running. The test then compares
 * the result, the recorded attempts and that count with the case. A second test checks
 * ShowsNothing on driver names alone.
 */
#include "platform/sdl/video_start.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

// Drivers that answer from a table: the driver SDL's own choice comes out
// with (empty: it fails), and which names start. Every try is recorded.
class FakeDrivers final : public VideoDrivers {
 public:
  FakeDrivers(std::string chosen, std::map<std::string, bool> named)
      : chosen_(std::move(chosen)), named_(std::move(named)) {}

  DriverStart StartChosen() override {
    tries.push_back("chosen");
    // A failed start carries a reason and no driver name, and leaves running as it was, so it
    // needs no Stop to balance it.
    if (chosen_.empty()) return DriverStart{std::nullopt, "No available video device"};
    ++running;
    return DriverStart{chosen_, {}};
  }
  DriverStart StartNamed(const std::string& name) override {
    tries.push_back(name);
    // A name absent from the table is inserted as false by operator[], so it counts as a driver
    // that cannot start. That is why a case can leave the table empty and still see x11 and
    // wayland refuse.
    if (!named_[name]) return DriverStart{std::nullopt, name + " not available"};
    ++running;
    return DriverStart{name, {}};
  }
  void Stop() override { --running; }

  std::vector<std::string> tries;
  // Successful starts less stops; it would go below zero if a driver that never started were
  // stopped.
  int running = 0;

 private:
  std::string chosen_;
  std::map<std::string, bool> named_;
};

struct Case {
  const char* name;
  // Filled in order with the driver the user named, the X display and the Wayland display, an
  // empty string meaning not set.
  VideoEnvironment environment;
  std::string chosen;
  std::map<std::string, bool> named;
  VideoOutcome outcome;
  std::vector<std::string> tries;
  std::string display;  // DisplayRefused: the display named in the message
  std::string reason;
};

// A busy machine makes SDL's own choice come out blind (offscreen) or fail
// on a display that works: the program must not then refuse to start, nor
// override a driver the user named, nor claim no mouse when the display
// named is there but refuses.
TEST(VideoStart, NamesTheDisplaysDriverWhenSdlsOwnChoiceShowsNothing) {
  // The own choice is always tried first, and it settles the matter if it shows something or if
  // the user named a driver. Otherwise x11 is tried when there is an X display, then wayland when
  // there is a Wayland one. With neither, a blind driver ends as NoDisplay.
  const Case cases[] = {
      {"x11 chosen", {"", ":5", ""}, "x11", {}, VideoOutcome::Shown, {"chosen"}, "", ""},
      {"offscreen chosen on X",
       {"", ":5", ""},
       "offscreen",
       {{"x11", true}},
       VideoOutcome::Shown,
       {"chosen", "x11"},
       "",
       ""},
      {"first try failed on X",
       {"", ":5", ""},
       "",
       {{"x11", true}},
       VideoOutcome::Shown,
       {"chosen", "x11"},
       "",
       ""},
      {"dummy chosen on Wayland",
       {"", "", "wayland-0"},
       "dummy",
       {{"wayland", true}},
       VideoOutcome::Shown,
       {"chosen", "wayland"},
       "",
       ""},
      {"X refuses, Wayland opens",
       {"", ":5", "wayland-0"},
       "",
       {{"x11", false}, {"wayland", true}},
       VideoOutcome::Shown,
       {"chosen", "x11", "wayland"},
       "",
       ""},
      {"no display at all",
       {"", "", ""},
       "offscreen",
       {},
       VideoOutcome::NoDisplay,
       {"chosen"},
       "",
       ""},
      {"nothing starts without a display",
       {"", "", ""},
       "",
       {},
       VideoOutcome::NoDisplay,
       {"chosen"},
       "",
       ""},
      {"X display refuses",
       {"", ":5", ""},
       "offscreen",
       {{"x11", false}},
       VideoOutcome::DisplayRefused,
       {"chosen", "x11"},
       ":5",
       "x11 not available"},
      {"both refuse: the X display is named",
       {"", ":5", "wayland-0"},
       "",
       {},
       VideoOutcome::DisplayRefused,
       {"chosen", "x11", "wayland"},
       ":5",
       "x11 not available"},
      {"user's blind driver",
       {"offscreen", ":5", ""},
       "offscreen",
       {{"x11", true}},
       VideoOutcome::Shown,
       {"chosen"},
       "",
       ""},
      {"user's driver fails, no fallback",
       {"kmsdrm", ":5", ""},
       "",
       {{"x11", true}},
       VideoOutcome::NoDisplay,
       {"chosen"},
       "",
       ""},
      {"user's x11 refused by its display",
       {"X11", ":5", ""},
       "",
       {{"x11", true}},
       VideoOutcome::DisplayRefused,
       {"chosen"},
       ":5",
       "No available video device"},
  };
  for (const Case& c : cases) {
    FakeDrivers drivers(c.chosen, c.named);
    const VideoStart start = StartVideo(drivers, c.environment);
    EXPECT_EQ(start.outcome, c.outcome) << c.name;
    EXPECT_EQ(drivers.tries, c.tries) << c.name;
    // A blind driver has to be stopped before the next is tried or the start is given up. With
    // offscreen chosen on X the count goes 1, 0, then 1 for x11; with no display at all it goes 1,
    // then 0.
    EXPECT_EQ(drivers.running, c.outcome == VideoOutcome::Shown ? 1 : 0)
        << c.name << ": a driver left running, or none";
    // Display and reason are compared only for a refusal. When both displays refuse, the reason
    // expected is x11's, the first failure, and not that of wayland, tried last.
    if (c.outcome == VideoOutcome::DisplayRefused) {
      EXPECT_EQ(start.display, c.display) << c.name;
      EXPECT_EQ(start.reason, c.reason) << c.name;
    }
  }
}

TEST(VideoStart, OnlyTheDriversThatShowNothingAreBlind) {
  // The capitalised spelling checks that case is ignored, as does the user's "X11" in the table
  // above.
  for (const char* blind : {"offscreen", "dummy", "evdev", "Offscreen"}) {
    EXPECT_TRUE(ShowsNothing(blind)) << blind;
  }
  for (const char* shown : {"x11", "wayland", "kmsdrm"}) EXPECT_FALSE(ShowsNothing(shown)) << shown;
}

}  // namespace
}  // namespace platform
