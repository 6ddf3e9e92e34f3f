/*
 * Drives open, create, read, write, close and attribute calls of the DOS layer over a host folder
 * that serves as drive C:. The tests lay out host files, build the machine with MakeDos and act
 * through DOS names and handles, then compare the DOS errors with what the host folder holds. Data
 * written to a created file reaches its real name only at a successful Close, so several tests
 * look at the folder around that call. Printer names take the same handle calls but end in the
 * fixture's recording printer.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos/dos_attributes.h"
#include "tests/dos/dos_fixture.h"

namespace dos_test {
namespace {

using namespace platform;
using Names = std::vector<std::string>;

class DosFilesTest : public DosFixture {};

// A short read must report the count, so the caller can turn it into the
// run-time's error 100 rather than use stale bytes.
TEST_F(DosFilesTest, ReadsReportWhatTheFileHeld) {
  host_.WriteFile("c/iconos.pic", "0123456789");
  auto dos = MakeDos();
  const auto handle = dos->Open("ICONOS.PIC");
  ASSERT_TRUE(handle.Ok());
  EXPECT_EQ(handle.value, kFirstFileHandle);
  std::uint8_t buffer[8] = {};
  // The file holds ten bytes: this read takes 4, the next asks for 8 and gets the remaining 6, and
  // the last finds the end and gets 0. The short read still counts as Ok, so only the count tells
  // the caller.
  auto read = dos->Read(handle.value, std::span(buffer, 4));
  EXPECT_EQ(read.value, 4u);
  EXPECT_TRUE(read.Ok());
  read = dos->Read(handle.value, buffer);
  EXPECT_EQ(read.value, 6u);
  EXPECT_TRUE(read.Ok());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "456789");
  read = dos->Read(handle.value, buffer);
  EXPECT_EQ(read.value, 0u);
  EXPECT_EQ(dos->Close(handle.value), DosError::kNone);
}

TEST_F(DosFilesTest, OpenFailuresGiveTheirDosErrors) {
  host_.MakeFolder("c/sub");
  mkfifo(host_.PathOf("c/tubo.pcx").c_str(), 0644);
  auto dos = MakeDos();
  // A missing file and a missing folder on the way to it give different errors. A wildcard is not
  // expanded but simply not found, and a bare root names no file, so it fails as a path.
  const struct {
    const char* name;
    DosError error;
  } kCases[] = {
      {"iconos.pic", DosError::kFileNotFound},  // the exit code of a missing icon sheet
      {"C:\\NADA\\iconos.pic", DosError::kPathNotFound},
      {"A:iconos.pic", DosError::kInvalidDrive},
      {"*.PIC", DosError::kFileNotFound},
      {"SUB", DosError::kAccessDenied},
      {"TUBO.PCX", DosError::kAccessDenied},  // a FIFO, refused without blocking
      {"C:\\", DosError::kPathNotFound},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(dos->Open(c.name).error, c.error) << c.name;
  }
}

TEST_F(DosFilesTest, HandlesAreCheckedAndUsedOnlyAsOpened) {
  host_.WriteFile("c/leer.pcx", "abc");
  auto dos = MakeDos();
  const FileHandle reading = dos->Open("LEER.PCX").value;
  const FileHandle writing = dos->Create("ESCRIBIR.PCX").value;
  std::uint8_t buffer[4];
  // Each handle works in one direction only: Open gave one for reading, Create one for writing.
  const std::uint8_t byte[1] = {1};
  EXPECT_EQ(dos->Write(reading, byte).error, DosError::kAccessDenied);
  EXPECT_EQ(dos->Read(writing, buffer).error, DosError::kAccessDenied);
  // Neither 99 nor 0 was handed out here, so both fail as handles before any question of access.
  EXPECT_EQ(dos->Read(99, buffer).error, DosError::kInvalidHandle);
  EXPECT_EQ(dos->Write(0, byte).error, DosError::kInvalidHandle);
  EXPECT_EQ(dos->Close(reading), DosError::kNone);
  // Once closed, the number is dead for a second Close, for Read and for SetRawMode alike.
  EXPECT_EQ(dos->Close(reading), DosError::kInvalidHandle);
  EXPECT_EQ(dos->Read(reading, buffer).error, DosError::kInvalidHandle);
  EXPECT_EQ(dos->SetRawMode(reading), DosError::kInvalidHandle);
  EXPECT_EQ(dos->Close(writing), DosError::kNone);
}

TEST_F(DosFilesTest, FifteenFilesAtOnceAsInADosProcess) {
  host_.WriteFile("c/a.pcx", "a");
  auto dos = MakeDos();
  std::vector<FileHandle> handles;
  // Opening the same file again takes a new handle each time, so one file is enough to fill the
  // table.
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    const auto handle = dos->Open("A.PCX");
    ASSERT_TRUE(handle.Ok()) << i;
    handles.push_back(handle.value);
  }
  EXPECT_EQ(dos->Open("A.PCX").error, DosError::kTooManyOpenFiles);
  EXPECT_EQ(dos->Create("B.PCX").error, DosError::kTooManyOpenFiles);
  // The printer needs a handle too, so a full table refuses it like a file.
  EXPECT_EQ(dos->Create("LPT1").error, DosError::kTooManyOpenFiles);
  ASSERT_EQ(dos->Close(handles[3]), DosError::kNone);
  // The number just freed is the only one available, so the next open must return it.
  EXPECT_EQ(dos->Open("A.PCX").value, handles[3]);
}

// Until the close, readers see the old picture whole; after it, the new
// one whole, with the old file's permissions and no temporary file left.
TEST_F(DosFilesTest, ReplacingIsAtomic) {
  host_.WriteFile("c/casa.pcx", "viejo");
  chmod(host_.PathOf("c/casa.pcx").c_str(), 0640);
  auto dos = MakeDos();
  const auto handle = dos->Create("CASA.PCX");
  ASSERT_TRUE(handle.Ok());
  ASSERT_TRUE(dos->Write(handle.value, Bytes("nuevo contenido")).Ok());
  // The new text is already written, yet the name still leads to the old content until Close.
  EXPECT_EQ(host_.ReadFile("c/casa.pcx"), "viejo");
  EXPECT_EQ(dos->Close(handle.value), DosError::kNone);
  EXPECT_EQ(host_.ReadFile("c/casa.pcx"), "nuevo contenido");
  EXPECT_EQ(host_.Mode("c/casa.pcx"), 0640u);
  // A temporary file left behind would show here as a second name.
  EXPECT_EQ(host_.Names("c"), Names{"casa.pcx"});
}

// A disk that fills up in mid-save must not cost the user the old picture.
TEST_F(DosFilesTest, FullDiskLeavesTheOldFileByteIdentical) {
  // The length is given because the data holds a zero byte; without it the string would stop after
  // four bytes.
  const std::string old_picture("\x0A\x05\x01\x01\x00\xFF\xC1\xC0", 8);
  host_.WriteFile("c/casa.pcx", old_picture);
  // Room for 4 bytes only, so of the 15 in the new text the write reports 4 together with the
  // fault.
  auto dos = MakeDos("", DiskSpace(4));
  const auto handle = dos->Create("CASA.PCX");
  ASSERT_TRUE(handle.Ok());
  const auto written = dos->Write(handle.value, Bytes("nuevo contenido"));
  EXPECT_EQ(written.value, 4u);
  EXPECT_EQ(written.error, DosError::kWriteFault);
  // The fault sticks to the handle: a later write stores nothing, even one byte, and Close reports
  // the fault again instead of replacing the picture.
  const auto later = dos->Write(handle.value, Bytes("x"));
  EXPECT_EQ(later.value, 0u);
  EXPECT_EQ(later.error, DosError::kWriteFault);
  EXPECT_EQ(dos->Close(handle.value), DosError::kWriteFault);
  EXPECT_EQ(host_.ReadFile("c/casa.pcx"), old_picture);
  EXPECT_EQ(host_.Names("c"), Names{"casa.pcx"});
}

TEST_F(DosFilesTest, FullDiskLeavesNoNewFile) {
  auto dos = MakeDos("", DiskSpace(0));
  // Save closes the handle even after a failed write, and that must not leave an empty file under
  // the new name.
  EXPECT_EQ(Save(*dos, "pant1.PCX", "grab"), DosError::kWriteFault);
  EXPECT_EQ(host_.Names("c"), Names{});
}

// A program that ends with a file still open must not leave half a
// picture in place of the old one.
TEST_F(DosFilesTest, FileLeftOpenIsDroppedWithTheMachine) {
  host_.WriteFile("c/casa.pcx", "viejo");
  {
    // The inner block destroys the machine while the handle is still open, so no Close ever puts
    // the new file in place.
    auto dos = MakeDos();
    const auto handle = dos->Create("CASA.PCX");
    ASSERT_TRUE(handle.Ok());
    dos->Write(handle.value, Bytes("a medias"));
  }
  EXPECT_EQ(host_.ReadFile("c/casa.pcx"), "viejo");
  EXPECT_EQ(host_.Names("c"), Names{"casa.pcx"});
}

// Renaming over a protected file or a folder would bypass the protection.
TEST_F(DosFilesTest, CreateRefusesWhatItMustNotReplace) {
  host_.WriteFile("c/ro.pcx", "protegido");
  chmod(host_.PathOf("c/ro.pcx").c_str(), 0444);
  host_.MakeFolder("c/carpeta.pcx");
  mkfifo(host_.PathOf("c/tubo.pcx").c_str(), 0644);
  auto dos = MakeDos();
  // A read-only file, a folder and a FIFO are each refused at Create, before a handle exists and
  // anything can be written.
  for (const char* name : {"RO.PCX", "CARPETA.PCX", "TUBO.PCX"}) {
    EXPECT_EQ(dos->Create(name).error, DosError::kAccessDenied) << name;
  }
  EXPECT_EQ(host_.ReadFile("c/ro.pcx"), "protegido");
  EXPECT_EQ(host_.Names("c"), (Names{"carpeta.pcx", "ro.pcx", "tubo.pcx"}));
}

// The file chooser accepts a name only when this succeeds without the
// directory or label bit.
TEST_F(DosFilesTest, GetAttributesAsDosFunction4300h) {
  host_.WriteFile("c/dib/casa.pcx", "x");
  host_.WriteFile("c/dib/ro.pcx", "x");
  chmod(host_.PathOf("c/dib/ro.pcx").c_str(), 0444);
  host_.MakeFolder("c/dib/sub");
  auto dos = MakeDos();
  // The read-only bit follows the host's permissions, here 0444, and is added to the archive bit
  // of an ordinary file. A path through .. resolves to the folder, but a trailing backslash leaves
  // no last name and fails as a path.
  const struct {
    const char* name;
    DosError error;
    std::uint8_t attributes;
  } kCases[] = {
      {"C:\\DIB\\CASA.PCX", DosError::kNone, kAttrArchive},
      {"C:\\DIB\\RO.PCX", DosError::kNone, kAttrArchive | kAttrReadOnly},
      {"C:\\DIB\\SUB", DosError::kNone, kAttrDirectory},
      {"C:\\DIB\\..\\DIB", DosError::kNone, kAttrDirectory},
      {"C:\\DIB\\NADA.PCX", DosError::kFileNotFound, 0},
      {"C:\\DIB\\*.PCX", DosError::kFileNotFound, 0},
      {"C:\\NADA\\CASA.PCX", DosError::kPathNotFound, 0},
      {"C:\\DIB\\", DosError::kPathNotFound, 0},
      {"A:\\CASA.PCX", DosError::kInvalidDrive, 0},
  };
  for (const auto& c : kCases) {
    const auto result = dos->GetAttributes(c.name);
    EXPECT_EQ(result.error, c.error) << c.name;
    // A failed call must also carry 0, so that no attribute bit can be taken for an answer.
    EXPECT_EQ(result.value, c.attributes) << c.name;
  }
}

TEST_F(DosFilesTest, PrinterDeviceNamesReachThePrinter) {
  auto dos = MakeDos();
  // The device is known by its base name alone: case, a colon, an extension and even a folder that
  // does not exist make no difference.
  for (const char* name : {"LPT1", "lpt1:", "C:\\NADA\\Lpt1.txt", "PRN"}) {
    // The recorder is shared by all rounds, so the bytes of the previous name are dropped first.
    printer_.ClearBytes();
    const auto handle = dos->Create(name);
    ASSERT_TRUE(handle.Ok()) << name;
    EXPECT_TRUE(printer_.IsOpen()) << name;
    EXPECT_EQ(dos->SetRawMode(handle.value), DosError::kNone);
    // ESC "3" 24, the start of a print.
    const auto written = dos->Write(handle.value, Bytes("\0333\030"));
    // An octal escape ends after three digits, so the literal is ESC, the character 3 and 24:
    // three bytes.
    EXPECT_EQ(written.value, 3u) << name;
    EXPECT_EQ(printer_.Bytes(), Bytes("\0333\030")) << name;
    EXPECT_EQ(dos->Close(handle.value), DosError::kNone);
    EXPECT_FALSE(printer_.IsOpen()) << name;
  }
  // The base name must match whole: LPT10 only begins like the device and becomes an ordinary
  // file.
  EXPECT_EQ(Save(*dos, "LPT10", "file"), DosError::kNone);
  EXPECT_EQ(host_.Names("c"), Names{"LPT10"});
}

// A printer switched off in mid-page shows as a short write, not an end.
TEST_F(DosFilesTest, PrinterThatStopsGivesAShortWrite) {
  auto dos = MakeDos();
  // Open reaches the printer as Create does, and its handle can be written.
  const auto handle = dos->Open("LPT1");
  ASSERT_TRUE(handle.Ok());
  printer_.FailAfter(3);
  const auto written = dos->Write(handle.value, Bytes("ABCDE"));
  EXPECT_EQ(written.value, 3u);
  EXPECT_EQ(written.error, DosError::kWriteFault);
  std::uint8_t buffer[4];
  // Reading from the printer gives no bytes, so a loop that reads until a short count ends at
  // once.
  EXPECT_EQ(dos->Read(handle.value, buffer).value, 0u);
  EXPECT_EQ(printer_.Bytes(), Bytes("ABC"));
}

// Two handles on the printer: closing one must not cut off the other.
TEST_F(DosFilesTest, PrinterStaysOpenWhileAHandleRemains) {
  auto dos = MakeDos();
  // Both names lead to the same printer, which must stay open until the last of the two handles is
  // closed.
  const FileHandle first = dos->Create("LPT1").value;
  const FileHandle second = dos->Create("PRN").value;
  dos->Close(first);
  EXPECT_TRUE(printer_.IsOpen());
  dos->Close(second);
  EXPECT_FALSE(printer_.IsOpen());
}

}  // namespace
}  // namespace dos_test
