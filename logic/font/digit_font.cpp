// The fonts of every kind: the seven-segment ones are Font's; the wider ones are tables of shapes
// written with the segments' names, and a font is a table with glyphs drawn otherwise on top.
#include "font/digit_font.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "font/font.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

// Segment bits of a fourteen-segment digit, in the kernel's order.
namespace fourteen {
constexpr DigitMask A = 1U << 0, B = 1U << 1, C = 1U << 2, D = 1U << 3, E = 1U << 4, F = 1U << 5;
constexpr DigitMask G1 = 1U << 6, G2 = 1U << 7, H = 1U << 8, I = 1U << 9, J = 1U << 10;
constexpr DigitMask K = 1U << 11, L = 1U << 12, M = 1U << 13;

// The kernel's MAP_ASCII14SEG_ALPHANUM: a slashed 0, 1 with a flag, diagonals for K M N R V W X Y
// Z, and lower case that mixes small shapes with diagonals.
constexpr DigitGlyph kLinux[] = {
    {U' ', 0},
    {U'!', B | C},
    {U'"', B | I},
    {U'#', B | C | D | G1 | G2 | I | L},
    {U'$', A | C | D | F | G1 | G2 | I | L},
    {U'%', C | F | J | K},
    {U'&', A | D | E | G1 | H | J | M},
    {U'\'', I},
    {U'(', J | M},
    {U')', H | K},
    {U'*', H | I | J | K | L | M},
    {U'+', G1 | G2 | I | L},
    {U',', K},
    {U'-', G1 | G2},
    {U'.', M},
    {U'/', J | K},
    {U'0', A | B | C | D | E | F | J | K},
    {U'1', B | C | J},
    {U'2', A | B | D | E | G1 | G2},
    {U'3', A | B | C | D | G2},
    {U'4', B | C | F | G1 | G2},
    {U'5', A | D | F | G1 | M},
    {U'6', A | C | D | E | F | G1 | G2},
    {U'7', A | J | L},
    {U'8', A | B | C | D | E | F | G1 | G2},
    {U'9', A | B | C | D | F | G1 | G2},
    {U':', I | L},
    {U';', I | K},
    {U'<', G1 | J | M},
    {U'=', D | G1 | G2},
    {U'>', G2 | H | K},
    {U'?', A | F | J | L},
    {U'@', A | B | D | E | F | G2 | I},
    {U'A', A | B | C | E | F | G1 | G2},
    {U'B', A | B | C | D | G2 | I | L},
    {U'C', A | D | E | F},
    {U'D', A | B | C | D | I | L},
    {U'E', A | D | E | F | G1},
    {U'F', A | E | F | G1},
    {U'G', A | C | D | E | F | G2},
    {U'H', B | C | E | F | G1 | G2},
    {U'I', A | D | I | L},
    {U'J', B | C | D},
    {U'K', E | F | G1 | J | M},
    {U'L', D | E | F},
    {U'M', B | C | E | F | H | J},
    {U'N', B | C | E | F | H | M},
    {U'O', A | B | C | D | E | F},
    {U'P', A | B | E | F | G1 | G2},
    {U'Q', A | B | C | D | E | F | M},
    {U'R', A | B | E | F | G1 | G2 | M},
    {U'S', A | C | D | F | G1 | G2},
    {U'T', A | I | L},
    {U'U', B | C | D | E | F},
    {U'V', E | F | J | K},
    {U'W', B | C | E | F | K | M},
    {U'X', H | J | K | M},
    {U'Y', H | J | L},
    {U'Z', A | D | J | K},
    {U'[', A | D | E | F},
    {U'\\', H | M},
    {U']', A | B | C | D},
    {U'^', K | M},
    {U'_', D},
    {U'`', H},
    {U'a', D | E | G1 | L},
    {U'b', D | E | F | G1 | M},
    {U'c', D | E | G1 | G2},
    {U'd', B | C | D | G2 | K},
    {U'e', D | E | G1 | K},
    {U'f', G1 | G2 | J | L},
    {U'g', B | C | D | G2 | J},
    {U'h', E | F | G1 | L},
    {U'i', L},
    {U'j', E | I | K},
    {U'k', I | J | L | M},
    {U'l', E | F},
    {U'm', C | E | G1 | G2 | L},
    {U'n', E | G1 | L},
    {U'o', C | D | E | G1 | G2},
    {U'p', E | F | G1 | H},
    {U'q', B | C | G2 | J},
    {U'r', E | G1},
    {U's', D | G2 | M},
    {U't', D | E | F | G1},
    {U'u', C | D | E},
    {U'v', E | K},
    {U'w', C | E | K | M},
    {U'x', G1 | G2 | K | M},
    {U'y', B | C | D | G2 | I},
    {U'z', D | G1 | K},
    {U'{', A | D | G1 | H | K},
    {U'|', I | L},
    {U'}', A | D | G2 | J | M},
    {U'~', G1 | G2 | J | K},
};
// Our own: the kernel's shapes, but a 7 without the diagonal and lower case drawn with the round,
// short strokes a seven-segment reader knows.
constexpr DigitGlyph kOwnRedrawn[] = {
    {U'7', A | B | C},
    {U'b', C | D | E | F | G1 | G2},
    {U'd', B | C | D | E | G1 | G2},
    {U'e', A | B | D | E | F | G1 | G2},
    {U'h', C | E | F | G1 | G2},
    {U'n', C | E | G1 | G2},
    {U'y', B | C | D | F | G1 | G2},
};

// The digits real fonts draw otherwise than ours and the kernel's; a sixteen-segment digit draws
// them with whole bars.
constexpr DigitGlyph kDigitVariants[] = {
    {U'0', A | B | C | D | E | F},    // without the slash
    {U'1', B | C},                    // without the flag
    {U'3', A | B | C | D | G1 | G2},  // the whole middle bar
    {U'5', A | C | D | F | G1 | G2},  // the seven-segment 5, without the diagonal
    {U'6', C | D | E | F | G1 | G2},  // without the tail
    {U'7', A | J | L},                // the kernel's
    {U'7', A | J | K},                // a diagonal
    {U'7', A | B | C | F},            // hooked
    {U'9', A | B | C | F | G1 | G2},  // without the tail
};

// The alphanumeric backpack library's font table, whose words its driver writes to the HT16K33:
// the kernel's shapes, which follow it, with the plain 1 and 7 it draws, E with both middle bars,
// J with its hook on e, and its own drawing of a few signs and lower-case letters. Its "." is dp
// alone, which a font's shape never lights, so "." stays the kernel's.
constexpr DigitGlyph kAdafruitRedrawn[] = {
    {U'"', F | I},
    {U'&', A | C | D | E | G1 | H | I | M},
    {U'\'', J},
    {U'*', G1 | G2 | H | I | J | K | L | M},
    {U'1', B | C},
    {U'7', A | B | C},
    {U'<', J | M},
    {U'>', H | K},
    {U'?', A | B | G2 | L},
    {U'E', A | D | E | F | G1 | G2},
    {U'J', B | C | D | E},
    {U'^', A | B | J | K},
    {U'f', A | E | F | G1},
    {U'j', B | C | D},
    {U'v', C | M},
    {U'y', C | D | M},
    {U'~', F | H | J},
};
}  // namespace fourteen

