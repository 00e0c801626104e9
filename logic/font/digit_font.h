// The font of a digit of any kind: the seven-segment fonts with their variants, and the fonts of
// fourteen- and sixteen-segment digits, each the shape of every printable ASCII character. Every
// font is a typeface's table with characters drawn otherwise on top of it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "digit/digit_kind.h"
#include "expected.h"
#include "font/font.h"

namespace segcode {

/// One character of a font of any kind and the segments that draw it; only a shape drawn
/// otherwise can light dp.
struct DigitGlyph {
  char32_t character;
  DigitMask shape;
};

/// A font of a digit of `kind()`. A seven-segment font is Font itself; a fourteen- or
/// sixteen-segment font has all of printable ASCII, the space included (drawn blank), and upper
/// and lower case have shapes of their own, but for the backpack library's f, which it draws as
/// its F. SetShape gives any other character a shape.
class DigitFont {
public:
  /// The kind's own font: "segcode".
  explicit DigitFont(DigitKind kind);

  /// The font `typeface` draws digits of `kind` with, the variants (seven segments only) applied
  /// and then each of `redrawn` drawn as it says; nothing when the typeface draws no such digit.
  static std::optional<DigitFont> Make(DigitKind kind, Typeface typeface,
                                       ShapeVariants variants = {},
                                       std::span<const DigitGlyph> redrawn = {});
  /// The font called `name` (any case) for `kind`.
  static std::optional<DigitFont> Named(DigitKind kind, std::string_view name);

  [[nodiscard]] DigitKind kind() const { return kind_; }
  [[nodiscard]] Typeface typeface() const { return typeface_; }
  [[nodiscard]] std::string_view name() const { return TypefaceNameOf(typeface_); }

  /// The shape of `character`, or nothing when the font has none for it.
  [[nodiscard]] std::optional<DigitMask> Shape(char32_t character) const {
    if (seven_) {
      return SevenShape(character);
    }
    if (character >= kAsciiCount) {
      return OtherShape(character);
    }
    if (ascii_[character] == kNoShape) {
      return std::nullopt;
    }
    return ascii_[character];
  }

  /// Gives `character` the shape `shape`, adding it when it had none.
  void SetShape(char32_t character, DigitMask shape);

  /// Every character with a shape: for seven segments in font order (see Font::Glyphs()), for the
  /// wider kinds in code point order.
  [[nodiscard]] std::span<const DigitGlyph> Glyphs() const { return glyphs_; }

  /// The characters whose shape is `lit`: for seven segments as Font::CharactersOf() gives them,
  /// for the wider kinds those whose shape is `lit` with dp left aside, in ASCII order.
  [[nodiscard]] std::vector<char32_t> CharactersOf(DigitMask lit) const;

  /// The seven-segment font itself; only for DigitKind::Seven.
  [[nodiscard]] const Font& Seven() const;

private:
  static constexpr char32_t kAsciiCount = 128;
  // No shape has bit 31, so it marks a character without one.
  static constexpr DigitMask kNoShape = DigitMask{1} << 31;

  DigitFont(DigitKind kind, Typeface typeface, std::span<const DigitGlyph> glyphs);
  void MakeSeven();
  // Out of line, so that the wider kinds' lookup stays small where encoders inline it.
  [[nodiscard]] std::optional<DigitMask> SevenShape(char32_t character) const;
  // A wider digit's shape of a character past ASCII, which only a shape drawn otherwise gives.
  [[nodiscard]] std::optional<DigitMask> OtherShape(char32_t character) const;

  DigitKind kind_;
  Typeface typeface_;
  // A seven-segment font's variants and characters drawn otherwise, from which it is made.
  ShapeVariants variants_;
  std::vector<Glyph> redrawn_;
  std::optional<Font> seven_;
  std::vector<DigitGlyph> glyphs_;
  std::array<DigitMask, kAsciiCount> ascii_{};
};

/// Reads a character drawn otherwise for a digit of `kind`, "C=SEGMENTS". For seven segments as
/// ParseShape() reads it. For the wider kinds the character is read alike (one character, or
/// U+XXXX for any code point), and the segments are names in the scheme `names` separated by
/// spaces or commas ("K=f e g1 j m"), dp among them, or "blank". The errors are ParseShape()'s.
Expected<DigitGlyph> ParseDigitShape(DigitKind kind, std::string_view text,
                                     SegmentNames names = SegmentNames::Kernel);

/// Writes a character drawn otherwise as ParseDigitShape() reads it back, and so that a shell
/// splitting the words of an unquoted command substitution keeps it whole (see ShapeText()):
/// "K=e,f,g1,j,m" for the wider kinds, in the scheme `names`.
std::string DigitShapeText(DigitKind kind, const DigitGlyph& glyph,
                           SegmentNames names = SegmentNames::Kernel);

/// The ways real fonts draw `digit` ("0" to "9") on a fourteen- or sixteen-segment digit besides
/// the fonts' own shapes: a 0 without its slash, a 1 without its flag, a 3 with the whole middle
/// bar, a 5 without its diagonal, a 6 and a 9 without their tails, a 7 with a hook or a diagonal,
/// and on sixteen segments the narrow digits drawn in the left half. Empty for any other character
/// and for seven segments, whose fonts' variants are ShapeVariants.
std::vector<DigitMask> DigitVariants(DigitKind kind, char32_t digit);

}  // namespace segcode
