/*
 * Turns a run's outcome into one string and back, and names its verdict for people to read.
 * Serialise writes the verdict as a number, then the rule, the detail and the counts; Deserialise
 * must read them in that same order, so a field added to one needs its place in the other.
 * Whatever does not parse whole gives an empty optional instead of a half-filled outcome.
 */
#include "tests/soak/outcome.h"

#include <charconv>

namespace soak {

std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Clean:
      return "clean";
    case Verdict::Left:
      return "left the program";
    case Verdict::Terminated:
      return "ended by the system";
    case Verdict::StartUpFailed:
      return "start-up failed";
    case Verdict::Exception:
      return "exception";
    case Verdict::Stuck:
      return "stuck";
    case Verdict::Invariant:
      return "invariant broken";
    case Verdict::Crash:
      return "crash";
    case Verdict::Hang:
      return "hang";
  }
  return "?";
}

std::string Outcome::Signature() const {
  std::string signature(VerdictName(verdict));
  if (!rule.empty()) signature += ": " + rule;
  return signature;
}

namespace {

void PutNumber(std::string& out, std::uint64_t n) {
  out += std::to_string(n);
  out += ' ';
}

// The length goes first, so the text may itself hold spaces, digits or line breaks: "stuck"
// becomes "5 stuck".
void PutText(std::string& out, const std::string& text) {
  PutNumber(out, text.size());
  out += text;
}

// Reads what PutNumber and PutText wrote; fails on anything else.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool Number(std::uint64_t& n) {
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), n);
    // The space proves the number is whole: "123 " cut short to "12" fails here instead of reading
    // as 12. The end is tested before it is dereferenced.
    if (error != std::errc() || end == text_.data() + text_.size() || *end != ' ') return false;
    text_.remove_prefix(static_cast<std::size_t>(end - text_.data()) + 1);
    return true;
  }
  bool Text(std::string& s) {
    std::uint64_t size = 0;
    if (!Number(size) || size > text_.size()) return false;
    s = text_.substr(0, size);
    text_.remove_prefix(size);
    return true;
  }
  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

}  // namespace

std::string Serialise(const Outcome& outcome) {
  std::string out;
  PutNumber(out, static_cast<std::uint64_t>(outcome.verdict));
  PutText(out, outcome.rule);
  PutText(out, outcome.detail);
  PutNumber(out, outcome.counts.steps);
  PutNumber(out, outcome.counts.passes);
  for (const std::uint64_t n : outcome.counts.button_presses) PutNumber(out, n);
  return out;
}

std::optional<Outcome> Deserialise(std::string_view text) {
  Reader in(text);
  Outcome outcome;
  std::uint64_t verdict = 0;
  // Hang must stay the last enumerator, or verdicts after it are refused here.
  if (!in.Number(verdict) || verdict > static_cast<std::uint64_t>(Verdict::Hang)) return {};
  outcome.verdict = static_cast<Verdict>(verdict);
  if (!in.Text(outcome.rule) || !in.Text(outcome.detail)) return {};
  if (!in.Number(outcome.counts.steps) || !in.Number(outcome.counts.passes)) return {};
  for (std::uint64_t& n : outcome.counts.button_presses) {
    if (!in.Number(n)) return {};
  }
  // Text left over means the two sides disagree on the format, for example on the number of
  // buttons.
  if (!in.AtEnd()) return {};
  return outcome;
}

}  // namespace soak
