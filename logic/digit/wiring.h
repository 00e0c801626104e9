// Which segment each bit of the code drives: the two orders of the window, the MAX7219's order
// and any other of the 40320 orders, read from and written back to text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "digit/segment.h"
#include "expected.h"

namespace segcode {

/// The mask with bit i set for each non-zero flag i.
SegmentMask MaskOf(const SegmentFlags& flags);
/// The flags (0 or 1) of the segments in `mask`.
SegmentFlags FlagsOf(SegmentMask mask);

/// The segment each bit of the code drives. Every segment drives exactly one bit.
class Wiring {
public:
  /// The wiring that gives `bit7First[0]` bit 7, `bit7First[1]` bit 6 ... `bit7First[7]` bit 0, or
  /// nothing when the eight are not each segment once.
  static constexpr std::optional<Wiring> FromSegments(const std::array<Segment, 8>& bit7First) {
    Wiring wiring;
    unsigned seen = 0;
    for (std::size_t i = 0; i < kSegmentCount; ++i) {
      const auto segment = static_cast<unsigned>(bit7First[i]);
      if (segment >= kSegmentCount || (seen & (1U << segment)) != 0) {
        return std::nullopt;
      }
      seen |= 1U << segment;
      const auto bit = static_cast<std::uint8_t>(kSegmentCount - 1 - i);
      wiring.segmentAtBit_[bit] = bit7First[i];
      wiring.bitOfSegment_[segment] = bit;
    }
    return wiring;
  }

  /// The code of the lit segments, common cathode (a lit segment is a 1 bit).
  [[nodiscard]] constexpr std::uint8_t Encode(SegmentMask lit) const {
    unsigned code = 0;
    for (std::size_t segment = 0; segment < kSegmentCount; ++segment) {
      if ((lit & (1U << segment)) != 0) {
        code |= 1U << bitOfSegment_[segment];
      }
    }
    return static_cast<std::uint8_t>(code);
  }
  /// The code of `flags`; any non-zero flag counts as lit.
  [[nodiscard]] std::uint8_t Encode(const SegmentFlags& flags) const {
    return Encode(MaskOf(flags));
  }
  /// The segments a common-cathode code lights.
  [[nodiscard]] constexpr SegmentMask Decode(std::uint8_t code) const {
    unsigned lit = 0;
    for (std::size_t bit = 0; bit < kSegmentCount; ++bit) {
      if ((code & (1U << bit)) != 0) {
        lit |= 1U << static_cast<unsigned>(segmentAtBit_[bit]);
      }
    }
    return static_cast<SegmentMask>(lit);
  }

  /// The segment that bit `bit` (0 to 7) drives.
  [[nodiscard]] constexpr Segment SegmentAtBit(std::size_t bit) const { return segmentAtBit_[bit]; }
  /// The eight segment names from bit 7 to bit 0, comma-separated: "dp,g,f,e,d,c,b,a".
  [[nodiscard]] std::string Text() const;
  /// The name of the preset this wiring is, if it is one.
  [[nodiscard]] std::optional<std::string_view> PresetName() const;
  /// The preset's name if it is one, otherwise Text().
  [[nodiscard]] std::string Name() const;

  constexpr bool operator==(const Wiring&) const = default;

private:
  constexpr Wiring() = default;
  std::array<Segment, kSegmentCount> segmentAtBit_{};
  std::array<std::uint8_t, kSegmentCount> bitOfSegment_{};
};

/// A wiring with a name that can be given instead of the eight segment names.
struct WiringPreset {
  std::string_view name;
  Wiring wiring;
};

/// The presets, the default first.
std::span<const WiringPreset> WiringPresets();

/// The "dp-a" preset, the default wiring.
const Wiring& DefaultWiring();

/// Reads a wiring: a preset's name, or eight segment names (a to g, dp) from bit 7 to bit 0,
/// separated by commas with optional spaces around them; names and presets in either case. The
/// error says what is wrong: an unknown name, a name given twice, a name missing, the count.
Expected<Wiring> ParseWiring(std::string_view text);

}  // namespace segcode
