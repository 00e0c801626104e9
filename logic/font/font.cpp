// The font tables. The shapes of "0" to "F" in our own font are the window's patterns; the Linux
// ones are the shapes its default seven-segment map lights, written here as facts about each
// character.
#include "font/font.h"

#include <algorithm>
#include <string>

#include "text/plain_text.h"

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

// The segments named in `names` ("a c d"), at compile time.
constexpr SegmentMask Segments(std::string_view names) {
  // Characters outside a to g, such as the separating spaces, are skipped without an error, so "a
  // c d" sets bits 0, 2 and 3 and gives 0x0D.
  unsigned mask = 0;
  for (const char c : names) {
    if (c >= 'a' && c <= 'g') {
      mask |= 1U << static_cast<unsigned>(c - 'a');
    }
  }
  return static_cast<SegmentMask>(mask);
}

// One row of kLinux, found by its character. The rows are all ASCII, so widening the plain char to
// char32_t gives the code point even where char is signed.
struct LinuxShape {
  char character;
  // Upper case and signs: the default map; lower case: both maps' lower-case drawing.
  SegmentMask shape;
};

// Every printable ASCII character of Linux's maps. Upper-case letters are their default drawing;
// the lower-case map draws them as the lower-case letter.
constexpr LinuxShape kLinux[] = {
    {' ', Segments("")},
    {'!', Segments("e f")},
    {'"', Segments("b f")},
    {'#', Segments("b c e f")},
    {'$', Segments("a c d f g")},
    {'%', Segments("c f")},
    {'&', Segments("a c d e f g")},
    {'\'', Segments("f")},
    {'(', Segments("a d e f")},
    {')', Segments("a b c d")},
    {'*', Segments("b c e f g")},
    {'+', Segments("b c g")},
    {',', Segments("e")},
    {'-', Segments("g")},
    {'.', Segments("e")},
    {'/', Segments("b e g")},
    {'0', Segments("a b c d e f")},
    {'1', Segments("b c")},
    {'2', Segments("a b d e g")},
    {'3', Segments("a b c d g")},
    {'4', Segments("b c f g")},
    {'5', Segments("a c d f g")},
    {'6', Segments("a c d e f g")},
    {'7', Segments("a b c")},
    {'8', Segments("a b c d e f g")},
    {'9', Segments("a b c d f g")},
    {':', Segments("d g")},
    {';', Segments("d g")},
    {'<', Segments("a f g")},
    {'=', Segments("d g")},
    {'>', Segments("a b g")},
    {'?', Segments("a b c f")},
    {'@', Segments("a b d e f g")},
    {'A', Segments("a b c e f g")},
    {'B', Segments("a b c d e f g")},
    {'C', Segments("a d e f")},
    {'D', Segments("a b c d e f")},
    {'E', Segments("a d e f g")},
    {'F', Segments("a e f g")},
    {'G', Segments("a b c d f g")},
    {'H', Segments("b c e f g")},
    {'I', Segments("b c")},
    {'J', Segments("b c d")},
    {'K', Segments("b c e f g")},
    {'L', Segments("d e f")},
    {'M', Segments("a b c e f")},
    {'N', Segments("a b c e f")},
    {'O', Segments("a b c d e f")},
    {'P', Segments("a b e f g")},
    {'Q', Segments("a b c d e f")},
    {'R', Segments("a b c e f g")},
    {'S', Segments("a c d f g")},
    {'T', Segments("d e f g")},
    {'U', Segments("b c d e f")},
    {'V', Segments("b c d e f")},
    {'W', Segments("b c d e f g")},
    {'X', Segments("b c e f g")},
    {'Y', Segments("b c f g")},
    {'Z', Segments("a b d e g")},
    {'[', Segments("a d e f")},
    {'\\', Segments("c f g")},
    {']', Segments("a b c d")},
    {'^', Segments("a b f")},
    {'_', Segments("d")},
    {'`', Segments("b")},
    {'a', Segments("a b c e f g")},
    {'b', Segments("c d e f g")},
    {'c', Segments("d e g")},
    {'d', Segments("b c d e g")},
    {'e', Segments("a d e f g")},
    {'f', Segments("a e f g")},
    {'g', Segments("a b c d f g")},
    {'h', Segments("c e f g")},
    {'i', Segments("c")},
    {'j', Segments("c d")},
    {'k', Segments("c e f g")},
    {'l', Segments("d e f")},
    {'m', Segments("a b c e f")},
    {'n', Segments("c e g")},
    {'o', Segments("c d e g")},
    {'p', Segments("a b e f g")},
    {'q', Segments("a b c f g")},
    {'r', Segments("e g")},
    {'s', Segments("a c d f g")},
    {'t', Segments("d e f g")},
    {'u', Segments("c d e")},
    {'v', Segments("c d e")},
    {'w', Segments("b c d e f g")},
    {'x', Segments("b c e f g")},
    {'y', Segments("b c d f g")},
    {'z', Segments("a b d e g")},
    {'{', Segments("a d e f")},
    {'|', Segments("e f")},
    {'}', Segments("a b c d")},
    {'~', Segments("a")},
};

