/*
 * Models the VGA's planes, palette and DAC, and records what changed. Block writes, register
 * changes and mode sets end in MarkRows, which feeds two separate records: the row flags that
 * ClearChangedRows resets and the span that TakeRecentRows empties. Taking one leaves the other
 * intact, so two consumers can each work at their own pace.
 */
#include "platform/vga.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Palette indexes 0..15 show the sixteen EGA colours, which the BIOS keeps
// in DAC registers 0..5, 20, 7 and 56..63 of its 64-entry table.
const std::array<std::uint8_t, 16> kDefaultPaletteRegisters = {0,  1,  2,  3,  4,  5,  20, 7,
                                                               56, 57, 58, 59, 60, 61, 62, 63};

DacColour DefaultDacColour(int index) {
  // The 64-colour EGA table, bits rgbRGB: the capital bits give 2/3 of full
  // intensity, the small ones 1/3. The mode set loads it into registers
  // 0..63; it repeats over the registers above.
  const int i = index & 63;
  // Index 20 is 010100 in binary: red has its high bit (42), green its low bit (21) and blue
  // neither, giving 42, 21, 0. Both bits together give 63, the most a 6-bit DAC value holds.
  auto level = [i](int high_bit, int low_bit) {
    return static_cast<std::uint8_t>(((i >> high_bit) & 1) * 42 + ((i >> low_bit) & 1) * 21);
  };
  return DacColour{level(2, 5), level(1, 4), level(0, 3)};
}

Vga::Vga() {
  LoadDefaultPalette();
}

void Vga::LoadDefaultPalette() {
  palette_ = kDefaultPaletteRegisters;
  for (int i = 0; i < 256; ++i) dac_[i] = DefaultDacColour(i);
  ++palette_generation_;
}

void Vga::SetMode(std::uint8_t mode) {
  mode_ = mode;
  for (auto& plane : planes_) plane.fill(0);
  map_mask_ = 0x0F;
  read_map_select_ = 0;
  LoadDefaultPalette();
  MarkAll();
}

void Vga::MarkRows(int first_row, int last_row) {
  first_row = std::max(first_row, 0);
  last_row = std::min(last_row, kScreenHeight - 1);
  if (first_row > last_row) return;
  std::memset(changed_.data() + first_row, 1, last_row - first_row + 1);
  any_changed_ = true;
  recent_.first = std::min(recent_.first, first_row);
  recent_.last = std::max(recent_.last, last_row);
  ++generation_;
}

Vga::RowSpan Vga::TakeRecentRows() {
  const RowSpan span = recent_;
  // The empty span is 480..-1, so the min and max in the next MarkRows start afresh.
  recent_ = RowSpan{};
  return span;
}

void Vga::ClearChangedRows() {
  changed_.fill(0);
  any_changed_ = false;
}

void Vga::WriteBlock(std::size_t offset, const std::uint8_t* source, std::size_t count) {
  if (offset >= kPlaneBytes) return;
  count = std::min<std::size_t>(count, kPlaneBytes - offset);
  if (count == 0) return;
  for (int k = 0; k < kPlaneCount; ++k) {
    if (map_mask_ & (1 << k)) std::memcpy(planes_[k].data() + offset, source, count);
  }
  // Offset 70 with count 20 covers bytes 70..89 and marks rows 0 and 1; the -1 keeps a write that
  // ends at a row's edge from marking the next row.
  MarkRows(static_cast<int>(offset / kBytesPerRow),
           static_cast<int>((offset + count - 1) / kBytesPerRow));
}

void Vga::ReadBlock(std::size_t offset, std::uint8_t* target, std::size_t count) const {
  if (offset >= kPlaneBytes) return;
  // A read that runs past the plane's end is cut short, and the rest of the target stays
  // untouched.
  count = std::min<std::size_t>(count, kPlaneBytes - offset);
  std::memcpy(target, planes_[read_map_select_].data() + offset, count);
}

void Vga::SetPaletteRegister(int index, std::uint8_t value) {
  palette_[index & 15] = value;
  ++palette_generation_;
  MarkAll();
}

void Vga::SetDacRegister(int index, DacColour colour) {
  dac_[index & 255] = DacColour{static_cast<std::uint8_t>(colour.red & 63),
                                static_cast<std::uint8_t>(colour.green & 63),
                                static_cast<std::uint8_t>(colour.blue & 63)};
  ++palette_generation_;
  MarkAll();
}

}  // namespace platform
