// The words of the messages about characters.
#include "text/text_messages.h"

#include "digit/segment.h"
#include "font/font.h"
#include "text/plain_text.h"

namespace segcode {

std::string CharacterLabel(char32_t character) {
  if (character == U' ') {
    return "space";
  }
  // Besides ASCII, only the degree sign, the one character of our fonts beyond it, stands for
  // itself; any other is named by its code point.
  std::string text;
  if (character < 0x80 || character == U'\u00B0') {
    AppendCharacter(text, character);
  } else {
    AppendCodePoint(text, character);
  }
  return text;
}

std::string QuotedCharacter(char32_t character) {
  const std::string label = character == U' ' ? " " : CharacterLabel(character);
  return label.starts_with("U+") ? label : Quoted(label);
}

std::string NoShapeMessage(char32_t character, const std::string& where) {
  return QuotedCharacter(character) + " (" + where + ") has no shape";
}

std::string NotUtf8Message(std::uint8_t byte, const std::string& where) {
  return "byte " + FormatCode(byte) + " (" + where + ") is not UTF-8";
}

std::string NeedsDpMessage(char32_t point, const std::string& where) {
  return QuotedCharacter(point) + " (" + where + ") needs a dp";
}

std::string NoDpOn(const std::string& wiring) {
  return ", and wiring " + Quoted(wiring) + " drives none";
}

}  // namespace segcode
