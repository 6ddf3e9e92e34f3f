/*
 * Gathers the icons parsed from several source files into one numbered sheet, and turns a sheet
 * into the bytes of iconos.pic. AssembleIconSheet sizes the icon lists, fills them by number and
 * then looks for gaps, so a section may be spread over several sources in any order.
 * EncodeIconSheet writes whatever the lists hold without checking it, and so relies on a complete
 * sheet.
 */
#include "generators/icons/icon_sheet.h"

#include <cstddef>
#include <string>

#include "generators/icons/image_record.h"
#include "generators/icons/name_plate.h"

namespace assets {

namespace {

// The pictures' sizes must give the records the program reads, in number
// and in bytes.
constexpr bool RecordsAreTheLoadersOwn() {
  std::size_t total = 0;
  for (const SectionSpec& spec : kSections) {
    // A 29 x 29 icon needs 4 bytes for each plane of a row, so its record takes 4 + 4 * 4 * 29 + 2
    // = 470 bytes.
    if (ImageRecordSize(spec.width, spec.height) != spec.record_bytes) return false;
    total += static_cast<std::size_t>(spec.count) * spec.record_bytes;
  }
  return ImageRecordSize(kNamePlateWidth, kNamePlateHeight) == app::kNamePlateBytes &&
         total + app::kNamePlateBytes == kIconSheetSize;
}
static_assert(RecordsAreTheLoadersOwn());

std::vector<Icon>& SlotsOf(IconSheet& sheet, Section section) {
  switch (section) {
    case Section::Tools:
      return sheet.tools;
    case Section::Options:
      return sheet.options;
    case Section::Arrows:
      return sheet.arrows;
  }
  return sheet.tools;
}

}  // namespace

Result<IconSheet> AssembleIconSheet(const std::vector<IconSource>& sources, Picture name_plate) {
  IconSheet sheet;
  // Where each slot's icon was drawn, as "path:line"; an empty string marks a slot still free. The
  // index is the Section value, so the array needs one entry for each section.
  std::vector<std::string> placed_at[3];
  for (const SectionSpec& spec : kSections) {
    SlotsOf(sheet, spec.section).resize(spec.count);
    placed_at[static_cast<int>(spec.section)].resize(spec.count);
  }

  for (const IconSource& source : sources) {
    std::vector<Icon>& slots = SlotsOf(sheet, source.section);
    std::vector<std::string>& where = placed_at[static_cast<int>(source.section)];
    for (const Icon& icon : source.icons) {
      const std::string here = source.path + ":" + std::to_string(icon.line);
      // ParseIconSource has already held the number to 1..count, which keeps this index inside the
      // list.
      std::string& first = where[icon.number - 1];
      if (!first.empty()) {
        return Result<IconSheet>::Fail(here + ": " + SpecOf(source.section).label + " number " +
                                       std::to_string(icon.number) + " already drawn at " + first);
      }
      first = here;
      slots[icon.number - 1] = icon;
    }
  }

  for (const SectionSpec& spec : kSections) {
    const std::vector<std::string>& where = placed_at[static_cast<int>(spec.section)];
    // Collects all the gaps of a section, so that one message names them together, as in "no
    // source draws tool icons 3 7".
    std::string missing;
    for (int n = 0; n < spec.count; ++n) {
      if (!where[n].empty()) continue;
      if (!missing.empty()) missing += ' ';
      missing += std::to_string(n + 1);
    }
    if (!missing.empty()) {
      return Result<IconSheet>::Fail(std::string("no source draws ") + spec.label + " " + missing);
    }
  }

  if (name_plate.width != kNamePlateWidth || name_plate.height != kNamePlateHeight) {
    return Result<IconSheet>::Fail("the name plate must be 196 x 59 pixels");
  }
  sheet.name_plate = std::move(name_plate);
  return Result<IconSheet>::Ok(std::move(sheet));
}

std::vector<std::uint8_t> EncodeIconSheet(const IconSheet& sheet) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kIconSheetSize);
  for (const Icon& icon : sheet.tools) AppendImageRecord(icon.picture, bytes);
  for (const Icon& icon : sheet.options) AppendImageRecord(icon.picture, bytes);
  for (const Icon& icon : sheet.arrows) AppendImageRecord(icon.picture, bytes);
  AppendImageRecord(sheet.name_plate, bytes);
  return bytes;
}

}  // namespace assets
