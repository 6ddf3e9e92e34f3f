// Pictures as PNG through the real flows: a name ending in .PNG saves one
// (whole or an area, with the PCX save's questions, file placing and
// failure), and the load button loads any PNG by its content, exactly or
// dithered, refusing a broken one without changing anything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/widgets/list_box.h"
#include "dialogs/file_chooser.h"
#include "pcx/palette.h"
#include "picture_png/png_reader.h"
#include "picture_png/png_writer.h"
#include "platform/planar.h"
#include "tests/files/files_fixture.h"
#include "tests/picture_png/png_fixture.h"

namespace files_testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

Script Drawn() {
  return Script().Move(300, 200).Hold(500, 250, 1, 30).Hold(20, 10, 1, 5).Move(300, 200);
}

Script LoadWithoutSaving(const std::string& typed) {
  return LoadTyped(typed).Click(kNoX, kAnswerY);
}

std::array<platform::DacColour, 16> ShownColours(const platform::Vga& vga) {
  std::array<platform::DacColour, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = vga.ShownColour(i);
  return colours;
}

// The panel's rows of video memory, which a load redraws as they were.
Bytes PanelPlanes(const platform::Vga& vga) {
  constexpr int kFirst = 300 * platform::kBytesPerRow;
  Bytes bytes;
  for (int k = 0; k < platform::kPlaneCount; ++k)
    bytes.insert(bytes.end(), vga.PlaneData(k) + kFirst, vga.PlaneData(k) + platform::kPlaneBytes);
  return bytes;
}

std::optional<picture_png::PngPicture> ReadPngFile(const std::filesystem::path& path) {
  const Bytes bytes = ReadBytes(path);
  pcx::MemorySource source(bytes);
  picture_png::PngRead read = picture_png::PngReadPicture(source);
  if (read.outcome != pcx::PcxOutcome::kOk) return std::nullopt;
  return std::move(read.picture);
}

// A width x height PNG of ours: pixel (x, y) is colour (x / 8 + y) % 16,
// the colours those of MakePictureFile's PCX.
Bytes MakePngFile(int width, int height) {
  std::array<platform::Plane, 4> planes{};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      platform::SetPlanarPixel(platform::PlanesOf(planes), x, y, (x / 8 + y) % 16);
  pcx::PcxPalette palette{};
  for (int i = 0; i < 16; ++i)
    palette[i] =
        pcx::PcxColour{static_cast<std::uint8_t>(4 * i), 0, static_cast<std::uint8_t>(63 - i)};
  pcx::MemorySink sink;
  picture_png::PngSavePlanes(sink,
                             {pcx::PcxConstPlane(planes[0]), pcx::PcxConstPlane(planes[1]),
                              pcx::PcxConstPlane(planes[2]), pcx::PcxConstPlane(planes[3])},
                             pcx::PcxArea{0, 0, width - 1, height - 1}, palette);
  return sink.Bytes();
}

// The whole picture saved through the name label's dialog and the save
// button is a PNG of the planes and the screen's colours; loaded back over
// another drawing, it gives the same picture, colours and name.
TEST(PngFile, SavedThroughTheNameDialogAndLoadedBack) {
  FilesRun run;
  run.Start(Drawn());
  run.More(NameAndSave("foto.png").Click(kSiX, kAnswerY).Move(300, 201));
  const auto saved_planes = run.app().state.planes->plane;
  const auto shown = ShownColours(run.machine().vga);
  const Bytes bytes = ReadBytes(run.folder() / "FOTO.PNG");
  ASSERT_TRUE(picture_png::PngHasSignature(bytes));
  const std::optional<picture_png::PngPicture> png = ReadPngFile(run.folder() / "FOTO.PNG");
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 640);
  ASSERT_EQ(png->height, 480);
  ASSERT_EQ(png->colours.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(png->colours[i].green, pcx::PcxLevelToByte(shown[i].green)) << i;
    EXPECT_EQ(png->colours[i].blue, pcx::PcxLevelToByte(shown[i].blue)) << i;
  }
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(png->pixels[static_cast<std::size_t>(640 * y + x)], run.PicturePixel(x, y));
  EXPECT_EQ(run.PicturePixel(500, 250), 15);

  run.More(Script().Hold(300, 150, 1, 30).Move(300, 200));
  ASSERT_EQ(run.Pixel(300, 150), 15);
  run.More(LoadWithoutSaving("foto.png").Move(300, 201));
  EXPECT_TRUE(run.app().state.planes->plane == saved_planes);
  EXPECT_TRUE(ShownColours(run.machine().vga) == shown);
  EXPECT_EQ(run.app().state.picture_name, "C:\\foto.png");
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
}

