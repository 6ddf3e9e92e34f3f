/*
 * Builds and reads back picture files for the tests, and runs the program on a scripted machine
 * with a host folder as drive C:. MakePictureFile and ReadPicture go through the program's own PCX
 * code, with planes in memory at either end. A test writes its files into the folder, calls Start
 * and then More for each further part of the script, and inspects the state in between. The script
 * helpers at the end give the clicks and keys that several tests share.
 */
#include "tests/files/files_fixture.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "pcx/byte_stream.h"
#include "platform/planar.h"

namespace files_testing {

int PictureFile::Pixel(int x, int y) const {
  return platform::GetPlanarPixel(platform::PlanesOf(planes), x, y);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Replaces what the file held; binary mode keeps the bytes as given.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::optional<PictureFile> ReadPicture(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  if (bytes.empty()) return std::nullopt;
  pcx::MemorySource source(bytes);
  pcx::PcxReader reader(source);
  // The header must be read first: the same reader then goes on to the pixel data.
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  if (read.fault != pcx::PcxHeaderFault::kNone) return std::nullopt;
  PictureFile file;
  file.header = read.header;
  // These wrap the planes of the picture being returned, so the load below fills it directly.
  const pcx::PcxPlanes planes{pcx::PcxPlane(file.planes[0]), pcx::PcxPlane(file.planes[1]),
                              pcx::PcxPlane(file.planes[2]), pcx::PcxPlane(file.planes[3])};
  if (pcx::PcxLoadPlanes(reader, file.header, planes, 0, 0) != pcx::PcxOutcome::kOk) {
    return std::nullopt;
  }
  return file;
}

// With the default colour, pixel (8, 1) is (8 / 8 + 1) % 16 = 2; bands of eight pixels shift by
// one on each row, so a misplaced picture shows.
std::vector<std::uint8_t> MakePictureFile(int width, int height, int colour) {
  std::array<platform::Plane, 4> planes{};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      platform::SetPlanarPixel(platform::PlanesOf(planes), x, y,
                               colour >= 0 ? colour : (x / 8 + y) % 16);
    }
  }
  const pcx::PcxConstPlanes view{pcx::PcxConstPlane(planes[0]), pcx::PcxConstPlane(planes[1]),
                                 pcx::PcxConstPlane(planes[2]), pcx::PcxConstPlane(planes[3])};
  pcx::PcxPalette palette{};
  // Each entry differs from the others: entry 5 has red 20 and blue 58.
  for (int i = 0; i < 16; ++i) {
    palette[i] =
        pcx::PcxColour{static_cast<std::uint8_t>(4 * i), 0, static_cast<std::uint8_t>(63 - i)};
  }
  pcx::MemorySink sink;
  // The area's corners are inclusive, hence the - 1.
  pcx::PcxSavePlanes(sink, view, pcx::PcxArea{0, 0, width - 1, height - 1}, palette);
  return sink.Bytes();
}

// The icon sheet and drive C: are in place before the machine takes the setup, and the app comes
// last because it is built on that machine.
FilesRun::FilesRun(platform::DosSetup extra) {
  std::filesystem::copy_file(testing_support::BuiltIconSheet(), folder_.path() / "iconos.pic");
  extra.drives.SetDrive('C', folder_.path().string());
  machine_ = std::make_unique<platform::ScriptedMachine>(Script(), std::move(extra));
  app_ = std::make_unique<app::App>(machine_->machine());
}

void FilesRun::Start(const Script& script) {
  testing_support::RunUntilScriptEnds(*machine_, *app_, started_, script);
}

// Makes the same call as Start, with the same started_ flag carried from one part to the next.
void FilesRun::More(const Script& script) {
  testing_support::RunUntilScriptEnds(*machine_, *app_, started_, script);
}

// Reads the stored picture, not the screen; a fresh stroke may so far be only on the screen.
int FilesRun::PicturePixel(int x, int y) const {
  return platform::GetPlanarPixel(platform::PlanesOf(std::as_const(app_->state.planes->plane)), x,
                                  y);
}

// Leaves the questions that follow, such as whole screen or area, for the caller to answer.
Script NameAndSave(const std::string& typed) {
  return Script().Click(kSaveX, kSaveY).Keys("\x7f" + typed + "\r").Move(300, 200);
}

// Ends with the click on SI; the caller adds the answer to the save question. The pointer first
// rests there for three steps with no button down.
Script LoadTyped(const std::string& typed) {
  return Script()
      .Click(kLoadX, kLoadY)
      .Click(kChooserNameX, kChooserNameY)
      .Keys("\x7f" + typed + "\r")
      .Hold(kChooserYesX, kChooserYesY, 0, 3)
      .Click(kChooserYesX, kChooserYesY);
}

}  // namespace files_testing
