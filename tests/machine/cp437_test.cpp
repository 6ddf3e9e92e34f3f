#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437, SpanishLettersMapBothWays) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {{164, "ñ"}, {165, "Ñ"}, {160, "á"}, {130, "é"}, {161, "í"},
                        {162, "ó"}, {163, "ú"}, {129, "ü"}, {168, "¿"}, {173, "¡"},
                        {135, "ç"}, {166, "ª"}, {167, "º"}, {'A', "A"}};
  for (const Case& c : cases) {
    const std::string cp437(1, static_cast<char>(c.byte));
    EXPECT_EQ(Cp437ToUtf8(cp437), c.utf8) << int{c.byte};
    EXPECT_EQ(Utf8ToCp437(c.utf8), cp437) << c.utf8;
  }
}

TEST(Cp437, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

// Names from the host that CP437 cannot hold must not be mangled into others.
TEST(Cp437, RejectsForeignAndMalformedText) {
  for (const char* text : {"日本", "€", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "a\xFF"}) {
    EXPECT_FALSE(Utf8ToCp437(text).has_value()) << text;
  }
}

// Catches a decoder that reads the wrong number of continuation bytes, and
// so loses its place in the text.
TEST(Cp437, NextUtf8CodePointDecodesOneSequenceAndMovesPastIt) {
  struct Case {
    const char* text;
    char32_t code_point;
    std::size_t length;
  };
  const Case cases[] = {{"Ax", U'A', 1},
                        {"\xC3\xB1x", U'\u00F1', 2},
                        {"\xE2\x95\x94x", U'\u2554', 3},
                        {"\xF0\x9F\x98\x80x", U'\U0001F600', 4}};
  for (const Case& c : cases) {
    std::size_t at = 0;
    EXPECT_EQ(NextUtf8CodePoint(c.text, at), c.code_point) << c.text;
    EXPECT_EQ(at, c.length) << c.text;
  }
}

}  // namespace
}  // namespace platform
