// The one font table. The shapes of "0" to "F" are the window's patterns.
#include "font.h"

#include <algorithm>

#include "plain_text.h"

namespace segcode {
namespace {

// Shapes as dp-a codes: bit 0 is a ... bit 6 is g. "B" and "D" are drawn as b and d so that they
// differ from "8" and "0"; "O" and "0" (like "S" and "5", "Z" and "2") cannot differ.
constexpr Glyph kGlyphs[] = {
    {U'0', 0x3F}, {U'1', 0x06}, {U'2', 0x5B}, {U'3', 0x4F},  {U'4', 0x66},      {U'5', 0x6D},
    {U'6', 0x7D}, {U'7', 0x07}, {U'8', 0x7F}, {U'9', 0x6F},  {U'A', 0x77},      {U'a', 0x77},
    {U'B', 0x7C}, {U'b', 0x7C}, {U'C', 0x39}, {U'c', 0x58},  {U'D', 0x5E},      {U'd', 0x5E},
    {U'E', 0x79}, {U'e', 0x79}, {U'F', 0x71}, {U'f', 0x71},  {U'G', 0x3D},      {U'g', 0x3D},
    {U'H', 0x76}, {U'h', 0x74}, {U'I', 0x30}, {U'i', 0x10},  {U'J', 0x1E},      {U'j', 0x1E},
    {U'L', 0x38}, {U'l', 0x38}, {U'N', 0x37}, {U'n', 0x54},  {U'O', 0x3F},      {U'o', 0x5C},
    {U'P', 0x73}, {U'p', 0x73}, {U'Q', 0x67}, {U'q', 0x67},  {U'R', 0x50},      {U'r', 0x50},
    {U'S', 0x6D}, {U's', 0x6D}, {U'T', 0x78}, {U't', 0x78},  {U'U', 0x3E},      {U'u', 0x1C},
    {U'Y', 0x6E}, {U'y', 0x6E}, {U'Z', 0x5B}, {U'z', 0x5B},  {U'-', 0x40},      {U'_', 0x08},
    {U' ', 0x00}, {U'=', 0x48}, {U'"', 0x22}, {U'\'', 0x02}, {U'\u00B0', 0x63}, {U'[', 0x39},
    {U']', 0x0F},
};

// The font's 6 is 0x7D; clearing bit 0 (a) gives 0x7C.
constexpr SegmentMask kSixWithoutTail = 0x7C;
// The font's 9 is 0x6F; clearing bit 3 (d) gives 0x67.
constexpr SegmentMask kNineWithoutTail = 0x67;
// The font's 7 is 0x07; setting bit 5 (f) gives 0x27.
constexpr SegmentMask kHookedSeven = 0x27;

}  // namespace

// Works on its own copy of the table, so fonts with different variants can exist side by side. The
// variants go in before the lookup tables are filled, because those hold copies of the shapes and
// would otherwise keep the old drawings.
Font::Font(ShapeVariants variants) : glyphs_(std::begin(kGlyphs), std::end(kGlyphs)) {
  for (Glyph& glyph : glyphs_) {
    if (variants.noTails && glyph.character == U'6') {
      glyph.shape = kSixWithoutTail;
    } else if (variants.noTails && glyph.character == U'9') {
      glyph.shape = kNineWithoutTail;
    } else if (variants.hookedSeven && glyph.character == U'7') {
      glyph.shape = kHookedSeven;
    }
  }
  // Zero cannot mark an absent character, since it is the shape of the space.
  ascii_.fill(kNoShape);
  for (const Glyph& glyph : glyphs_) {
    if (glyph.character < kAsciiCount) {
      ascii_[glyph.character] = glyph.shape;
    } else {
      wide_.push_back(glyph);
    }
  }
}

// Shape comes here only for characters from 128 up; in this table that is just the degree sign, so
// a linear search is enough.
std::optional<SegmentMask> Font::WideShape(char32_t character) const {
  const auto found = std::find_if(wide_.begin(), wide_.end(),
                                  [character](const Glyph& g) { return g.character == character; });
  if (found == wide_.end()) {
    return std::nullopt;
  }
  return found->shape;
}

std::vector<char32_t> Font::CharactersOf(SegmentMask lit) const {
  // Drops dp before comparing, so 0x86 is read like 0x06 and finds "1".
  const auto shape = static_cast<SegmentMask>(lit & 0x7FU);
  std::vector<char32_t> characters;
  for (const Glyph& glyph : glyphs_) {
    if (glyph.shape != shape) {
      continue;
    }
    // Skips a lower-case letter whose capital looks the same: 0x77 gives "A" but not "a", while
    // "h" (0x74) stays because "H" is 0x76. Shape yields nothing for an absent capital, which
    // never equals a shape, so such a letter would stay as well.
    if (IsAsciiLower(glyph.character) && Shape(ToAsciiUpper(glyph.character)) == shape) {
      continue;
    }
    characters.push_back(glyph.character);
  }
  return characters;
}

// The lead byte carries the top bits and each following byte six more. The degree sign U+00B0
// takes two bytes: 0xC0 | 2 = 0xC2, then 0x80 | 0x30 = 0xB0.
void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0U | (c >> 6U));
    byte(0x80U | (c & 0x3FU));
  } else if (c < 0x10000) {
    byte(0xE0U | (c >> 12U));
    byte(0x80U | ((c >> 6U) & 0x3FU));
    byte(0x80U | (c & 0x3FU));
  } else {
    byte(0xF0U | (c >> 18U));
    byte(0x80U | ((c >> 12U) & 0x3FU));
    byte(0x80U | ((c >> 6U) & 0x3FU));
    byte(0x80U | (c & 0x3FU));
  }
}

}  // namespace segcode
