#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/printer/recording_printer.h"
#include "tests/support/temp_folder.h"

namespace dos_test {

using testing_support::Bytes;
using testing_support::TempFolder;

// A host folder holding drive C: in c/ and drive D: in d/, beside a folder
// secret/ that no DOS path may reach; A: is absent.
class DosFixture : public ::testing::Test {
 protected:
  std::unique_ptr<platform::Dos> MakeDos(std::string current_directory = "",
                                         platform::DiskSpace space = {}) {
    host_.MakeFolder("c");
    host_.MakeFolder("d");
    host_.MakeFolder("secret");
    platform::DosSetup setup;
    setup.drives.SetDrive('C', host_.PathOf("c"));
    setup.drives.SetDrive('D', host_.PathOf("d"));
    setup.current_directory = std::move(current_directory);
    setup.disk_space = space;
    return std::make_unique<platform::Dos>(std::move(setup), printer_);
  }

  // Creates a file through DOS and writes the text into it.
  platform::DosError Save(platform::Dos& dos, std::string_view name, std::string_view text) {
    const auto handle = dos.Create(name);
    if (!handle.Ok()) return handle.error;
    const auto bytes = Bytes(text);
    const auto written = dos.Write(handle.value, bytes);
    const auto closed = dos.Close(handle.value);
    return written.Ok() ? closed : written.error;
  }

  // Reads a whole file through DOS; the error when it cannot be opened.
  std::string Load(platform::Dos& dos, std::string_view name, platform::DosError* error = nullptr) {
    const auto handle = dos.Open(name);
    if (error != nullptr) *error = handle.error;
    if (!handle.Ok()) return {};
    std::string text;
    std::uint8_t buffer[64];
    while (true) {
      const auto read = dos.Read(handle.value, buffer);
      text.append(reinterpret_cast<const char*>(buffer), read.value);
      if (read.value < sizeof buffer) break;
    }
    dos.Close(handle.value);
    return text;
  }

  TempFolder host_;
  platform::RecordingPrinter printer_;
};

}  // namespace dos_test
