// The fonts: the shape of every character a seven-segment digit can show, and the characters a
// shape can be read as. Besides our own font there are the two of Linux's map_seg7, which much
// firmware copies, and any character can be drawn otherwise on top of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "digit/digit_kind.h"
#include "digit/wiring.h"
#include "expected.h"

namespace segcode {

/// One character of the font and the segments that draw it. Only a shape drawn otherwise (see
/// ParseShape()) can light dp; the fonts' own shapes never do.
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

/// The fonts to choose from. Their digits are the same; letters and signs differ.
enum class Typeface : std::uint8_t {
  /// Our own: "0" to "9", most letters in one case or both, a few signs.
  Segcode,
  /// Linux's default map (MAP_ASCII7SEG_ALPHANUM): every printable ASCII character, the letters
  /// drawn in the case asked for where the case can be seen.
  Linux,
  /// Linux's map with every letter in its lower-case drawing (MAP_ASCII7SEG_ALPHANUM_LC).
  LinuxLowerCase,
  /// The fourteen-segment font of the alphanumeric backpack's library (fourteen segments only).
  Adafruit,
};

/// The name of each kind's own font, the default.
inline constexpr std::string_view kOwnFontName = "segcode";
/// The name of the fourteen-segment font of the alphanumeric backpack's library.
inline constexpr std::string_view kAdafruitFontName = "adafruit";

/// A typeface with the name options give it: the one list of fonts for every kind of digit.
struct TypefaceName {
  std::string_view name;
  Typeface typeface;
  /// What it is, for help texts.
  std::string_view help;
  /// The kinds of digit it draws.
  bool seven = true;
  bool fourteen = false;
  bool sixteen = false;
};

/// The typefaces that draw digits of `kind`, in the order help texts list them, the default first.
std::vector<TypefaceName> Typefaces(DigitKind kind = DigitKind::Seven);
/// Every typeface, of any kind of digit.
std::span<const TypefaceName> AllTypefaces();
/// The name of `typeface`: "segcode", "linux", "linux-lc" or "adafruit".
std::string_view TypefaceNameOf(Typeface typeface);
/// Whether `typeface` draws digits of `kind`.
bool Draws(Typeface typeface, DigitKind kind);
/// Reads a typeface name (exact, lower case) for digits of `kind`; the error lists the names of
/// the kind's typefaces.
Expected<Typeface> ParseTypeface(std::string_view text, DigitKind kind = DigitKind::Seven);

/// The font with a choice of typeface, variants and characters drawn otherwise. Characters are
/// Unicode code points and are told apart by case: "H" and "h" have shapes of their own, "A" and
/// "a" share one.
class Font {
public:
  /// The typeface's shapes, the variants applied to its digits, then each of `redrawn` drawn as it
  /// says (a later one wins), a character the typeface lacks added after the others.
  explicit Font(ShapeVariants variants = {}, Typeface typeface = Typeface::Segcode,
                std::span<const Glyph> redrawn = {});

  /// The shape of `character`, or nothing when the font has none for it.
  [[nodiscard]] std::optional<SegmentMask> Shape(char32_t character) const {
    if (character < kAsciiCount) {
      const std::uint16_t shape = ascii_[character];
      return shape == kNoShape ? std::nullopt
                               : std::optional<SegmentMask>(static_cast<SegmentMask>(shape));
    }
    return WideShape(character);
  }

  /// Every character with a shape, in font order: "0" to "9", the letters, then the signs, then
  /// the characters drawn otherwise that the typeface lacks.
  [[nodiscard]] std::span<const Glyph> Glyphs() const { return glyphs_; }

  /// The characters whose shape is exactly `lit`, and those whose shape is `lit` with dp left
  /// aside (the dp then being a point after them), in font order. A letter whose two cases share
  /// the shape is given once, by its upper case.
  [[nodiscard]] std::vector<char32_t> CharactersOf(SegmentMask lit) const;

private:
  static constexpr char32_t kAsciiCount = 128;
  // Any of the 256 masks can be a shape, so "none" lies outside them.
  static constexpr std::uint16_t kNoShape = 0x100;

  [[nodiscard]] std::optional<SegmentMask> WideShape(char32_t character) const;
  void Draw(const Glyph& glyph);

  std::vector<Glyph> glyphs_;
  std::array<std::uint16_t, kAsciiCount> ascii_{};
};

/// What the codes do with dp whatever the shapes say: some ports tie bit 7, or leave it alone.
enum class PointMode : std::uint8_t {
  /// dp lit where the shape or a point lights it (the default).
  AsDrawn,
  /// dp dark in every code.
  Off,
  /// dp lit in every code.
  On,
};

/// `lit` with dp as `mode` says.
constexpr SegmentMask WithPointMode(SegmentMask lit, PointMode mode) {
  constexpr SegmentMask kDp = MaskOf(Segment::Dp);
  switch (mode) {
    case PointMode::Off:
      return static_cast<SegmentMask>(lit & ~kDp);
    case PointMode::On:
      return static_cast<SegmentMask>(lit | kDp);
    default:
      return lit;
  }
}

/// The character before the "=" of a text "C=SEGMENTS" and the segments after it, or why the text
/// is none, `example` showing the form; what ParseShape() and the shapes of the wider digits read
/// first.
struct ShapeHead {
  char32_t character;
  std::string_view segments;
};
Expected<ShapeHead> ParseShapeHead(std::string_view text, std::string_view example = "I=b c");

/// Reads a character drawn otherwise, "C=SEGMENTS": one character (or U+XXXX for any code
/// point), "=", then segment names a to g and dp, separated by spaces or commas or run together
/// ("b c", "b,c", "bc"), or "blank" for a character drawn with nothing lit. An unknown name, a
/// name given twice, no segments at all and a missing "=" are errors that say so.
Expected<Glyph> ParseShape(std::string_view text);

/// Writes a character drawn otherwise so that ParseShape() reads it back and a shell splitting
/// the words of an unquoted command substitution keeps it whole: "I=b,c", "K=blank", and U+XXXX
/// for space, for what is not printable and for the shell's pattern characters.
std::string ShapeText(const Glyph& glyph);

/// Writes the character of a shape of any kind of digit as ShapeText() does, for
/// ParseShapeHead() to read back.
std::string ShapeCharacterText(char32_t character);

/// The characters "0" to "9" then "A" to "F": the window's characters and the default table,
/// which are the hexadecimal digits.
inline constexpr std::string_view kHexCharacters = kHexDigits;

}  // namespace segcode
