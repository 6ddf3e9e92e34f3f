// The long soak: random seeds, each script run in a child process of its
// own, for as long as asked; then every kind of finding minimised to the
// shortest script that still shows it.
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/panel_layout.h"
#include "tests/soak/isolated_run.h"
#include "tests/soak/minimiser.h"
#include "tests/soak/script_generator.h"
#include "tests/soak/script_text.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The defaults stand for flags that are not given. The duration, the number of jobs and the first
// seed matter to the long soak alone, only_seed to a single run; the time allowed, the minimiser's
// tries and the generator's options serve both.
struct Settings {
  double seconds = 60;
  int jobs = 4;
  std::uint64_t first_seed = 0;
  // Kept apart from the value, so that --first-seed=0 starts at seed 0 and not at a random one.
  bool first_seed_given = false;
  std::uint64_t only_seed = 0;
  bool only_one = false;
  int minimise_tries = 1500;
  // For one script's run, not for the whole soak; every candidate the minimiser tries gets the
  // same allowance.
  milliseconds time_allowed{120'000};
  soak::GeneratorOptions generator;
};

const char kUsage[] =
    "usage: soak_run [--seconds=N] [--jobs=N] [--first-seed=N] [--actions=N]\n"
    "                [--time-allowed=SECONDS] [--minimise-tries=N] [--out-of-range]\n"
    "       soak_run --seed=N [--actions=N] ...   runs one seed and minimises its finding\n";

// Matches by prefix, and the name carries its equals sign, so the rest of the argument is the
// value: "--jobs=8" with "--jobs=" gives "8". An argument shorter than the name does not match,
// and value is written only on a match.
bool Flag(std::string_view arg, std::string_view name, std::string& value) {
  if (arg.substr(0, name.size()) != name) return false;
  value = std::string(arg.substr(name.size()));
  return true;
}

// Later flags override earlier ones. An unknown argument prints the usage on stderr and returns
// false, which main turns into exit code 2; --help ends the process here with 0.
bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string v;
    if (Flag(arg, "--seconds=", v)) {
      s.seconds = std::stod(v);
    } else if (Flag(arg, "--jobs=", v)) {
      // At least one, since with none Run would start no script and its loop would end at once.
      s.jobs = std::max(1, std::stoi(v));
    } else if (Flag(arg, "--first-seed=", v)) {
      s.first_seed = std::stoull(v);
      s.first_seed_given = true;
    } else if (Flag(arg, "--seed=", v)) {
      s.only_seed = std::stoull(v);
      s.only_one = true;
    } else if (Flag(arg, "--actions=", v)) {
      s.generator.actions = std::stoi(v);
    } else if (Flag(arg, "--time-allowed=", v)) {
      // Given in seconds, fractions included, and kept in milliseconds: 1.5 becomes 1500.
      s.time_allowed = milliseconds(static_cast<long>(std::stod(v) * 1000));
    } else if (Flag(arg, "--minimise-tries=", v)) {
      s.minimise_tries = std::stoi(v);
    } else if (arg == "--out-of-range") {
      s.generator.out_of_range_positions = true;
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      std::fputs(kUsage, stderr);
      return false;
    }
  }
  return true;
}

// The seed is enough to build the script again, as long as the generator's options are the same,
// so the steps themselves are not kept.
struct Finding {
  std::uint64_t seed = 0;
  soak::Outcome outcome;
  std::string errors;
};

