// Small text helpers the messages, parsers and writers share: ASCII letter case, which no locale
// changes, a character written the one way every output writes it as text, and an argument quoted
// the one way every message quotes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace segcode {

/// True for "a" to "z".
constexpr bool IsAsciiLower(char32_t c) { return c >= U'a' && c <= U'z'; }
/// True for "A" to "Z".
constexpr bool IsAsciiUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }

/// The upper case of an ASCII lower-case letter; any other character as it is.
constexpr char32_t ToAsciiUpper(char32_t c) { return IsAsciiLower(c) ? c - U'a' + U'A' : c; }
/// The lower case of an ASCII upper-case letter; any other character as it is.
constexpr char32_t ToAsciiLower(char32_t c) { return IsAsciiUpper(c) ? c - U'A' + U'a' : c; }

/// The other case of an ASCII letter, or nothing for a character that is no letter.
constexpr std::optional<char32_t> OtherAsciiCase(char32_t c) {
  if (IsAsciiLower(c)) {
    return ToAsciiUpper(c);
  }
  if (IsAsciiUpper(c)) {
    return ToAsciiLower(c);
  }
  return std::nullopt;
}

/// `text` with its ASCII upper-case letters in lower case; other bytes stay as they are.
std::string LowerAscii(std::string_view text);
/// `text` with its ASCII lower-case letters in upper case; other bytes stay as they are.
std::string UpperAscii(std::string_view text);

/// Writes one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

/// True for a character text can show as it is: not a control character (C0, DEL, C1), not a line
/// or paragraph separator and not a format character (Unicode's Cf: the soft hyphen, joiners, the
/// controls of the text's direction, the byte-order mark, tags).
bool IsPrintable(char32_t character);

/// Writes "U+" and the code point in four to six upper-case hexadecimal digits: U+001B, U+1F600.
void AppendCodePoint(std::string& out, char32_t character);

/// Writes a character as text: itself in UTF-8 where IsPrintable(), otherwise as AppendCodePoint()
/// names it. Every writer that puts a character into text, output or message, goes through this.
void AppendCharacter(std::string& out, char32_t character);

/// `text` with every character that IsPrintable() refuses written as U+XXXX and every byte that is
/// not part of UTF-8 as \xNN, so that the result is one line of valid UTF-8 whatever the input.
std::string EscapedText(std::string_view text);

/// `text` escaped and in single quotes, as messages quote what the user wrote: 'max7219'.
std::string Quoted(std::string_view text);

}  // namespace segcode
