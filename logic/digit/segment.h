// The core types of a seven-segment digit: its segments, a set of them as one byte, the polarity,
// and how a code is written as text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace segcode {

/// One of the eight segments of the digit, with its fixed index: a = 0 ... g = 6, dp = 7.
enum class Segment : std::uint8_t { A, B, C, D, E, F, G, Dp };

/// Number of segments, the decimal point included.
inline constexpr std::size_t kSegmentCount = 8;

/// One byte per segment, indexed by Segment: 1 when the segment is lit, 0 when it is dark.
using SegmentFlags = std::array<std::uint8_t, kSegmentCount>;

/// A set of segments as one byte: bit i set when Segment i is lit (a = bit 0 ... dp = bit 7).
/// It is the code of the set under the "dp-a" wiring and common cathode.
using SegmentMask = std::uint8_t;

/// The mask of `segment` alone.
constexpr SegmentMask MaskOf(Segment segment) {
  return static_cast<SegmentMask>(1U << static_cast<unsigned>(segment));
}

/// True when `segment` is in `lit`.
constexpr bool IsLit(SegmentMask lit, Segment segment) { return (lit & MaskOf(segment)) != 0; }

/// How the digit is wired: common cathode lights a segment with a 1 bit, common anode with a 0 bit.
enum class Polarity : std::uint8_t { CommonCathode, CommonAnode };

/// Applies the polarity to a common-cathode code: common anode complements it.
constexpr std::uint8_t WithPolarity(std::uint8_t code, Polarity polarity) {
  return polarity == Polarity::CommonAnode ? static_cast<std::uint8_t>(~code) : code;
}

/// Short name of a segment as printed on the digit ("a" ... "g", "dp").
std::string_view SegmentName(Segment segment);

/// Order text that puts dp in the most significant bit and a in the least.
inline constexpr std::string_view kOrderDpA = "dp-a";
/// Order text that puts a in the most significant bit and dp in the least.
inline constexpr std::string_view kOrderADp = "a-dp";

/// The hexadecimal digits in upper case, indexed by their value.
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

/// The case of the letters of a hexadecimal code.
enum class DigitCase : std::uint8_t { Upper, Lower };

/// Writes a code as "0x" and exactly two hexadecimal digits: 63 gives "0x3F" (or "0x3f").
std::string FormatCode(std::uint8_t code, DigitCase letters = DigitCase::Upper);

}  // namespace segcode