// An area chosen after "  NO" is saved as the PCX save takes it.
TEST(PngFile, AnAreaIsSavedAsThePcxSaveTakesIt) {
  FilesRun run;
  run.Start(Script().Move(300, 200).Hold(50, 30, 1, 30).Move(300, 200));
  run.More(NameAndSave("area.png")
               .Click(kNoX, kAnswerY)
               .Move(13, 21)
               .Click(13, 21)
               .Move(100, 50)
               .Click(100, 50)
               .Click(100, 50)
               .Move(300, 201));
  const auto png = ReadPngFile(run.folder() / "AREA.PNG");
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 96);
  ASSERT_EQ(png->height, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 96; ++x)
      ASSERT_EQ(png->pixels[static_cast<std::size_t>(96 * y + x)], run.PicturePixel(8 + x, 16 + y));
}

// A disk that fills up while the PNG is written: the old file stays byte
// for byte, no temporary file is left, and "IMPOSIBLE DE GRABAR" was
// answered. Over a symbolic link the link stays and its file gets the PNG.
TEST(PngFile, AFailedSaveKeepsTheOldFileAndALinkIsWrittenThrough) {
  {
    platform::DosSetup setup;
    setup.disk_space = platform::DiskSpace(100);
    FilesRun run(std::move(setup));
    const Bytes old_bytes = MakePngFile(64, 8);
    WriteBytes(run.folder() / "LLENO.PNG", old_bytes);
    run.Start(Drawn());
    run.More(NameAndSave("lleno.png").Click(kSiX, kAnswerY).Click(kSiX, kAnswerY).Move(300, 201));
    EXPECT_EQ(ReadBytes(run.folder() / "LLENO.PNG"), old_bytes);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(run.folder()))
      ++entries;
    EXPECT_EQ(entries, 2);  // iconos.pic and the old file
    // "FICHERO EXISTENTE", "PANTALLA COMPLETA" and then the failure's message.
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
    EXPECT_EQ(run.machine().VisibilityCounter(), 0);
  }
  {
    namespace fs = std::filesystem;
    FilesRun run;
    WriteBytes(run.folder() / "real.png", {'v', 'i', 'e', 'j', 'o'});
    fs::create_symlink("real.png", run.folder() / "LINK.PNG");
    run.Start(Drawn());
    run.More(NameAndSave("link.png").Click(kSiX, kAnswerY).Click(kSiX, kAnswerY).Move(300, 201));
    EXPECT_TRUE(fs::is_symlink(run.folder() / "LINK.PNG"));
    const auto png = ReadPngFile(run.folder() / "real.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixels[640 * 250 + 500], 15);
  }
}

// What the mask names is listed: *.PNG typed in the chooser's name field
// lists the PNGs, and the first one clicked and taken loads.
TEST(PngFile, TheChooserListsPngsByItsMask) {
  FilesRun run;
  for (const char* name : {"A.PCX", "c.png"}) WriteBytes(run.folder() / name, {1});
  WriteBytes(run.folder() / "B.PNG", MakePngFile(640, 480));
  run.Start(Drawn());
  {
    dialogs::FileChooserFields fields;
    fields.directory.text = "C:\\";
    fields.name.text = "*.PNG";
    widgets::SetRegion(fields.files, 200, 230, 300, 300);
    widgets::SetRegion(fields.directories, 325, 230, 425, 300);
    dialogs::FillFileLists(run.app(), fields);
    EXPECT_EQ(std::vector<std::string>(fields.files.full_items.begin(),
                                       fields.files.full_items.begin() + fields.files.count),
              (std::vector<std::string>{"B.PNG", "c.png"}));
  }
  run.More(Script()
               .Click(kLoadX, kLoadY)
               .Click(kChooserNameX, kChooserNameY)
               .Keys("\x7f*.PNG\r")
               .Hold(kFilesX, kFirstRowY, 0, 3)
               .Click(kFilesX, kFirstRowY)
               .Click(kChooserYesX, kChooserYesY)
               .Click(kNoX, kAnswerY)
               .Move(300, 201));
  EXPECT_EQ(run.app().state.picture_name, "C:\\B.PNG");
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(run.PicturePixel(x, y), (x / 8 + y) % 16) << x << "," << y;
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
}