// The three flags at the end of a row are seven, fourteen and sixteen segments. The order of the
// rows matters: help texts and the names in ParseTypeface()'s error follow it, and the first row
// is the one EntryOf() falls back to.
constexpr std::array<TypefaceName, 4> kTypefaces{{
    {kOwnFontName, Typeface::Segcode, "our own font", true, true, true},
    {"linux", Typeface::Linux, "Linux's default map: every printable ASCII character", true, true,
     false},
    {"linux-lc", Typeface::LinuxLowerCase, "Linux's map with every letter in lower case", true,
     false, false},
    {kAdafruitFontName, Typeface::Adafruit, "the alphanumeric backpack library's", false, true,
     false},
}};

const TypefaceName& EntryOf(Typeface typeface) {
  // Returns a reference into the constant table, so it stays valid for the whole run. A Typeface
  // value without a row is answered with the first row, so a new enumerator needs a row of its own
  // to get its own name and kinds.
  for (const TypefaceName& entry : kTypefaces) {
    if (entry.typeface == typeface) {
      return entry;
    }
  }
  return kTypefaces[0];
}

// 0x7D, the 6 of the fonts, less bit 0 (a). In our own font this is also the shape of "B", so
// CharactersOf(0x7C) then gives both "6" and "B".
constexpr SegmentMask kSixWithoutTail = 0x7C;
// 0x6F, the 9 of the fonts, less bit 3 (d); our own "Q" has the same shape.
constexpr SegmentMask kNineWithoutTail = 0x67;
// 0x07, the plain 7, with bit 5 (f) added.
constexpr SegmentMask kHookedSeven = 0x27;

// The 0 for a character that is not in the table looks the same as a blank shape. LinuxGlyphs()
// asks only for digits and letters, which all have rows, so it never has to tell the two apart.
SegmentMask LinuxShapeOf(char32_t c) {
  for (const LinuxShape& entry : kLinux) {
    if (static_cast<char32_t>(entry.character) == c) {
      return entry.shape;
    }
  }
  return 0;
}

// Linux's characters in font order: digits, the letters in pairs, then the signs as ASCII
// orders them, space last.
std::vector<Glyph> LinuxGlyphs(bool lowerCase) {
  std::vector<Glyph> glyphs;
  for (char32_t c = U'0'; c <= U'9'; ++c) {
    glyphs.push_back({c, LinuxShapeOf(c)});
  }
  for (char32_t c = U'A'; c <= U'Z'; ++c) {
    // Only the upper-case character changes with `lowerCase`: "H" is b c e f g in the default map
    // and takes the c e f g of "h" in the other. Its lower-case partner has the same shape in
    // both.
    glyphs.push_back({c, LinuxShapeOf(lowerCase ? ToAsciiLower(c) : c)});
    glyphs.push_back({ToAsciiLower(c), LinuxShapeOf(ToAsciiLower(c))});
  }
  for (const LinuxShape& entry : kLinux) {
    const auto c = static_cast<char32_t>(entry.character);
    // Digits and letters are in the list already and the space is added at the end, so they are
    // left out here; otherwise a character would be listed twice and CharactersOf() would give it
    // twice.
    if (c != U' ' && (c < U'0' || c > U'9') && !IsAsciiUpper(c) && !IsAsciiLower(c)) {
      glyphs.push_back({c, entry.shape});
    }
  }
  glyphs.push_back({U' ', 0});
  return glyphs;
}

