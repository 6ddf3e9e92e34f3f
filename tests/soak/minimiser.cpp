#include "tests/soak/minimiser.h"

#include <algorithm>
#include <string>

namespace soak {
namespace {

using Kind = platform::ScriptStep::Kind;

class Minimiser {
 public:
  Minimiser(const StillFails& still_fails, int most_tries)
      : still_fails_(still_fails), tries_left_(most_tries) {}

  Steps Run(Steps steps) {
    steps_ = std::move(steps);
    bool changed = true;
    while (changed && tries_left_ > 0) {
      changed = RemoveChunks();
      changed = ShortenHolds() || changed;
      changed = ShortenKeys() || changed;
      changed = PlainerButtons() || changed;
    }
    return steps_;
  }

 private:
  bool Try(const Steps& candidate) {
    if (tries_left_ <= 0) return false;
    --tries_left_;
    if (!still_fails_(candidate)) return false;
    steps_ = candidate;
    return true;
  }

  // The complement half of delta debugging: take out one chunk at a time,
  // halving the chunks' size when none can go.
  bool RemoveChunks() {
    bool changed = false;
    std::size_t parts = 2;
    while (!steps_.empty() && tries_left_ > 0) {
      const std::size_t size = steps_.size();
      parts = std::min(parts, size);
      const std::size_t chunk = (size + parts - 1) / parts;
      bool removed = false;
      // From the end: what comes after the failure goes first.
      for (std::size_t end = size; end > 0 && !removed;) {
        const std::size_t begin = end > chunk ? end - chunk : 0;
        Steps candidate;
        candidate.reserve(size - (end - begin));
        candidate.insert(candidate.end(), steps_.begin(), steps_.begin() + begin);
        candidate.insert(candidate.end(), steps_.begin() + end, steps_.end());
        removed = Try(candidate);
        end = begin;
      }
      if (removed) {
        changed = true;
        parts = std::max<std::size_t>(parts - 1, 2);
      } else if (chunk == 1) {
        break;
      } else {
        parts *= 2;
      }
    }
    return changed;
  }

  // A hold as short as still fails: one reading, else halved while it
  // still fails.
  bool ShortenHolds() {
    bool changed = false;
    for (std::size_t i = 0; i < steps_.size() && tries_left_ > 0; ++i) {
      if (steps_[i].kind != Kind::Mouse || steps_[i].readings <= 1) continue;
      Steps candidate = steps_;
      candidate[i].readings = 1;
      if (Try(candidate)) {
        changed = true;
        continue;
      }
      while (steps_[i].readings > 1 && tries_left_ > 0) {
        candidate = steps_;
        candidate[i].readings = steps_[i].readings / 2;
        if (!Try(candidate)) break;
        changed = true;
      }
    }
    return changed;
  }

  // Key bursts without the bytes that do not matter.
  bool ShortenKeys() {
    bool changed = false;
    for (std::size_t i = 0; i < steps_.size() && tries_left_ > 0; ++i) {
      if (steps_[i].kind != Kind::Keys) continue;
      for (std::size_t k = steps_[i].keys.size(); k-- > 0 && tries_left_ > 0;) {
        if (steps_[i].keys.size() <= 1) break;
        Steps candidate = steps_;
        candidate[i].keys.erase(k, 1);
        changed = Try(candidate) || changed;
      }
    }
    return changed;
  }

  // Chords down to the single left or right button where that still fails.
  bool PlainerButtons() {
    bool changed = false;
    for (std::size_t i = 0; i < steps_.size() && tries_left_ > 0; ++i) {
      const int buttons = steps_[i].buttons;
      if (steps_[i].kind != Kind::Mouse || buttons == 0 || buttons == 1 || buttons == 2) continue;
      for (const int plainer : {1, 2}) {
        if (!(buttons & plainer)) continue;
        Steps candidate = steps_;
        candidate[i].buttons = plainer;
        if (Try(candidate)) {
          changed = true;
          break;
        }
      }
    }
    return changed;
  }

  const StillFails& still_fails_;
  int tries_left_;
  Steps steps_;
};

}  // namespace

Steps Minimise(Steps steps, const StillFails& still_fails, int most_tries) {
  return Minimiser(still_fails, most_tries).Run(std::move(steps));
}

}  // namespace soak