// A smaller PNG is placed as a PCX is: placed at (96, 40), a 100 x 50 PNG
// changes only its rectangle, and its colours become the screen's. The file
// goes by its content: this one is named .PCX.
TEST(PngFile, ASmallerPngIsPlacedAndGoesByItsContent) {
  FilesRun run;
  WriteBytes(run.folder() / "PEQUE.PCX", MakePngFile(100, 50));
  run.Start(Drawn());
  std::vector<int> before;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      before.push_back(y < 300 ? run.Pixel(x, y) : run.PicturePixel(x, y));
  run.More(LoadWithoutSaving("peque.pcx").Move(99, 45).Click(99, 45).Click(99, 45).Move(300, 201));
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 96 && x < 196 && y >= 40 && y < 90;
      const int expected = inside ? ((x - 96) / 8 + (y - 40)) % 16 : before[640 * y + x];
      ASSERT_EQ(run.PicturePixel(x, y), expected) << x << "," << y;
    }
  }
  const platform::Vga& vga = run.machine().vga;
  EXPECT_EQ(vga.DacRegister(vga.PaletteRegister(5)).red, 20);
  EXPECT_EQ(vga.DacRegister(vga.PaletteRegister(5)).blue, 58);
}

Bytes ReplacedIhdr(const Bytes& file, const Bytes& ihdr) {
  std::vector<Bytes> chunks = png_testing::ChunksOf(file);
  chunks[0] = ihdr;
  return png_testing::PngOf(chunks);
}

