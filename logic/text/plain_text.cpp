// Letter case, and quoting with the strict UTF-8 decoder, so that anything it refuses shows as
// bytes.
#include "text/plain_text.h"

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

void AppendBytes(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) {
    out += "\\x";
    AppendHex<2>(out, static_cast<unsigned char>(byte));
  }
}

}  // namespace

bool IsPrintable(char32_t character) {
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
    return false;
  }
  switch (character) {
    case 0x061C:  // Arabic letter mark
    case 0x200E:  // left-to-right mark
    case 0x200F:  // right-to-left mark
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
      return false;
    default:
      break;
  }
  // Embeddings, overrides and isolates, which would reorder the rest of the line.
  return (character < 0x202A || character > 0x202E) && (character < 0x2066 || character > 0x2069);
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
        if (IsPrintable(utf8.character())) {
          out.append(text.substr(start, i + 1 - start));
        } else {
          AppendCodePoint(out, utf8.character());
        }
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
