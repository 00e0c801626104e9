// The kinds of digit (seven, fourteen and sixteen segments) and their segments: the fixed indexes,
// the names in the kernel's scheme and in the backpack library's, and sets of them as one word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace segcode {

/// How many segments a digit has, the decimal point left aside.
enum class DigitKind : std::uint8_t { Seven = 7, Fourteen = 14, Sixteen = 16 };

/// A set of segments of a digit of any kind: bit i set when the segment of index i is lit. The
/// indexes follow the kind's order with dp last:
/// - 7: a b c d e f g dp (0 to 7), the seven-segment SegmentMask widened;
/// - 14: a b c d e f g1 g2 h i j k l m dp (0 to 14), the kernel's map_to_14segment.h bits;
/// - 16: a1 a2 b c d1 d2 e f g1 g2 h i j k l m dp (0 to 16), a1 and d1 the left halves.
/// h, i and j are the upper diagonal on the left, the upper vertical and the upper diagonal on
/// the right; k, l and m the lower ones in the same order.
using DigitMask = std::uint32_t;

/// The two ways the segments are named.
enum class SegmentNames : std::uint8_t {
  /// The kernel's: ... g1 g2 h i j k l m dp.
  Kernel,
  /// The backpack library's, where h i j k l m are H J K L M N: ... g1 g2 h j k l m n dp.
  Adafruit,
};

/// The number of segments of `kind`, dp included: 8, 15 or 17.
constexpr std::size_t SegmentCount(DigitKind kind) { return static_cast<std::size_t>(kind) + 1; }

/// The index of dp in `kind`: 7, 14 or 16.
constexpr std::size_t DpIndex(DigitKind kind) { return static_cast<std::size_t>(kind); }

/// The mask of every segment of `kind` but dp.
constexpr DigitMask ShapeSegments(DigitKind kind) {
  return (DigitMask{1} << static_cast<unsigned>(kind)) - 1;
}

/// The name of segment `index` of `kind` in `names`, lower case ("g1", "dp").
std::string_view SegmentName(DigitKind kind, std::size_t index,
                             SegmentNames names = SegmentNames::Kernel);

/// The index of the segment of `kind` called `name` (any case) in `names`, if there is one.
std::optional<std::size_t> SegmentIndexNamed(DigitKind kind, std::string_view name,
                                             SegmentNames names = SegmentNames::Kernel);

/// The names of the segments in `mask`, in index order, separated by spaces: "a b g1".
std::string SegmentList(DigitKind kind, DigitMask mask, SegmentNames names = SegmentNames::Kernel);

/// A kind of digit with the word options and board descriptions give it.
struct DigitKindName {
  std::string_view name;
  DigitKind kind;
};

/// The kinds, seven (the default) first.
std::span<const DigitKindName> DigitKinds();

/// Reads a digit kind from its name: "7", "14" or "16".
std::optional<DigitKind> DigitKindNamed(std::string_view text);

/// A naming scheme with the word options give it.
struct SegmentNaming {
  std::string_view name;
  SegmentNames names;
  /// How it names h to m, for help texts.
  std::string_view help;
};

/// The naming schemes, the kernel's (the default) first.
std::span<const SegmentNaming> SegmentNamings();

/// Reads a naming scheme from its name (any case): "kernel" or "adafruit".
std::optional<SegmentNames> SegmentNamesNamed(std::string_view text);

}  // namespace segcode
