#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// The VGA in mode 12h: 640 x 480 pixels, 16 colours, four bit planes of
// 80 bytes a row with bit 7 the leftmost pixel. Plane k holds bit k of each
// pixel's palette index; the index selects a palette register, whose value
// selects one of the 256 DAC registers of 6-bit red, green and blue.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kBytesPerRow = 80;
inline constexpr int kPlaneBytes = kBytesPerRow * kScreenHeight;  // 38400
inline constexpr int kPlaneCount = 4;

inline constexpr std::uint8_t kTextMode = 0x03;
inline constexpr std::uint8_t kGraphicsMode = 0x12;

struct DacColour {
  std::uint8_t red = 0;  // 0..63
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const DacColour&, const DacColour&) = default;
};

using Plane = std::array<std::uint8_t, kPlaneBytes>;

class Vga {
 public:
  Vga();

  // The mode byte of the video BIOS. Setting a mode clears video memory and
  // loads the default palette and DAC, as the BIOS mode set does.
  std::uint8_t Mode() const { return mode_; }
  void SetMode(std::uint8_t mode);

  // Video memory. Whoever writes a plane directly marks the rows it touched,
  // so that scan-out converts only those.
  std::uint8_t* PlaneData(int k) { return planes_[k].data(); }
  const std::uint8_t* PlaneData(int k) const { return planes_[k].data(); }
  void MarkRows(int first_row, int last_row);
  void MarkAll() { MarkRows(0, kScreenHeight - 1); }

  // CPU access through the sequencer map mask (writes reach every enabled
  // plane) and the graphics controller read map select (reads come from one
  // plane), in the controller's plain state (write mode 0, bit mask FFh).
  std::uint8_t MapMask() const { return map_mask_; }
  void SetMapMask(std::uint8_t mask) { map_mask_ = mask & 0x0F; }
  int ReadMapSelect() const { return read_map_select_; }
  void SetReadMapSelect(int plane) { read_map_select_ = plane & 3; }
  void WriteBlock(std::size_t offset, const std::uint8_t* source, std::size_t count);
  void ReadBlock(std::size_t offset, std::uint8_t* target, std::size_t count) const;

  // Palette registers (attribute controller) and DAC registers, as the
  // video BIOS reads and sets them. A change repaints the whole screen.
  std::uint8_t PaletteRegister(int index) const { return palette_[index & 15]; }
  void SetPaletteRegister(int index, std::uint8_t value);
  DacColour DacRegister(int index) const { return dac_[index & 255]; }
  void SetDacRegister(int index, DacColour colour);

  // The colour a palette index shows, through palette register and DAC.
  DacColour ShownColour(int index) const { return dac_[palette_[index & 15]]; }

  // Rows changed since the last scan-out; scan-out takes them.
  bool AnyRowChanged() const { return any_changed_; }
  bool RowChanged(int row) const { return changed_[row] != 0; }
  // Calls span(first, last) for each run of rows a scan-out shows: the
  // changed ones, or all of them as one run.
  enum class Rows { kChanged, kAll };
  template <typename Span>
  void ForEachRowSpan(Rows rows, Span&& span) const {
    const bool all = rows == Rows::kAll;
    int row = 0;
    while (row < kScreenHeight) {
      if (!all && !RowChanged(row)) {
        ++row;
        continue;
      }
      const int first = row;
      while (row < kScreenHeight && (all || RowChanged(row))) ++row;
      span(first, row - 1);
    }
  }
  void ClearChangedRows();
  // Counts every change of what the screen shows; cheap to compare.
  std::uint64_t Generation() const { return generation_; }
  // The rows marked since the last call, as one span (first > last when
  // none): what the machine compares to learn whether a redraw changed
  // anything.
  struct RowSpan {
    int first = kScreenHeight;
    int last = -1;
  };
  RowSpan TakeRecentRows();
  // Counts changes of the palette registers and the DAC.
  std::uint64_t PaletteGeneration() const { return palette_generation_; }

 private:
  void LoadDefaultPalette();

  std::uint8_t mode_ = kTextMode;
  std::array<Plane, kPlaneCount> planes_{};
  std::uint8_t map_mask_ = 0x0F;
  int read_map_select_ = 0;
  std::array<std::uint8_t, 16> palette_{};
  std::array<DacColour, 256> dac_{};
  std::array<std::uint8_t, kScreenHeight> changed_{};
  bool any_changed_ = false;
  RowSpan recent_;
  std::uint64_t generation_ = 0;
  std::uint64_t palette_generation_ = 0;
};

// The standard values the BIOS loads at a mode set.
extern const std::array<std::uint8_t, 16> kDefaultPaletteRegisters;
DacColour DefaultDacColour(int index);

}  // namespace platform
