/*
 * Whole files are read into memory and written back from it, and the icon sheet is built from its
 * text sources on top of that. The pixel-art sources are read and parsed in the order given; then
 * the name plate is read, parsed and drawn, and AssembleIconSheet gets both. The first failure
 * ends the work and its message goes up to the caller, so no partly filled sheet is handed on.
 */
#include "generators/icons/sheet_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include "generators/icons/icon_source.h"
#include "generators/icons/name_plate.h"

namespace assets {
namespace {

std::optional<std::string> ReadText(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

// An empty file gives an empty vector, which still counts as a value; failure is nullopt alone, so
// callers test the optional and not the size.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// A file cut short by a failed write would look newer than its sources and
// be taken as built, so it is removed.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing writes out what the stream still buffers, so a full disk may show only here. The state
  // is therefore tested after the close, not after the write.
  out.close();
  if (out) return true;
  std::remove(path.c_str());
  return false;
}

Result<IconSheet> ReadIconSheetSources(const std::string& plate_path,
                                       const std::vector<std::string>& source_paths) {
  std::vector<IconSource> sources;
  for (const std::string& path : source_paths) {
    const auto text = ReadText(path);
    if (!text) return Result<IconSheet>::Fail("cannot read " + path);
    Result<IconSource> source = ParseIconSource(path, *text);
    if (!source.ok()) return Result<IconSheet>::Fail(source.error());
    sources.push_back(std::move(source.value()));
  }

  const auto plate_text = ReadText(plate_path);
  if (!plate_text) return Result<IconSheet>::Fail("cannot read " + plate_path);
  Result<NamePlateSource> plate_source = ParseNamePlateSource(plate_path, *plate_text);
  if (!plate_source.ok()) return Result<IconSheet>::Fail(plate_source.error());
  Result<Picture> plate = DrawNamePlate(plate_source.value());
  if (!plate.ok()) return Result<IconSheet>::Fail(plate.error());

  return AssembleIconSheet(sources, std::move(plate.value()));
}

}  // namespace assets