// Segment bits of a sixteen-segment digit: the top and bottom bars split, a1 and d1 on the left.
namespace sixteen {
constexpr DigitMask A1 = 1U << 0, A2 = 1U << 1, B = 1U << 2, C = 1U << 3, D1 = 1U << 4;
constexpr DigitMask D2 = 1U << 5, E = 1U << 6, F = 1U << 7, G1 = 1U << 8, G2 = 1U << 9;
constexpr DigitMask H = 1U << 10, I = 1U << 11, J = 1U << 12, K = 1U << 13, L = 1U << 14;
constexpr DigitMask M = 1U << 15;

// Our own: the fourteen-segment shapes with whole bars, and lower case in the left half (a1, d1,
// g1 and the centre verticals), as small letters sit on sixteen-segment displays.
constexpr DigitGlyph kOwn[] = {
    {U' ', 0},
    {U'!', B | C},
    {U'"', B | I},
    {U'#', B | C | D1 | D2 | G1 | G2 | I | L},
    {U'$', A1 | A2 | C | D1 | D2 | F | G1 | G2 | I | L},
    {U'%', C | F | J | K},
    {U'&', A1 | A2 | D1 | D2 | E | G1 | H | J | M},
    {U'\'', I},
    {U'(', J | M},
    {U')', H | K},
    {U'*', H | I | J | K | L | M},
    {U'+', G1 | G2 | I | L},
    {U',', K},
    {U'-', G1 | G2},
    {U'.', M},
    {U'/', J | K},
    {U'0', A1 | A2 | B | C | D1 | D2 | E | F | J | K},
    {U'1', B | C | J},
    {U'2', A1 | A2 | B | D1 | D2 | E | G1 | G2},
    {U'3', A1 | A2 | B | C | D1 | D2 | G2},
    {U'4', B | C | F | G1 | G2},
    {U'5', A1 | A2 | D1 | D2 | F | G1 | M},
    {U'6', A1 | A2 | C | D1 | D2 | E | F | G1 | G2},
    {U'7', A1 | A2 | B | C},
    {U'8', A1 | A2 | B | C | D1 | D2 | E | F | G1 | G2},
    {U'9', A1 | A2 | B | C | D1 | D2 | F | G1 | G2},
    {U':', I | L},
    {U';', I | K},
    {U'<', G1 | J | M},
    {U'=', D1 | D2 | G1 | G2},
    {U'>', G2 | H | K},
    {U'?', A1 | A2 | F | J | L},
    {U'@', A1 | A2 | B | D1 | D2 | E | F | G2 | I},
    {U'A', A1 | A2 | B | C | E | F | G1 | G2},
    {U'B', A1 | A2 | B | C | D1 | D2 | G2 | I | L},
    {U'C', A1 | A2 | D1 | D2 | E | F},
    {U'D', A1 | A2 | B | C | D1 | D2 | I | L},
    {U'E', A1 | A2 | D1 | D2 | E | F | G1},
    {U'F', A1 | A2 | E | F | G1},
    {U'G', A1 | A2 | C | D1 | D2 | E | F | G2},
    {U'H', B | C | E | F | G1 | G2},
    {U'I', A1 | A2 | D1 | D2 | I | L},
    {U'J', B | C | D1 | D2},
    {U'K', E | F | G1 | J | M},
    {U'L', D1 | D2 | E | F},
    {U'M', B | C | E | F | H | J},
    {U'N', B | C | E | F | H | M},
    {U'O', A1 | A2 | B | C | D1 | D2 | E | F},
    {U'P', A1 | A2 | B | E | F | G1 | G2},
    {U'Q', A1 | A2 | B | C | D1 | D2 | E | F | M},
    {U'R', A1 | A2 | B | E | F | G1 | G2 | M},
    {U'S', A1 | A2 | C | D1 | D2 | F | G1 | G2},
    {U'T', A1 | A2 | I | L},
    {U'U', B | C | D1 | D2 | E | F},
    {U'V', E | F | J | K},
    {U'W', B | C | E | F | K | M},
    {U'X', H | J | K | M},
    {U'Y', H | J | L},
    {U'Z', A1 | A2 | D1 | D2 | J | K},
    {U'[', A1 | A2 | D1 | D2 | E | F},
    {U'\\', H | M},
    {U']', A1 | A2 | B | C | D1 | D2},
    {U'^', K | M},
    {U'_', D1 | D2},
    {U'`', H},
    {U'a', D1 | D2 | E | G1 | L},
    {U'b', D1 | E | F | G1 | L},
    {U'c', D1 | E | G1},
    {U'd', D1 | E | G1 | I | L},
    {U'e', D1 | E | G1 | K},
    {U'f', A2 | G1 | G2 | I | L},
    {U'g', A1 | D1 | F | G1 | I | L},
    {U'h', E | F | G1 | L},
    {U'i', L},
    {U'j', D1 | E | I | L},
    {U'k', I | J | L | M},
    {U'l', E | F},
    {U'm', C | E | G1 | G2 | L},
    {U'n', E | G1 | L},
    {U'o', D1 | E | G1 | L},
    {U'p', A1 | E | F | G1 | I},
    {U'q', A1 | F | G1 | I | L},
    {U'r', E | G1},
    {U's', A1 | D1 | F | G1 | L},
    {U't', D1 | E | F | G1},
    {U'u', D1 | E | L},
    {U'v', E | K},
    {U'w', C | E | K | M},
    {U'x', G1 | G2 | K | M},
    {U'y', B | C | D1 | D2 | G2 | I},
    {U'z', D1 | G1 | K},
    {U'{', A1 | A2 | D1 | D2 | G1 | H | K},
    {U'|', I | L},
    {U'}', A1 | A2 | D1 | D2 | G2 | J | M},
    {U'~', G1 | G2 | J | K},
};

// Narrow digits, drawn in the left half with the centre verticals as their right side, as
// sixteen-segment displays show numbers beside a wide font of letters.
constexpr DigitGlyph kNarrowDigits[] = {
    {U'0', A1 | D1 | E | F | I | L},
    {U'1', I | L},
    {U'2', A1 | D1 | E | G1 | I},
    {U'3', A1 | D1 | G1 | I | L},
    {U'4', F | G1 | I | L},
    {U'5', A1 | D1 | F | G1 | L},
    {U'6', A1 | D1 | E | F | G1 | L},
    {U'6', D1 | E | F | G1 | L},
    {U'7', A1 | I | L},
    {U'8', A1 | D1 | E | F | G1 | I | L},
    {U'9', A1 | D1 | F | G1 | I | L},
    {U'9', A1 | F | G1 | I | L},
};

// A fourteen-segment shape on sixteen segments: a and d become both their halves.
constexpr DigitMask Widened(DigitMask shape) {
  DigitMask wide = 0;
  constexpr std::array<DigitMask, 14> kTo{A1 | A2, B, C, D1 | D2, E, F, G1, G2, H, I, J, K, L, M};
  for (std::size_t segment = 0; segment < kTo.size(); ++segment) {
    if (((shape >> segment) & 1U) != 0) {
      wide |= kTo[segment];
    }
  }
  return wide;
}
}  // namespace sixteen