// The shell's pattern characters and the space, which a shell splitting the answer's words would
// take apart or expand; what is not printable is written so anyway.
bool NeedsCodePoint(char32_t c) { return c == U' ' || c == U'*' || c == U'?' || c == U'['; }

}  // namespace

std::vector<TypefaceName> Typefaces(DigitKind kind) {
  std::vector<TypefaceName> typefaces;
  // Copying in table order keeps the default typeface first, because the first row draws every
  // kind.
  std::copy_if(kTypefaces.begin(), kTypefaces.end(), std::back_inserter(typefaces),
               [kind](const TypefaceName& entry) { return Draws(entry.typeface, kind); });
  return typefaces;
}

std::span<const TypefaceName> AllTypefaces() { return kTypefaces; }

std::string_view TypefaceNameOf(Typeface typeface) { return EntryOf(typeface).name; }

bool Draws(Typeface typeface, DigitKind kind) {
  const TypefaceName& entry = EntryOf(typeface);
  switch (kind) {
    case DigitKind::Seven:
      return entry.seven;
    case DigitKind::Fourteen:
      return entry.fourteen;
    case DigitKind::Sixteen:
      return entry.sixteen;
  }
  return false;
}

Expected<Typeface> ParseTypeface(std::string_view text, DigitKind kind) {
  std::string names;
  for (const TypefaceName& entry : kTypefaces) {
    // A typeface that does not draw `kind` is skipped before its name is compared, so its name is
    // refused like an unknown one: "adafruit" for seven segments fails with the list "segcode,
    // linux, linux-lc".
    if (!Draws(entry.typeface, kind)) {
      continue;
    }
    if (entry.name == text) {
      return entry.typeface;
    }
    names += (names.empty() ? "" : ", ") + std::string(entry.name);
  }
  return Expected<Typeface>::Failure(Quoted(text) + " is not a font (" + names + ")");
}

// Works in a fixed order: the typeface's table, the variants, the ASCII lookup built from the
// result, then the characters drawn otherwise. A redrawn 6 therefore replaces the 6 that noTails
// gave.
Font::Font(ShapeVariants variants, Typeface typeface, std::span<const Glyph> redrawn) {
  if (typeface == Typeface::Segcode) {
    glyphs_.assign(std::begin(kGlyphs), std::end(kGlyphs));
  } else {
    glyphs_ = LinuxGlyphs(typeface == Typeface::LinuxLowerCase);
  }
  // The variants are put into glyphs_ before ascii_ is filled from it, so that Shape() and
  // Glyphs() agree on the digits.
  for (Glyph& glyph : glyphs_) {
    if (variants.noTails && glyph.character == U'6') {
      glyph.shape = kSixWithoutTail;
    } else if (variants.noTails && glyph.character == U'9') {
      glyph.shape = kNineWithoutTail;
    } else if (variants.hookedSeven && glyph.character == U'7') {
      glyph.shape = kHookedSeven;
    }
  }
  // Zero is a real shape, that of the space, so the entries cannot simply stay zero: "K", which
  // our own font lacks, would then be drawn blank instead of having no shape.
  ascii_.fill(kNoShape);
  for (const Glyph& glyph : glyphs_) {
    // Characters past ASCII, such as the degree sign U+00B0, stay in glyphs_ alone, where
    // WideShape() finds them.
    if (glyph.character < kAsciiCount) {
      ascii_[glyph.character] = glyph.shape;
    }
  }
  for (const Glyph& glyph : redrawn) {
    Draw(glyph);
  }
}