// Broken and hostile PNGs: "FORMATO INCORRECTO", and the picture, all
// sixteen colours and the name stay as they were.
TEST(PngFile, AHostilePngChangesNothing) {
  const Bytes good = MakePngFile(640, 480);
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes bad_crc = good;
  bad_crc[good.size() - 13] ^= 0x40;  // the last byte of IDAT's CRC
  Bytes huge(good.begin(), good.begin() + 8 + 25);
  huge.insert(huge.end(), {0x7F, 0xFF, 0xFF, 0xF0, 'h', 'u', 'G', 'e'});
  huge.insert(huge.end(), 100, 0);
  struct Case {
    const char* what;
    Bytes file;
  };
  const Case cases[] = {
      {"cut in half", truncated},
      {"641 x 480", ReplacedIhdr(good, png_testing::Ihdr(641, 480, 4, 3))},
      {"100000 x 1", ReplacedIhdr(good, png_testing::Ihdr(100000, 1, 4, 3))},
      {"a bad CRC", bad_crc},
      {"a chunk of 2 GB", huge},
      {"zero size", ReplacedIhdr(good, png_testing::Ihdr(0, 0, 4, 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    WriteBytes(run.folder() / "MALO.PNG", c.file);
    run.Start(Drawn());
    const Bytes panel = PanelPlanes(run.machine().vga);  // the readout at (300, 200)
    // The scroll stores the drawing in the planes.
    run.More(Script().Click(kScrollDownX, kScrollDownY).Move(300, 200));
    const auto shown = ShownColours(run.machine().vga);
    const auto before = run.app().state.planes->plane;
    run.More(LoadWithoutSaving("malo.png").Click(kSiX, kAnswerY).Move(300, 201).Move(300, 200));
    EXPECT_TRUE(run.app().state.planes->plane == before);
    EXPECT_TRUE(ShownColours(run.machine().vga) == shown);
    // The click answered the message, and the screen is back as it was:
    // the panel, and the canvas at band 0 showing the picture.
    EXPECT_TRUE(PanelPlanes(run.machine().vga) == panel);
    for (int y = 0; y < 300; y += 13)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(run.Pixel(x, y), run.PicturePixel(x, y)) << x << "," << y;
    EXPECT_EQ(run.app().state.picture_name, "SIN.NOMBRE");
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
  }
}

bool HaveImageMagick() {
  return std::system("command -v convert >/dev/null 2>&1") == 0;
}

// ImageMagick's 16-colour PNG of its rose, 640 x 480: each pixel shows the
// colour ImageMagick gave it, through the palette the file brought.
TEST(PngFile, ASixteenColourPngOfImageMagickLoadsExactly) {
  if (!HaveImageMagick()) GTEST_SKIP() << "no ImageMagick";
  FilesRun run;
  const std::string path = (run.folder() / "ROSA16.PNG").string();
  ASSERT_EQ(std::system(("convert rose: -resize 640x480! -colors 16 PNG8:" + path).c_str()), 0);
  int status = 0;
  const Bytes rgb = png_testing::CommandOutput("convert " + path + " -depth 8 rgb:-", status);
  ASSERT_EQ(rgb.size(), 3u * 640 * 480);
  run.Start(Drawn());
  run.More(LoadWithoutSaving("rosa16.png").Move(300, 201));
  const platform::Vga& vga = run.machine().vga;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const platform::DacColour c = vga.ShownColour(run.PicturePixel(x, y));
      const std::size_t at = 3 * static_cast<std::size_t>(640 * y + x);
      ASSERT_EQ(c.red, pcx::PcxByteToLevel(rgb[at])) << x << "," << y;
      ASSERT_EQ(c.green, pcx::PcxByteToLevel(rgb[at + 1])) << x << "," << y;
      ASSERT_EQ(c.blue, pcx::PcxByteToLevel(rgb[at + 2])) << x << "," << y;
    }
  }
  EXPECT_EQ(run.app().state.picture_name, "C:\\rosa16.png");
}

// A photograph (ImageMagick's rose in full colour, 640 x 480) loads with
// the palette unchanged, dithered so that the mean tone of every 32 x 32
// region stays close to the photograph's.
TEST(PngFile, APhotographLoadsDitheredKeepingItsTones) {
  if (!HaveImageMagick()) GTEST_SKIP() << "no ImageMagick";
  FilesRun run;
  const std::string path = (run.folder() / "ROSA.PNG").string();
  ASSERT_EQ(std::system(("convert rose: -resize 640x480! PNG24:" + path).c_str()), 0);
  int status = 0;
  const Bytes rgb = png_testing::CommandOutput("convert " + path + " -depth 8 rgb:-", status);
  ASSERT_EQ(rgb.size(), 3u * 640 * 480);
  run.Start(Drawn());
  const auto shown = ShownColours(run.machine().vga);
  run.More(LoadWithoutSaving("rosa.png").Move(300, 201));
  EXPECT_TRUE(ShownColours(run.machine().vga) == shown);
  auto tone = [](double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; };
  double worst = 0, total = 0;
  int regions = 0;
  for (int ry = 0; ry < 480; ry += 32) {
    for (int rx = 0; rx < 640; rx += 32) {
      double loaded = 0, original = 0;
      for (int y = ry; y < ry + 32; ++y) {
        for (int x = rx; x < rx + 32; ++x) {
          const platform::DacColour c = shown[run.PicturePixel(x, y)];
          loaded += tone(pcx::PcxLevelToByte(c.red), pcx::PcxLevelToByte(c.green),
                         pcx::PcxLevelToByte(c.blue));
          const std::size_t at = 3 * static_cast<std::size_t>(640 * y + x);
          original += tone(rgb[at], rgb[at + 1], rgb[at + 2]);
        }
      }
      const double difference = std::abs(loaded - original) / (32 * 32);
      worst = std::max(worst, difference);
      total += difference;
      ++regions;
    }
  }
  // Measured: 0.4 on average, 2.7 at worst, of 255.
  EXPECT_LT(total / regions, 2.0);
  EXPECT_LT(worst, 8.0);
}

}  // namespace
}  // namespace files_testing