bool SameName(std::string_view a, std::string_view lower) {
  return a.size() == lower.size() &&
         std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

// A typeface's table for a digit wider than a byte, and what it draws otherwise on top of it.
struct WideTable {
  DigitKind kind;
  Typeface typeface;
  std::span<const DigitGlyph> base;
  std::span<const DigitGlyph> redrawn;
};

constexpr std::array<WideTable, 4> kWideTables{{
    {DigitKind::Fourteen, Typeface::Segcode, fourteen::kLinux, fourteen::kOwnRedrawn},
    {DigitKind::Fourteen, Typeface::Linux, fourteen::kLinux, {}},
    {DigitKind::Fourteen, Typeface::Adafruit, fourteen::kLinux, fourteen::kAdafruitRedrawn},
    {DigitKind::Sixteen, Typeface::Segcode, sixteen::kOwn, {}},
}};

}  // namespace

namespace {

// Our own font, which every kind of digit draws.
DigitFont OwnFont(DigitKind kind) {
  std::optional<DigitFont> font = DigitFont::Make(kind, Typeface::Segcode);
  if (!font) {
    throw std::logic_error("no font of our own for this kind of digit");
  }
  return *std::move(font);
}

}  // namespace

DigitFont::DigitFont(DigitKind kind) : DigitFont(OwnFont(kind)) {}