// Keeps glyphs_ and ascii_ in step, so both must be changed together. A known character keeps its
// place in font order and a new one goes to the end; as the list is searched each time, drawing a
// character twice leaves one entry with the later shape.
void Font::Draw(const Glyph& glyph) {
  const auto found = std::find_if(glyphs_.begin(), glyphs_.end(), [&glyph](const Glyph& g) {
    return g.character == glyph.character;
  });
  if (found == glyphs_.end()) {
    glyphs_.push_back(glyph);
  } else {
    found->shape = glyph.shape;
  }
  if (glyph.character < kAsciiCount) {
    ascii_[glyph.character] = glyph.shape;
  }
}

std::optional<SegmentMask> Font::WideShape(char32_t character) const {
  // The few characters beyond ASCII are looked up one by one.
  const auto found = std::find_if(glyphs_.begin(), glyphs_.end(),
                                  [character](const Glyph& g) { return g.character == character; });
  if (found == glyphs_.end()) {
    return std::nullopt;
  }
  return found->shape;
}

std::vector<char32_t> Font::CharactersOf(SegmentMask lit) const {
  constexpr SegmentMask kDp = MaskOf(Segment::Dp);
  const auto withoutPoint = static_cast<SegmentMask>(lit & ~kDp);
  std::vector<char32_t> characters;
  for (const Glyph& glyph : glyphs_) {
    // Takes an exact match, or a shape without dp that equals `lit` once its dp is removed. For
    // 0x86 the "1" (0x06) matches, its dp read as a point; for 0x06 a shape of 0x86 does not
    // match, since a dp that belongs to the shape has to be lit.
    if (glyph.shape != lit && ((glyph.shape & kDp) != 0 || glyph.shape != withoutPoint)) {
      continue;
    }
    // A lower-case letter whose upper case has no shape is kept, because an empty optional equals
    // no mask. In our own font 0x77 gives only "A", while 0x74 gives "h", as "H" is 0x76.
    if (IsAsciiLower(glyph.character) && Shape(ToAsciiUpper(glyph.character)) == glyph.shape) {
      continue;
    }
    characters.push_back(glyph.character);
  }
  return characters;
}

namespace {

// The character of a shape, `text` before its "=" at `equals`: one UTF-8 character or U+XXXX.
Expected<char32_t> ParseShapeCharacter(std::string_view text, std::size_t equals) {
  using Result = Expected<char32_t>;
  const std::string_view name = text.substr(0, equals);
  // A bare "U+" has no digits and goes on to the one-character check, which refuses it for its
  // length.
  if (name.size() > 2 && (name.starts_with("U+") || name.starts_with("u+"))) {
    std::uint32_t value = 0;
    for (const char c : name.substr(2)) {
      const bool digit = c >= '0' && c <= '9';
      const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      // Testing `value` before each further digit keeps the 32-bit number from overflowing: it is
      // at most 0x10FFFF when multiplied by 16. The last digit can still take it past the limit,
      // hence the second test after the loop, which also refuses surrogates.
      if ((!digit && !hex) || value > 0x10FFFF) {
        return Result::Failure(Quoted(name) + " is not a code point such as U+0020");
      }
      // Setting bit 0x20 turns an upper-case letter into lower case, so "B" and "b" both count as
      // 11; "U+00B0" ends at 11 * 16 + 0 = 176.
      value = value * 16 + static_cast<std::uint32_t>(digit ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return Result::Failure(Quoted(name) + " is not a code point such as U+0020");
    }
    return char32_t{value};
  }
  // One UTF-8 character, checked by its lead byte and length only: the command line hands over
  // UTF-8 already checked.
  const auto lead = static_cast<unsigned char>(name.empty() ? 0 : name.front());
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  const bool continued = std::all_of(name.begin() + (name.empty() ? 0 : 1), name.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
  });
  // Lead bytes 0x80 to 0xC1 were given length 2 above but cannot start a valid character, and
  // those over 0xF4 would pass U+10FFFF, so both are refused here along with a wrong number of
  // bytes.
  if (name.size() != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || !continued) {
    return Result::Failure(Quoted(text) +
                           ": the shape is for one character, before '=' (or U+XXXX)");
  }
  // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For the degree sign, C2 B0, that is 2, and then 2 * 64 + 0x30 = 0xB0.
  char32_t character = lead < 0x80 ? lead : lead & (0x7FU >> length);
  for (const char c : name.substr(1)) {
    character = (character << 6U) | (static_cast<unsigned char>(c) & 0x3FU);
  }
  return character;
}

}  // namespace

