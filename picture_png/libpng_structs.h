#pragma once

#include <png.h>

namespace picture_png {

// libpng reports an error by a longjmp back to the setjmp of the function
// that called it. So every function that sets one holds nothing that needs
// a destructor; what must be freed lives in these owners, made before the
// setjmp and destroyed however the work ended. libpng itself writes nothing
// to the console: its errors become the caller's outcome, its warnings are
// dropped.

// A read struct with its info struct.
class PngReadStruct {
 public:
  PngReadStruct();
  ~PngReadStruct();
  PngReadStruct(const PngReadStruct&) = delete;
  PngReadStruct& operator=(const PngReadStruct&) = delete;
  // False when libpng could not make them (no memory).
  bool Ok() const { return png_ != nullptr && info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// A write struct with its info struct.
class PngWriteStruct {
 public:
  PngWriteStruct();
  ~PngWriteStruct();
  PngWriteStruct(const PngWriteStruct&) = delete;
  PngWriteStruct& operator=(const PngWriteStruct&) = delete;
  bool Ok() const { return png_ != nullptr && info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace picture_png
