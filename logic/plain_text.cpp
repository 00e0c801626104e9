// Letter case and quoting.
#include "plain_text.h"

namespace segcode {

// Changes a copy byte by byte; UTF-8 bytes from 0x80 up are no ASCII letters and pass unchanged.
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

// The copy is needed because a literal and a string_view have no operator+; empty text gives ''.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace segcode
