/*
 * Compares the whole status, so one extra bit already means not ready.
 */
#include "print/printer_ready.h"

namespace print {

bool PrinterReady(platform::Printer& printer) {
  return printer.Status() == platform::kPrinterReady;
}

}  // namespace print
