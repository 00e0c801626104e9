// The fonts of fourteen- and sixteen-segment digits: the shape of every printable ASCII character,
// and the characters a shape can be read as.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "digit/wide_segments.h"
#include "expected.h"

namespace segcode {

/// One character of a wide font and the segments that draw it; only a shape given with SetShape
/// can light dp.
struct WideGlyph {
  char32_t character;
  WideMask shape;
};

/// The name of each kind's own font, the default.
inline constexpr std::string_view kOwnFontName = "segcode";
/// The name of the font with the shapes of the kernel's MAP_ASCII14SEG_ALPHANUM.
inline constexpr std::string_view kLinuxFontName = "linux";
/// The name of the fourteen-segment font of the alphanumeric backpack's library.
inline constexpr std::string_view kAdafruitFontName = "adafruit";

/// A wide font's name and what help texts say of it.
struct WideFontName {
  std::string_view name;
  std::string_view help;
};

/// A font of a fourteen- or sixteen-segment digit. Every font has all of printable ASCII, the space
/// included (drawn blank); upper and lower case have shapes of their own, but for the backpack
/// library's f, which it draws as its F. SetShape gives any other character a shape.
class WideFont {
public:
  /// The kind's own font: "segcode", with lower case that reads as lower case.
  explicit WideFont(DigitKind kind);

  /// The font called `name` (any case) for `kind`: "segcode" for 14 and 16, "linux" and
  /// "adafruit" for 14.
  static std::optional<WideFont> Named(DigitKind kind, std::string_view name);
  /// The names of the fonts of `kind`, the default first.
  static std::span<const WideFontName> Names(DigitKind kind);

  [[nodiscard]] DigitKind kind() const { return kind_; }
  [[nodiscard]] std::string_view name() const { return name_; }

  /// The shape of `character`, or nothing when the font has none for it.
  [[nodiscard]] std::optional<WideMask> Shape(char32_t character) const {
    if (character >= kAsciiCount) {
      return OtherShape(character);
    }
    if (ascii_[character] == kNoShape) {
      return std::nullopt;
    }
    return ascii_[character];
  }

  /// Gives `character` the shape `shape`, adding it when it had none.
  void SetShape(char32_t character, WideMask shape);

  /// Every character with a shape, in code point order.
  [[nodiscard]] std::span<const WideGlyph> Glyphs() const { return glyphs_; }

  /// The characters whose shape is exactly `lit` with dp left aside, in ASCII order.
  [[nodiscard]] std::vector<char32_t> CharactersOf(WideMask lit) const;

private:
  static constexpr char32_t kAsciiCount = 128;
  // No shape has bit 31, so it marks a character without one.
  static constexpr WideMask kNoShape = WideMask{1} << 31;

  WideFont(DigitKind kind, std::string_view name, std::span<const WideGlyph> glyphs);
  [[nodiscard]] std::optional<WideMask> OtherShape(char32_t character) const;

  DigitKind kind_;
  std::string_view name_;
  std::vector<WideGlyph> glyphs_;
  std::array<WideMask, kAsciiCount> ascii_{};
};

/// The ways real fonts draw `digit` ("0" to "9") on a digit of `kind` besides the fonts' own
/// shapes: a 0 without its slash, a 1 without its flag, a 3 with the whole middle bar, a 5
/// without its diagonal, a 6 and a 9 without their tails, a 7 with a hook or a diagonal, and on
/// sixteen segments the narrow digits drawn in the left half. Empty for any other character.
std::vector<WideMask> WideDigitVariants(DigitKind kind, char32_t digit);

/// Reads "C=SEGMENTS" for `kind`: one character (or U+XXXX for any code point), "=", and segment
/// names in the scheme `names` separated by spaces or commas ("K=f e g1 j m"), or "blank". dp may
/// be named.
Expected<WideGlyph> ParseWideShape(DigitKind kind, std::string_view text,
                                   SegmentNames names = SegmentNames::Kernel);

/// Writes a character drawn otherwise so that ParseWideShape() reads it back and a shell splitting
/// the words of an unquoted command substitution keeps it whole: "K=e,f,g1,j,m", "K=blank", and
/// U+XXXX as ShapeText() writes it.
std::string WideShapeText(DigitKind kind, const WideGlyph& glyph,
                          SegmentNames names = SegmentNames::Kernel);

}  // namespace segcode
