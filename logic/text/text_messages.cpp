// The words of the messages about characters.
#include "text/text_messages.h"

#include <array>
#include <cstdio>

#include "digit/segment.h"
#include "font/font.h"
#include "text/plain_text.h"

namespace segcode {

std::string CharacterLabel(char32_t character) {
  if (character == U' ') {
    return "space";
  }
  if (character > U' ' && character < 0x7F) {
    return std::string(1, static_cast<char>(character));
  }
  if (character == U'\u00B0') {
    std::string text;
    AppendUtf8(text, character);
    return text;
  }
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(character));
  return text.data();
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