std::string ShapeCharacterText(char32_t character) {
  std::string text;
  if (NeedsCodePoint(character)) {
    AppendCodePoint(text, character);
  } else {
    AppendCharacter(text, character);
  }
  return text;
}

Expected<ShapeHead> ParseShapeHead(std::string_view text, std::string_view example) {
  using Result = Expected<ShapeHead>;
  // The search starts after the first character so that "=" can itself be given a shape: "==d g"
  // splits into "=" and "d g".
  const std::size_t equals = text.find('=', text.empty() ? 0 : 1);
  if (equals == std::string_view::npos) {
    return Result::Failure(Quoted(text) + " is not C=SEGMENTS, such as " + Quoted(example));
  }
  const Expected<char32_t> character = ParseShapeCharacter(text, equals);
  if (!character) {
    return Result::Failure(character.error());
  }
  // `segments` is a view into `text`, so it is valid only as long as the caller's characters are.
  // It may be empty here; ParseShape() refuses that itself.
  return ShapeHead{*character, text.substr(equals + 1)};
}

Expected<Glyph> ParseShape(std::string_view text) {
  using Result = Expected<Glyph>;
  const Expected<ShapeHead> head = ParseShapeHead(text);
  if (!head) {
    return Result::Failure(head.error());
  }
  const char32_t character = head->character;
  std::string_view segments = head->segments;
  // Compared as a whole before the names are read one by one, since the loop would take the "b" as
  // a segment and fail at the "l".
  if (segments == "blank") {
    return Glyph{character, 0};
  }
  unsigned mask = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const char c = segments[i];
    if (c == ' ' || c == ',' || c == '\t') {
      continue;
    }
    unsigned segment = 0;
    std::string_view segmentName = segments.substr(i, 1);
    // "dp" has to be tried before the single letters, or its "d" would light segment d and the "p"
    // would be an error. Run together, "bcdp" is therefore b, c and dp.
    if (c == 'd' && i + 1 < segments.size() && segments[i + 1] == 'p') {
      segment = static_cast<unsigned>(Segment::Dp);
      segmentName = "dp";
      ++i;
    } else if (c >= 'a' && c <= 'g') {
      segment = static_cast<unsigned>(c - 'a');
    } else {
      // Quotes the rest of the word from the first character that is no name: "I=bxc" complains of
      // "xc".
      std::size_t end = i;
      while (end < segments.size() && segments[end] != ' ' && segments[end] != ',') {
        ++end;
      }
      return Result::Failure(Quoted(segments.substr(i, end - i)) + " in " + Quoted(text) +
                             " is not a segment name (a, b, c, d, e, f, g, dp)");
    }
    if ((mask & (1U << segment)) != 0) {
      return Result::Failure(Quoted(segmentName) + " is given twice in " + Quoted(text));
    }
    mask |= 1U << segment;
    ++count;
  }
  // Reached for "I=" and for separators alone. A blank character has to be asked for by name, so
  // that a forgotten list is not taken for one.
  if (count == 0) {
    return Result::Failure(Quoted(text) +
                           " lights no segment: name them, such as 'I=b c', or say 'blank'");
  }
  return Glyph{character, static_cast<SegmentMask>(mask)};
}

std::string ShapeText(const Glyph& glyph) {
  std::string text = ShapeCharacterText(glyph.character);
  text += '=';
  // An empty list would be refused by ParseShape(), so a shape of 0 is written as the word it
  // accepts.
  if (glyph.shape == 0) {
    return text + "blank";
  }
  bool first = true;
  // Goes through the bits from a upwards, so the same shape always gives the same text, and joins
  // the names with commas because a space would split the word in a shell.
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    if ((glyph.shape & (1U << i)) != 0) {
      text += first ? "" : ",";
      text += SegmentName(static_cast<Segment>(i));
      first = false;
    }
  }
  return text;
}

}  // namespace segcode
