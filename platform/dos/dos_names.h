#pragma once

#include <string>
#include <string_view>

namespace platform {

// Rules for DOS names, on code page 437 bytes.

// The capital DOS compares a letter by: a..z, and the accented letters that
// have a capital of their own in code page 437 (ä Ä, å Å, æ Æ, ç Ç, é É,
// ñ Ñ, ö Ö, ü Ü). Every other byte is its own capital.
unsigned char DosUpper(unsigned char c);
std::string DosUpper(std::string_view cp437);

// Equal without regard to case.
bool SameDosName(std::string_view a, std::string_view b);

// The order listings and lookups use: without regard to case first, then
// byte by byte, so that the order is total and stable.
bool DosNameLess(std::string_view a, std::string_view b);

enum class NameKind { kName, kPattern };

// Whether the text can be one component of a DOS path: not empty, no
// control bytes, none of \ / : " < > | (nor * ? unless it is a pattern), and
// not made of dots only. A host name that fails this cannot be named from
// the program, so listings leave it out.
bool IsValidDosName(std::string_view cp437, NameKind kind);

bool HasWildcards(std::string_view cp437);

// Whether a path names the printer, as DOS recognises its device names in
// any folder: the last component is LPT1 or PRN in any case, with or
// without an extension, and the whole name may end in a colon.
bool NamesPrinterDevice(std::string_view cp437);

}  // namespace platform