// The first lines of a sanitizer's report: the fault and its stack.
std::string Head(const std::string& text, int lines) {
  // Each round moves just past the next newline: for "a\nb\nc" and 2 lines it goes to 2, then 4,
  // and "a\nb\n" is returned. With fewer newlines than asked for, the search runs off the end and
  // the whole text is returned.
  std::size_t at = 0;
  for (int i = 0; i < lines && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? text : text.substr(0, at);
}

void PrintOutcome(const soak::Outcome& o) {
  std::printf("  %s\n", o.Signature().c_str());
  if (!o.detail.empty()) std::printf("  (%s)\n", o.detail.c_str());
}

// Shrinks the script of a finding while its signature stays, and shows
// the result with the report of its own run.
void Minimise(const Settings& settings, const Finding& finding) {
  // Built again from the seed, so the settings must be those the finding was made with; other
  // options would give another script.
  const soak::Steps original = soak::GenerateScript(finding.seed, settings.generator).Steps();
  const std::string signature = finding.outcome.Signature();
  const milliseconds allowed = settings.time_allowed;
  int tries = 0;
  const soak::Steps minimal = soak::Minimise(
      original,
      [&](const soak::Steps& candidate) {
        ++tries;
        // The whole signature must agree: a candidate that fails in some other way counts as not
        // failing, or the search could drift from this finding to a different one. Each try is a
        // child process of its own, so a crash does not end the search.
        return soak::RunIsolated(soak::ToScript(candidate), allowed).Signature() == signature;
      },
      settings.minimise_tries);
  std::string errors;
  // One more run, outside the count of tries, because the search kept only signatures and the
  // detail and error text of the shortest script are wanted here.
  const soak::Outcome again = soak::RunIsolated(soak::ToScript(minimal), allowed, &errors);
  std::printf("\nseed %llu: %zu of %zu steps still fail (%d tries):\n",
              static_cast<unsigned long long>(finding.seed), minimal.size(), original.size(),
              tries);
  PrintOutcome(again);
  std::printf("%s;\n", soak::ScriptAsCode(minimal).c_str());
  if (!errors.empty()) std::printf("--- its report:\n%s---\n", Head(errors, 60).c_str());
  std::fflush(stdout);
}

// Keeps up to the set number of child processes going, gathers their outcomes, and after the last
// has ended minimises one finding of each signature. All of it happens in one thread: Run fills
// the queue, WaitForAny sleeps until a child has something to say, and Collect takes the finished
// ones out and adds up their counts.
class Soak {
 public:
  explicit Soak(const Settings& settings) : settings_(settings) {}

  int Run() {
    // Without a given first seed, two 32-bit draws fill the upper and lower half of a random one.
    // It is printed at the start, so that the same run of seeds can be asked for again.
    std::uint64_t next_seed = settings_.first_seed;
    if (!settings_.first_seed_given)
      next_seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    std::printf("soak: seeds from %llu, %d at a time, for %.0f s, %d actions a script\n",
                static_cast<unsigned long long>(next_seed), settings_.jobs, settings_.seconds,
                settings_.generator.actions);
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    const auto end = start + milliseconds(static_cast<long>(settings_.seconds * 1000));
    Clock::time_point next_progress = start + seconds(60);
    while (true) {
      // Once the time is up no script is started, but those under way are still waited for, so the
      // soak can outlast its set duration by as much as a script may take.
      const bool starting = Clock::now() < end;
      while (starting && static_cast<int>(running_.size()) < settings_.jobs) {
        const std::uint64_t seed = next_seed++;
        running_.push_back(Running{
            seed, std::make_unique<soak::IsolatedRun>(
                      soak::GenerateScript(seed, settings_.generator), settings_.time_allowed)});
      }
      // Reached with nothing running only after the time is up, since before that the loop above
      // has started at least one script.
      if (running_.empty()) break;
      WaitForAny();
      Collect();
      if (Clock::now() >= next_progress) {
        // Steps on from the planned time and not from now, so that reports keep to whole minutes
        // after the start even when a pass came late.
        next_progress += seconds(60);
        Progress(start);
      }
    }
    Progress(start);
    for (const auto& [signature, findings] : findings_) {
      std::printf("\nfinding: %s, in %zu scripts; seeds", signature.c_str(), findings.size());
      for (std::size_t i = 0; i < findings.size() && i < 10; ++i) {
        std::printf(" %llu", static_cast<unsigned long long>(findings[i].seed));
      }
      std::printf("\n");
      // The first of its kind to finish stands for all scripts with that signature; minimising
      // each would repeat the same search.
      Minimise(settings_, findings.front());
    }
    Summary();
    return findings_.empty() ? 0 : 1;
  }

 private:
  struct Running {
    std::uint64_t seed;
    std::unique_ptr<soak::IsolatedRun> run;
  };

  // Sleeps until some child writes or closes its end. Negative descriptors are left out. The limit
  // of 200 ms makes the loop come round even when every child is silent, so that Collect still
  // gets to pump them.
  void WaitForAny() {
    std::vector<pollfd> fds;
    for (const Running& r : running_) {
      for (const int fd : {r.run->OutcomeFd(), r.run->ErrorFd()}) {
        if (fd >= 0) fds.push_back(pollfd{fd, POLLIN, 0});
      }
    }
    poll(fds.data(), fds.size(), 200);
  }

  void Collect() {
    for (auto it = running_.begin(); it != running_.end();) {
      // Pump returning true means that the run is over and its result can be read; the others stay
      // in the queue.
      if (!it->run->Pump()) {
        ++it;
        continue;
      }
      // A reference into the run itself, so it must not be used after the erase below.
      const soak::Outcome& o = it->run->Result();
      ++scripts_;
      if (o.IsFinding()) {
        std::printf("seed %llu: %s\n", static_cast<unsigned long long>(it->seed),
                    o.Signature().c_str());
        std::fflush(stdout);
        findings_[o.Signature()].push_back(Finding{it->seed, o, it->run->Errors()});
        ++finding_scripts_;
      } else {
        // Steps, passes and presses are added up for scripts without a finding only, as the
        // summary's wording says.
        ++clean_scripts_;
        if (o.verdict == soak::Verdict::Left) ++left_;
        if (o.verdict == soak::Verdict::Terminated) ++terminated_;
        steps_ += o.counts.steps;
        passes_ += o.counts.passes;
        for (int i = 0; i < app::layout::kButtonCount; ++i) {
          presses_[i] += o.counts.button_presses[i];
        }
      }
      it = running_.erase(it);
    }
  }

  void Progress(Clock::time_point start) {
    const auto s = std::chrono::duration_cast<seconds>(Clock::now() - start).count();
    std::printf("after %lld s: %llu scripts, %llu events without a finding, %llu findings\n",
                static_cast<long long>(s), static_cast<unsigned long long>(scripts_),
                static_cast<unsigned long long>(steps_),
                static_cast<unsigned long long>(finding_scripts_));
    std::fflush(stdout);
  }

  void Summary() {
    std::printf(
        "\n%llu scripts ran without a finding: %llu events (script steps), %llu passes of "
        "the main loop; %llu of them ended by leaving the program, %llu by the system's request "
        "to end it.\n",
        static_cast<unsigned long long>(clean_scripts_), static_cast<unsigned long long>(steps_),
        static_cast<unsigned long long>(passes_), static_cast<unsigned long long>(left_),
        static_cast<unsigned long long>(terminated_));
    std::printf("%llu scripts with a finding, %zu kinds.\n",
                static_cast<unsigned long long>(finding_scripts_), findings_.size());
    std::printf("presses on each icon button (a held one counts once):\n");
    for (int i = 0; i < app::layout::kButtonCount; ++i) {
      const auto& place = app::layout::kIconButtons[i];
      std::printf("  (%3d, %3d) %llu\n", place.x, place.y,
                  static_cast<unsigned long long>(presses_[i]));
    }
  }

  // Not a copy: the settings must outlive this object, as main's do.
  const Settings& settings_;
  std::deque<Running> running_;
  std::map<std::string, std::vector<Finding>> findings_;
  std::uint64_t scripts_ = 0;
  std::uint64_t clean_scripts_ = 0;
  std::uint64_t finding_scripts_ = 0;
  std::uint64_t left_ = 0;
  std::uint64_t terminated_ = 0;
  std::uint64_t steps_ = 0;
  std::uint64_t passes_ = 0;
  std::array<std::uint64_t, app::layout::kButtonCount> presses_{};
};

// Gives the exit codes of the long soak: 0 without a finding, 1 with one.
int RunOne(const Settings& settings) {
  std::string errors;
  const soak::Outcome o = soak::RunIsolated(
      soak::GenerateScript(settings.only_seed, settings.generator), settings.time_allowed, &errors);
  std::printf("seed %llu: %llu steps, %llu passes\n",
              static_cast<unsigned long long>(settings.only_seed),
              static_cast<unsigned long long>(o.counts.steps),
              static_cast<unsigned long long>(o.counts.passes));
  PrintOutcome(o);
  if (!o.IsFinding()) return 0;
  Minimise(settings, Finding{settings.only_seed, o, errors});
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(argc, argv, settings)) return 2;
  return settings.only_one ? RunOne(settings) : Soak(settings).Run();
}
