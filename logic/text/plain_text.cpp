// Letter case, characters written as text, and quoting with the strict UTF-8 decoder, so that
// anything it refuses shows as bytes.
#include "text/plain_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "digit/segment.h"
#include "text/utf8_decoder.h"

namespace segcode {
namespace {

// Written by hand rather than with snprintf: the window links this too, and its package says that
// it calls no function the C library checks.
template <unsigned Digits>
void AppendHex(std::string& out, std::uint32_t value) {
  for (unsigned digit = Digits; digit-- > 0;) {
    out += kHexDigits[(value >> (4U * digit)) & 0xFU];
  }
}

// What no text should carry as it is: the control characters (C0, DEL, C1), the line and
// paragraph separators and the format characters (Unicode's category Cf, as of Unicode 15.0): soft
// hyphen, joiners, the marks, embeddings, overrides and isolates of the text's direction, the
// byte-order mark, tags. Each would end the line, drive the terminal, reorder or hide what
// follows. In order, so that a search can stop at the first range past the character.
struct Range {
  char32_t first;
  char32_t last;
};
constexpr std::array<Range, 23> kUnprintable{{
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
}};

constexpr bool InOrder() {
  for (std::size_t i = 0; i + 1 < kUnprintable.size(); ++i) {
    if (kUnprintable[i].first > kUnprintable[i].last ||
        kUnprintable[i].last + 1 >= kUnprintable[i + 1].first) {
      return false;
    }
  }
  return true;
}
static_assert(InOrder(), "kUnprintable is in order, its ranges apart");

void AppendBytes(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) {
    out += "\\x";
    AppendHex<2>(out, static_cast<unsigned char>(byte));
  }
}

}  // namespace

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

bool IsPrintable(char32_t character) {
  if (character >= 0x20 && character < 0x7F) {
    return true;
  }
  const auto* range = std::lower_bound(kUnprintable.begin(), kUnprintable.end(), character,
                                       [](const Range& r, char32_t c) { return r.last < c; });
  return range == kUnprintable.end() || character < range->first;
}

void AppendCodePoint(std::string& out, char32_t character) {
  out += "U+";
  if (character > 0xFFFFF) {
    AppendHex<6>(out, character);
  } else if (character > 0xFFFF) {
    AppendHex<5>(out, character);
  } else {
    AppendHex<4>(out, character);
  }
}

void AppendCharacter(std::string& out, char32_t character) {
  if (IsPrintable(character)) {
    AppendUtf8(out, character);
  } else {
    AppendCodePoint(out, character);
  }
}

std::string EscapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Utf8Decoder utf8;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!utf8.InSequence()) {
      start = i;
    }
    switch (utf8.Push(static_cast<unsigned char>(text[i]))) {
      case Utf8Decoder::Step::More:
        break;
      case Utf8Decoder::Step::Character:
        AppendCharacter(out, utf8.character());
        break;
      case Utf8Decoder::Step::Bad:
        // The byte that broke a sequence may start the next one.
        if (i > start && (static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
          AppendBytes(out, text.substr(start, i - start));
          --i;
        } else {
          AppendBytes(out, text.substr(start, i + 1 - start));
        }
        break;
    }
  }
  if (utf8.InSequence()) {
    AppendBytes(out, text.substr(start));
  }
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(ToAsciiLower(static_cast<unsigned char>(c)));
  }
  return lower;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(ToAsciiUpper(static_cast<unsigned char>(c)));
  }
  return upper;
}

std::string Quoted(std::string_view text) { return "'" + EscapedText(text) + "'"; }

}  // namespace segcode
