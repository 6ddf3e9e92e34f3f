/*
 * Creates and frees libpng's read and write structs, giving both kinds the same error and warning
 * handlers.
 */
#include "picture_png/libpng_structs.h"

namespace picture_png {
namespace {

// libpng requires that an error handler never returns, hence the jump; the message is dropped.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

}  // namespace

PngReadStruct::PngReadStruct()
    : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore)),
      info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}

PngReadStruct::~PngReadStruct() {
  // Covers a half-built pair too: without an info struct, png_ alone is freed.
  if (png_ != nullptr) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
}

PngWriteStruct::PngWriteStruct()
    : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore)),
      info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}

PngWriteStruct::~PngWriteStruct() {
  if (png_ != nullptr) png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr);
}

}  // namespace picture_png
