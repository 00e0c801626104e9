// The wide fonts, each one table of shapes written with the segments' names.
#include "font/wide_font.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "font/font.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

// Segment bits of a fourteen-segment digit, in the kernel's order.
namespace fourteen {
// The bit numbers are shared ground: Widened() uses them as indexes, KernelSeg14Map() writes them
// out unchanged, and WideShapeText() asks for a segment's name by the same number. The K of the
// tables below, E | F | G1 | J | M, is 0x10 + 0x20 + 0x40 + 0x400 + 0x2000 = 0x2470. Moving a bit
// would change what is lit without any compile error.
constexpr WideMask A = 1U << 0, B = 1U << 1, C = 1U << 2, D = 1U << 3, E = 1U << 4, F = 1U << 5;
constexpr WideMask G1 = 1U << 6, G2 = 1U << 7, H = 1U << 8, I = 1U << 9, J = 1U << 10;
constexpr WideMask K = 1U << 11, L = 1U << 12, M = 1U << 13;

// Our own: the kernel's shapes for most characters, a 7 without the diagonal, and lower case
// drawn with the round, short strokes a seven-segment reader knows (b d e h n o r t u y).
constexpr WideGlyph kOwn[] = {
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
    {U'7', A | B | C},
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
    {U'b', C | D | E | F | G1 | G2},
    {U'c', D | E | G1 | G2},
    {U'd', B | C | D | E | G1 | G2},
    {U'e', A | B | D | E | F | G1 | G2},
    {U'f', G1 | G2 | J | L},
    {U'g', B | C | D | G2 | J},
    {U'h', C | E | F | G1 | G2},
    {U'i', L},
    {U'j', E | I | K},
    {U'k', I | J | L | M},
    {U'l', E | F},
    {U'm', C | E | G1 | G2 | L},
    {U'n', C | E | G1 | G2},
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
    {U'y', B | C | D | F | G1 | G2},
    {U'z', D | G1 | K},
    {U'{', A | D | G1 | H | K},
    {U'|', I | L},
    {U'}', A | D | G2 | J | M},
    {U'~', G1 | G2 | J | K},
};

// The kernel's MAP_ASCII14SEG_ALPHANUM: a slashed 0, 1 with a flag, diagonals for K M N R V W X Y
// Z, and lower case that mixes small shapes with diagonals.
constexpr WideGlyph kLinux[] = {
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

// The digits real fonts draw otherwise than ours and the kernel's; a sixteen-segment digit draws
// them with whole bars.
constexpr WideGlyph kDigitVariants[] = {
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
constexpr WideGlyph kAdafruitRedrawn[] = {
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
// The same letters as in the fourteen namespace stand for other bits here: splitting a moves b
// from bit 1 to bit 2, and splitting d as well moves m from bit 13 to bit 15. A table therefore
// has to stay in the namespace it was written for, and a fourteen-segment shape must go through
// Widened() before it is used on sixteen segments.
constexpr WideMask A1 = 1U << 0, A2 = 1U << 1, B = 1U << 2, C = 1U << 3, D1 = 1U << 4;
constexpr WideMask D2 = 1U << 5, E = 1U << 6, F = 1U << 7, G1 = 1U << 8, G2 = 1U << 9;
constexpr WideMask H = 1U << 10, I = 1U << 11, J = 1U << 12, K = 1U << 13, L = 1U << 14;
constexpr WideMask M = 1U << 15;

// Our own: the fourteen-segment shapes with whole bars, and lower case in the left half (a1, d1,
// g1 and the centre verticals), as small letters sit on sixteen-segment displays.
constexpr WideGlyph kOwn[] = {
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
constexpr WideGlyph kNarrowDigits[] = {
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
constexpr WideMask Widened(WideMask shape) {
  // Starts dark and gathers bits, since one source segment may give two. The shape A | J | L
  // (0x1401) has bits 0, 10 and 12, which bring in A1 | A2, J and L: 0x5003.
  WideMask wide = 0;
  // The index is the fourteen-segment bit number and the entry is that segment's mask on sixteen
  // segments, so the entries must keep the order of the constants in the fourteen namespace. The
  // names here already mean the sixteen-segment bits.
  constexpr std::array<WideMask, 14> kTo{A1 | A2, B, C, D1 | D2, E, F, G1, G2, H, I, J, K, L, M};
  for (std::size_t segment = 0; segment < kTo.size(); ++segment) {
    // The loop ends with the table, so a bit from 14 up, dp included, is dropped rather than
    // carried over.
    if (((shape >> segment) & 1U) != 0) {
      wide |= kTo[segment];
    }
  }
  return wide;
}
}  // namespace sixteen

// Names() hands this list out as it stands, so the default has to stay first. Named() does not
// read it: a font added here also needs a branch there, and the other way round.
constexpr std::array<WideFontName, 3> kFourteenNames{{
    {kOwnFontName, ""},
    {kLinuxFontName, "the kernel's"},
    {kAdafruitFontName, "the alphanumeric backpack library's"},
}};
// Sixteen segments have only their own font; Named() accepts the other two names for fourteen
// segments alone.
constexpr std::array<WideFontName, 1> kSixteenNames{{{kOwnFontName, ""}}};

// Only `a` is folded, so `lower` must already be in lower case, as the three font name constants
// are: "Linux" matches "linux", but an upper-case letter in `lower` could never match. The sizes
// are compared first because std::equal takes the length from `a` and would otherwise read past
// the end of a shorter `lower`.
bool SameName(std::string_view a, std::string_view lower) {
  return a.size() == lower.size() &&
         std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
           // std::tolower is undefined for a negative value other than EOF, which a plain char
           // above 127 can be, hence the cast.
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

}  // namespace

// Picks the table and leaves the rest to the private constructor. Every kind but Sixteen gets the
// fourteen-segment table, which is why Named() turns Seven away before it comes here.
WideFont::WideFont(DigitKind kind)
    : WideFont(kind, kOwnFontName,
               kind == DigitKind::Sixteen ? std::span<const WideGlyph>(sixteen::kOwn)
                                          : std::span<const WideGlyph>(fourteen::kOwn)) {}

// Copies the table, so SetShape() on one font changes neither the constant table nor another font
// made from it. The name is kept as a view and not copied, so it must outlive the font; the
// callers here pass the constants from the header.
WideFont::WideFont(DigitKind kind, std::string_view name, std::span<const WideGlyph> glyphs)
    : kind_(kind), name_(name), glyphs_(glyphs.begin(), glyphs.end()) {
  // OtherShape() searches by halves and SetShape() inserts by position, and both need this order.
  // It is also the order that Glyphs() and CharactersOf() promise their callers.
  std::sort(glyphs_.begin(), glyphs_.end(),
            [](const WideGlyph& x, const WideGlyph& y) { return x.character < y.character; });
  // Zero can't mean "no shape", because the space is a real character drawn blank. Without this
  // fill Shape() would report each missing character as a blank one.
  ascii_.fill(kNoShape);
  for (const WideGlyph& glyph : glyphs_) {
    // The character is used as an index without a check, so a table given to this constructor may
    // only hold characters below 128. Others have to be added with SetShape(), which tests for
    // that.
    ascii_[glyph.character] = glyph.shape;
  }
}

// Shape() comes here for characters from 128 up, which have no place in ascii_. The built-in
// tables hold none of them, so the answer is empty until SetShape() has added one.
std::optional<WideMask> WideFont::OtherShape(char32_t character) const {
  const auto found =
      std::lower_bound(glyphs_.begin(), glyphs_.end(), character,
                       [](const WideGlyph& glyph, char32_t c) { return glyph.character < c; });
  // The search stops at the first glyph that is not below the character, which may be a later one.
  // With only U+00E9 added, asking for U+00B0 stops at U+00E9, so the character must be compared
  // as well as the end.
  if (found == glyphs_.end() || found->character != character) {
    return std::nullopt;
  }
  return found->shape;
}

// Tries each name together with the kinds that have such a font, and builds a new font on every
// call, so the caller may change the result freely. A known name with the wrong kind, such as
// "linux" for Sixteen, falls through to the empty result just as an unknown name does.
std::optional<WideFont> WideFont::Named(DigitKind kind, std::string_view name) {
  if (SameName(name, kOwnFontName) && kind != DigitKind::Seven) {
    return WideFont(kind);
  }
  if (SameName(name, kLinuxFontName) && kind == DigitKind::Fourteen) {
    return WideFont(kind, kLinuxFontName, fourteen::kLinux);
  }
  if (SameName(name, kAdafruitFontName) && kind == DigitKind::Fourteen) {
    // The table of redrawn shapes holds only the differences, so the font starts as the kernel's
    // and is then overwritten. K is not in that table and stays as the kernel draws it, while 7
    // changes from A | J | L to A | B | C. A change to kLinux therefore reaches this font too.
    WideFont font(kind, kAdafruitFontName, fourteen::kLinux);
    for (const WideGlyph& glyph : fourteen::kAdafruitRedrawn) {
      // SetShape() rather than a direct write, because the shape is stored in two places that must
      // agree.
      font.SetShape(glyph.character, glyph.shape);
    }
    return font;
  }
  return std::nullopt;
}

// The spans point at constants that last as long as the program, so a caller may keep them.
std::span<const WideFontName> WideFont::Names(DigitKind kind) {
  if (kind == DigitKind::Sixteen) {
    return kSixteenNames;
  }
  return kFourteenNames;
}

// Replaces or inserts the glyph in the sorted list, then mirrors it into the ASCII table. Calling
// it twice for one character leaves one glyph with the later shape.
void WideFont::SetShape(char32_t character, WideMask shape) {
  // Cuts off bits that name no segment of this kind. This also keeps bit 31 clear, so no stored
  // shape can be mistaken for kNoShape, and a caller who passes stray high bits gets the shape
  // without them.
  shape &= (WideMask{1} << SegmentCount(kind_)) - 1;
  const auto found = std::find_if(glyphs_.begin(), glyphs_.end(), [character](const WideGlyph& g) {
    return g.character == character;
  });
  if (found != glyphs_.end()) {
    found->shape = shape;
  } else {
    // Inserting before the first greater character keeps the list sorted without a new sort. When
    // none is greater, the place is the end: U+00E9 added to a built-in font goes after '~'.
    const auto place =
        std::find_if(glyphs_.begin(), glyphs_.end(),
                     [character](const WideGlyph& g) { return g.character > character; });
    glyphs_.insert(place, WideGlyph{character, shape});
  }
  // Shape() reads only ascii_ for these characters, while Glyphs() and CharactersOf() read only
  // glyphs_. Leaving out either write would make the two disagree about the same character.
  if (character < kAsciiCount) {
    ascii_[character] = shape;
  }
}

// Goes through every glyph, since several characters may share a shape. In the fourteen-segment
// "segcode" font I | L gives both ':' and '|'. A shape that nothing has gives an empty list.
std::vector<char32_t> WideFont::CharactersOf(WideMask lit) const {
  // With dp masked off, a digit that lights only dp becomes 0 and reads as a space.
  const WideMask shape = lit & ShapeSegments(kind_);
  std::vector<char32_t> characters;
  for (const WideGlyph& glyph : glyphs_) {
    // The glyph is masked too, because SetShape() may have given it a dp; otherwise such a glyph
    // would never match.
    if ((glyph.shape & ShapeSegments(kind_)) == shape) {
      characters.push_back(glyph.character);
    }
  }
  return characters;
}

// Splits the text at the separating '=', reads the character before it, then collects the segment
// names after it into a mask. The first problem found ends the reading with an error that quotes
// the text at fault.
Expected<WideGlyph> ParseWideShape(DigitKind kind, std::string_view text, SegmentNames names) {
  using Result = Expected<WideGlyph>;
  // The search starts at the second character so that '=' can itself be given a shape: in
  // "==d,g1,g2" the first '=' is the character and the second one the separator.
  const std::size_t equals = text.find('=', text.empty() ? 0 : 1);
  if (equals == std::string_view::npos) {
    return Result::Failure(Quoted(text) + " is not C=SEGMENTS, such as 'K=f e g1 j m'");
  }
  const Expected<char32_t> read = ParseShapeCharacter(text, equals);
  if (!read) {
    return Result::Failure(read.error());
  }
  const char32_t character = *read;
  std::string_view rest = text.substr(equals + 1);
  // A blank shape has to be asked for by this word, since an empty list of names is refused below.
  // It counts only as the whole of the rest; beside other names it is looked up as a segment.
  if (rest == "blank") {
    return WideGlyph{character, 0};
  }
  WideMask shape = 0;
  while (!rest.empty()) {
    // For the last name find_first_of gives npos, and the minimum turns that into the length of
    // what is left.
    const std::size_t end = std::min(rest.find_first_of(" ,\t"), rest.size());
    const std::string_view name = rest.substr(0, end);
    // Drops the name and its separator. The last name has no separator, and removing more than the
    // view holds is undefined, hence the limit.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Two separators in a row leave an empty name between them. In "f, e" the comma ends "f", the
    // space ends an empty name that is skipped, and "e" follows.
    if (name.empty()) {
      continue;
    }
    const auto segment = WideSegmentNamed(kind, name, names);
    if (!segment) {
      // The same words as a wiring's unknown name.
      return Result::Failure(Quoted(name) + " is not a segment name (" +
                             WideSegmentList(kind, (WideMask{1} << SegmentCount(kind)) - 1, names) +
                             ")");
    }
    // Names are joined by OR, so their order doesn't matter and a repeated name changes nothing.
    shape |= WideMask{1} << *segment;
  }
  // Reached by "K=" or by separators alone. Refusing it keeps a forgotten list from silently
  // blanking the character.
  if (shape == 0) {
    return Result::Failure(Quoted(text) + " names no segment: give names or 'blank'");
  }
  return WideGlyph{character, shape};
}

// Collects the matches in table order, without the font's own shape, which the caller has to get
// from the font. For '7' there are three shapes on fourteen segments; on sixteen the same three
// are widened and the narrow one follows, which makes four. '2' has only its narrow form, so on
// fourteen segments the result is empty.
std::vector<WideMask> WideDigitVariants(DigitKind kind, char32_t digit) {
  std::vector<WideMask> shapes;
  for (const WideGlyph& glyph : fourteen::kDigitVariants) {
    if (glyph.character == digit) {
      shapes.push_back(kind == DigitKind::Sixteen ? sixteen::Widened(glyph.shape) : glyph.shape);
    }
  }
  if (kind == DigitKind::Sixteen) {
    // These shapes are already written in sixteen-segment bits and must not go through Widened().
    for (const WideGlyph& glyph : sixteen::kNarrowDigits) {
      if (glyph.character == digit) {
        shapes.push_back(glyph.shape);
      }
    }
  }
  return shapes;
}

// Goes through the segments by bit number, so equal shapes give equal text however they were
// typed: "K=m j g1 f e" comes back as "K=e,f,g1,j,m" in the same naming scheme.
std::string WideShapeText(DigitKind kind, const WideGlyph& glyph, SegmentNames names) {
  std::string text = ShapeCharacterText(glyph.character) + "=";
  // ParseWideShape() refuses an empty list of names, so a dark shape needs the word to be read
  // back.
  if (glyph.shape == 0) {
    return text + "blank";
  }
  bool first = true;
  for (std::size_t segment = 0; segment < SegmentCount(kind); ++segment) {
    if (((glyph.shape >> segment) & 1U) != 0) {
      // The comma goes before every name but the first, which leaves none at the end.
      text += first ? "" : ",";
      text += WideSegmentName(kind, segment, names);
      first = false;
    }
  }
  return text;
}

}  // namespace segcode