DigitFont::DigitFont(DigitKind kind, Typeface typeface, std::span<const DigitGlyph> glyphs)
    : kind_(kind), typeface_(typeface), glyphs_(glyphs.begin(), glyphs.end()) {
  std::sort(glyphs_.begin(), glyphs_.end(),
            [](const DigitGlyph& x, const DigitGlyph& y) { return x.character < y.character; });
  ascii_.fill(kNoShape);
  for (const DigitGlyph& glyph : glyphs_) {
    ascii_[glyph.character] = glyph.shape;
  }
}

std::optional<DigitFont> DigitFont::Make(DigitKind kind, Typeface typeface, ShapeVariants variants,
                                         std::span<const DigitGlyph> redrawn) {
  if (!Draws(typeface, kind)) {
    return std::nullopt;
  }
  if (kind == DigitKind::Seven) {
    DigitFont font(kind, typeface, {});
    font.variants_ = variants;
    for (const DigitGlyph& glyph : redrawn) {
      font.redrawn_.push_back({glyph.character, static_cast<SegmentMask>(glyph.shape)});
    }
    font.MakeSeven();
    return font;
  }
  for (const WideTable& table : kWideTables) {
    if (table.kind == kind && table.typeface == typeface) {
      DigitFont font(kind, typeface, table.base);
      for (const std::span<const DigitGlyph> glyphs : {table.redrawn, redrawn}) {
        for (const DigitGlyph& glyph : glyphs) {
          font.SetShape(glyph.character, glyph.shape);
        }
      }
      return font;
    }
  }
  return std::nullopt;
}

std::optional<DigitFont> DigitFont::Named(DigitKind kind, std::string_view name) {
  for (const TypefaceName& entry : AllTypefaces()) {
    if (SameName(name, entry.name)) {
      return Make(kind, entry.typeface);
    }
  }
  return std::nullopt;
}

void DigitFont::MakeSeven() {
  seven_.emplace(variants_, typeface_, redrawn_);
  glyphs_.clear();
  for (const Glyph& glyph : seven_->Glyphs()) {
    glyphs_.push_back({glyph.character, glyph.shape});
  }
}

std::optional<DigitMask> DigitFont::SevenShape(char32_t character) const {
  return seven_ ? seven_->Shape(character) : std::nullopt;
}

std::optional<DigitMask> DigitFont::OtherShape(char32_t character) const {
  const auto found =
      std::lower_bound(glyphs_.begin(), glyphs_.end(), character,
                       [](const DigitGlyph& glyph, char32_t c) { return glyph.character < c; });
  if (found == glyphs_.end() || found->character != character) {
    return std::nullopt;
  }
  return found->shape;
}

