// Which segment each bit of a code drives, for a digit of any kind: the seven-segment wirings, the
// presets such as the kernel's fourteen-segment order and the HT16K33 backpack's, or any list of
// segment names read from text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "digit/digit_kind.h"
#include "digit/segment.h"
#include "digit/wiring.h"
#include "expected.h"

namespace segcode {

/// The widest code a wiring can have, in bits.
inline constexpr std::size_t kMaxCodeBits = 32;

/// Marks a bit that drives no segment in the lists FromBits takes.
inline constexpr int kUnusedBit = -1;

/// The segment each bit of a code drives, for a digit of any kind. Every segment but dp drives
/// exactly one bit; dp drives one or none; the other bits of the code drive nothing.
class DigitWiring {
public:
  /// The wiring whose bit width-1 drives segment `highestFirst[0]` ... bit 0 `highestFirst.back()`
  /// (segment indexes of `kind`, kUnusedBit for a bit that drives nothing), or nothing when a
  /// segment other than dp is missing, one is given twice, or the list is empty or too long.
  static std::optional<DigitWiring> FromBits(DigitKind kind, std::span<const int> highestFirst);
  /// A seven-segment wiring as a wiring of eight bits.
  static DigitWiring FromSeven(const Wiring& wiring);

  [[nodiscard]] DigitKind kind() const { return kind_; }
  /// The number of bits of a code: the length of the list.
  [[nodiscard]] std::size_t width() const { return width_; }
  /// The mask of the code's width: its every bit set.
  [[nodiscard]] std::uint32_t CodeMask() const {
    return width_ >= kMaxCodeBits ? ~std::uint32_t{0} : (std::uint32_t{1} << width_) - 1;
  }
  /// True when some bit drives dp.
  [[nodiscard]] bool HasDp() const { return bitOf_[DpIndex(kind_)] != kUnusedBit; }

  /// The code of the lit segments, common cathode; a lit dp without a bit is left out.
  [[nodiscard]] std::uint32_t Encode(DigitMask lit) const {
    std::uint32_t code = 0;
    for (std::size_t segment = 0; segment < SegmentCount(kind_); ++segment) {
      if (((lit >> segment) & 1U) != 0 && bitOf_[segment] != kUnusedBit) {
        code |= std::uint32_t{1} << static_cast<unsigned>(bitOf_[segment]);
      }
    }
    return code;
  }
  /// The segments a common-cathode code lights; bits that drive nothing are left aside.
  [[nodiscard]] DigitMask Decode(std::uint32_t code) const {
    DigitMask lit = 0;
    for (std::size_t bit = 0; bit < width_; ++bit) {
      if (((code >> bit) & 1U) != 0 && segmentAtBit_[bit] != kUnusedBit) {
        lit |= DigitMask{1} << static_cast<unsigned>(segmentAtBit_[bit]);
      }
    }
    return lit;
  }

  /// The segment bit `bit` drives, or nothing.
  [[nodiscard]] std::optional<std::size_t> SegmentAtBit(std::size_t bit) const;
  /// The bit segment `segment` drives, or nothing (only dp can have none).
  [[nodiscard]] std::optional<std::size_t> BitOf(std::size_t segment) const;

  /// The segment names from the highest bit down, comma-separated, "-" for a bit that drives
  /// nothing: "-,dp,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a".
  [[nodiscard]] std::string Text(SegmentNames names = SegmentNames::Kernel) const;
  /// The name of the preset this wiring is, if it is one.
  [[nodiscard]] std::optional<std::string_view> PresetName() const;
  /// The preset's name if it is one, otherwise Text(names).
  [[nodiscard]] std::string Name(SegmentNames names = SegmentNames::Kernel) const;

  /// The eight-bit wiring of a seven-segment digit; only for DigitKind::Seven.
  [[nodiscard]] Wiring Seven() const;

  /// The same wiring with the bit order reversed: bit i drives what bit width-1-i drove.
  [[nodiscard]] DigitWiring Reversed() const;
  /// The same wiring with dp driving no bit.
  [[nodiscard]] DigitWiring WithoutDp() const;
  /// The same wiring with the bits of segments `first` and `second` exchanged.
  [[nodiscard]] DigitWiring Swapped(std::size_t first, std::size_t second) const;

  bool operator==(const DigitWiring&) const = default;

private:
  DigitWiring() = default;
  DigitKind kind_ = DigitKind::Fourteen;
  std::size_t width_ = 0;
  std::array<std::int8_t, kMaxCodeBits> segmentAtBit_{};
  std::array<std::int8_t, SegmentCount(DigitKind::Sixteen)> bitOf_{};
};

/// A wiring with a name that can be given instead of the list of segment names.
struct DigitWiringPreset {
  std::string_view name;
  DigitKind kind;
  /// The segment names from the highest bit down, as Text() writes them.
  std::string_view segments;
};

/// The presets of the digits wider than a byte (WiringPresets() has the seven-segment ones),
/// each kind's default (its first) before its others.
std::span<const DigitWiringPreset> DigitWiringPresets();

/// The default wiring of a digit of `kind`: dp-a, or the kind's first preset.
const DigitWiring& DefaultDigitWiring(DigitKind kind);

/// Reads a wiring of `kind`. For seven segments, as ParseWiring() reads it. For the wider kinds, a
/// preset's name of that kind, or segment names from the highest bit down, separated by commas with
/// optional spaces, "-" for a bit that drives nothing; names and presets in either case, names in
/// the scheme `names`. The error says what is wrong: a preset of another kind, an unknown name, a
/// name given twice, a segment missing, a list longer than 32 bits.
Expected<DigitWiring> ParseDigitWiring(DigitKind kind, std::string_view text,
                                       SegmentNames names = SegmentNames::Kernel);

/// The kind of the preset called `text` (any case), if it names a preset of any kind.
std::optional<DigitKind> PresetKind(std::string_view text);

/// Applies the polarity to a common-cathode code of the bits in `codeMask`: common anode
/// complements them.
constexpr std::uint32_t WithCodePolarity(std::uint32_t code, std::uint32_t codeMask,
                                         Polarity polarity) {
  return polarity == Polarity::CommonAnode ? (~code & codeMask) : code;
}

}  // namespace segcode
