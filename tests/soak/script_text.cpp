#include "tests/soak/script_text.h"

#include <cstdio>

namespace soak {

using Kind = platform::ScriptStep::Kind;

platform::Script ToScript(const std::vector<platform::ScriptStep>& steps) {
  platform::Script script;
  for (const platform::ScriptStep& step : steps) {
    switch (step.kind) {
      case Kind::Mouse:
        script.Hold(step.x, step.y, step.buttons, step.readings);
        break;
      case Kind::Keys:
        script.Keys(step.keys);
        break;
      case Kind::Close:
        script.Close();
        break;
      case Kind::Drop:
        script.Drop(step.keys);
        break;
      case Kind::Terminate:
        script.Terminate();
        break;
      case Kind::PrintScreen:
        script.PrintScreen();
        break;
    }
  }
  return script;
}

namespace {

// Letters, digits and the marks of a path as they are, every other byte as
// a hex escape that ends its literal, so that no following character joins
// the escape.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' ||
        u == '.' || u == '/' || u == '_' || u == '-') {
      out += c;
    } else {
      char escape[12];
      std::snprintf(escape, sizeof escape, "\\x%02X\" \"", u);
      out += escape;
    }
  }
  out += '"';
  // An escape at the end leaves an empty literal behind.
  const std::string empty_tail = " \"\"";
  if (out.size() > empty_tail.size() + 1 &&
      out.compare(out.size() - empty_tail.size(), empty_tail.size(), empty_tail) == 0) {
    out.erase(out.size() - empty_tail.size());
  }
  // A string view literal keeps the zero bytes of extended keys.
  return out + "sv";
}

}  // namespace

std::string ScriptAsCode(const std::vector<platform::ScriptStep>& steps) {
  std::string out;
  for (const platform::ScriptStep& s : steps) {
    if (s.kind == Kind::Drop && (s.keys.empty() || s.keys.front() != '/')) {
      out = "// in a testing_support::TempFolder folder after soak::PrepareDropFiles(folder):\n";
      break;
    }
  }
  out += "Script()";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const platform::ScriptStep& s = steps[i];
    const std::string at = std::to_string(s.x) + ", " + std::to_string(s.y);
    out += "\n    ";
    switch (s.kind) {
      case Kind::Mouse: {
        const bool click = s.buttons != 0 && s.readings == 1 && i + 1 < steps.size() &&
                           steps[i + 1].kind == Kind::Mouse && steps[i + 1].x == s.x &&
                           steps[i + 1].y == s.y && steps[i + 1].buttons == 0 &&
                           steps[i + 1].readings == 1;
        if (click) {
          out += ".Click(" + at + ", " + std::to_string(s.buttons) + ")";
          ++i;
        } else if (s.buttons == 0 && s.readings == 1) {
          out += ".Move(" + at + ")";
        } else {
          out += ".Hold(" + at + ", " + std::to_string(s.buttons) + ", " +
                 std::to_string(s.readings) + ")";
        }
        break;
      }
      case Kind::Keys:
        out += ".Keys(" + Literal(s.keys) + ")";
        break;
      case Kind::Close:
        out += ".Close()";
        break;
      case Kind::Drop:
        // The soak's own files are the run folder's; PrepareDropFiles
        // puts them in a test's folder.
        if (!s.keys.empty() && s.keys.front() == '/') {
          out += ".Drop(" + Literal(s.keys) + ")";
        } else {
          out += ".Drop(folder.PathOf(" + Literal(s.keys) + "))";
        }
        break;
      case Kind::Terminate:
        out += ".Terminate()";
        break;
      case Kind::PrintScreen:
        out += ".PrintScreen()";
        break;
    }
  }
  return out;
}

}  // namespace soak
