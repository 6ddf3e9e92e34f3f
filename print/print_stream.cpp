/*
 * A short write sets failed_ for good; later flushes only empty the buffer.
 */
#include "print/print_stream.h"

namespace print {

void PrintStream::Flush() {
  if (printer_ == nullptr) return;
  if (!failed_ && !buffer_.empty()) {
    failed_ = printer_->Write(buffer_) < buffer_.size();
  }
  buffer_.clear();
}

}  // namespace print