const Font& DigitFont::Seven() const {
  if (!seven_) {
    throw std::logic_error("a font of " + std::to_string(static_cast<int>(kind_)) +
                           " segments asked for as seven");
  }
  return *seven_;
}

void DigitFont::SetShape(char32_t character, DigitMask shape) {
  if (seven_) {
    redrawn_.push_back({character, static_cast<SegmentMask>(shape)});
    MakeSeven();
    return;
  }
  shape &= (DigitMask{1} << SegmentCount(kind_)) - 1;
  const auto found = std::find_if(glyphs_.begin(), glyphs_.end(), [character](const DigitGlyph& g) {
    return g.character == character;
  });
  if (found != glyphs_.end()) {
    found->shape = shape;
  } else {
    const auto place =
        std::find_if(glyphs_.begin(), glyphs_.end(),
                     [character](const DigitGlyph& g) { return g.character > character; });
    glyphs_.insert(place, DigitGlyph{character, shape});
  }
  if (character < kAsciiCount) {
    ascii_[character] = shape;
  }
}

std::vector<char32_t> DigitFont::CharactersOf(DigitMask lit) const {
  if (seven_) {
    return seven_->CharactersOf(static_cast<SegmentMask>(lit));
  }
  const DigitMask shape = lit & ShapeSegments(kind_);
  std::vector<char32_t> characters;
  for (const DigitGlyph& glyph : glyphs_) {
    if ((glyph.shape & ShapeSegments(kind_)) == shape) {
      characters.push_back(glyph.character);
    }
  }
  return characters;
}

Expected<DigitGlyph> ParseDigitShape(DigitKind kind, std::string_view text, SegmentNames names) {
  using Result = Expected<DigitGlyph>;
  if (kind == DigitKind::Seven) {
    const Expected<Glyph> glyph = ParseShape(text);
    if (!glyph) {
      return Result::Failure(glyph.error());
    }
    return DigitGlyph{glyph->character, glyph->shape};
  }
  const Expected<ShapeHead> head = ParseShapeHead(text, "K=f e g1 j m");
  if (!head) {
    return Result::Failure(head.error());
  }
  std::string_view rest = head->segments;
  if (rest == "blank") {
    return DigitGlyph{head->character, 0};
  }
  DigitMask shape = 0;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find_first_of(" ,\t"), rest.size());
    const std::string_view name = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (name.empty()) {
      continue;
    }
    const auto segment = SegmentIndexNamed(kind, name, names);
    if (!segment) {
      // The words of a wiring's unknown name; the names are those of a shape.
      return Result::Failure(Quoted(name) + " is not a segment name (" +
                             SegmentList(kind, (DigitMask{1} << SegmentCount(kind)) - 1, names) +
                             ")");
    }
    const DigitMask bit = DigitMask{1} << *segment;
    if ((shape & bit) != 0) {
      return Result::Failure(Quoted(name) + " is given twice in " + Quoted(text));
    }
    shape |= bit;
  }
  if (shape == 0) {
    return Result::Failure(Quoted(text) +
                           " lights no segment: name them, such as 'I=b c', or say 'blank'");
  }
  return DigitGlyph{head->character, shape};
}

std::string DigitShapeText(DigitKind kind, const DigitGlyph& glyph, SegmentNames names) {
  if (kind == DigitKind::Seven) {
    return ShapeText({glyph.character, static_cast<SegmentMask>(glyph.shape)});
  }
  std::string text = ShapeCharacterText(glyph.character) + "=";
  if (glyph.shape == 0) {
    return text + "blank";
  }
  bool first = true;
  for (std::size_t segment = 0; segment < SegmentCount(kind); ++segment) {
    if (((glyph.shape >> segment) & 1U) != 0) {
      text += first ? "" : ",";
      text += SegmentName(kind, segment, names);
      first = false;
    }
  }
  return text;
}

std::vector<DigitMask> DigitVariants(DigitKind kind, char32_t digit) {
  std::vector<DigitMask> shapes;
  if (kind == DigitKind::Seven) {
    return shapes;
  }
  for (const DigitGlyph& glyph : fourteen::kDigitVariants) {
    if (glyph.character == digit) {
      shapes.push_back(kind == DigitKind::Sixteen ? sixteen::Widened(glyph.shape) : glyph.shape);
    }
  }
  if (kind == DigitKind::Sixteen) {
    for (const DigitGlyph& glyph : sixteen::kNarrowDigits) {
      if (glyph.character == digit) {
        shapes.push_back(glyph.shape);
      }
    }
  }
  return shapes;
}

}  // namespace segcode
