// The font: the shape of every character a seven-segment digit can show, and the characters a
// shape can be read as.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wiring.h"

namespace segcode {

/// One character of the font and the segments that draw it; dp is never part of a shape.
struct Glyph {
  char32_t character;
  SegmentMask shape;
};

/// Drawings some decoders and displays use instead of the font's own.
struct ShapeVariants {
  /// 6 and 9 without their tails (6 = c d e f g, 9 = a b c f g), as CD4511 and 74LS47 draw them.
  bool noTails = false;
  /// 7 with segment f (a b c f).
  bool hookedSeven = false;
};

/// The font with a choice of variants. Characters are Unicode code points and are told apart by
/// case: "H" and "h" have shapes of their own, "A" and "a" share one.
class Font {
public:
  explicit Font(ShapeVariants variants = {});

  /// The shape of `character`, or nothing when the font has none for it.
  [[nodiscard]] std::optional<SegmentMask> Shape(char32_t character) const {
    if (character < kAsciiCount) {
      const SegmentMask shape = ascii_[character];
      return shape == kNoShape ? std::nullopt : std::optional<SegmentMask>(shape);
    }
    return WideShape(character);
  }

  /// Every character with a shape, in font order: "0" to "9", the letters, then the signs.
  [[nodiscard]] std::span<const Glyph> Glyphs() const { return glyphs_; }

  /// The characters whose shape is exactly `lit` with dp left aside, in font order. A letter
  /// whose two cases share the shape is given once, by its upper case.
  [[nodiscard]] std::vector<char32_t> CharactersOf(SegmentMask lit) const;

private:
  static constexpr char32_t kAsciiCount = 128;
  // No shape lights dp, so a mask with dp set cannot be a shape.
  static constexpr SegmentMask kNoShape = 0x80;

  [[nodiscard]] std::optional<SegmentMask> WideShape(char32_t character) const;

  std::vector<Glyph> glyphs_;
  std::array<SegmentMask, kAsciiCount> ascii_{};
  // The few characters beyond ASCII, looked up one by one.
  std::vector<Glyph> wide_;
};

/// The characters "0" to "9" then "A" to "F": the window's characters and the default table,
/// which are the hexadecimal digits.
inline constexpr std::string_view kHexCharacters = kHexDigits;

/// Writes one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace segcode
