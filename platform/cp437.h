#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Code page 437, the character set of every text the program shows, types
// and stores in file names. Bytes 0..127 are ASCII; the upper half holds the
// accented letters, box drawing and symbols.

// The Unicode code point of one CP437 byte.
char32_t Cp437ToUnicode(unsigned char byte);

// The CP437 byte of a code point, or nothing when CP437 has no such
// character.
std::optional<unsigned char> UnicodeToCp437(char32_t code_point);

// Decodes one UTF-8 sequence at text[at], which must be inside the text,
// and moves at past it; nothing when the sequence is cut short, malformed,
// overlong or a surrogate.
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& at);

// Whole texts. Decoding UTF-8 gives nothing when the text is not valid
// UTF-8 or holds a character outside CP437.
std::string Cp437ToUtf8(std::string_view cp437);
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace platform
