// The words every message uses for a character of a text: how it is named, and the lines that
// say it has no shape, that it needs a dp the wiring has not, or that bytes are not UTF-8, so that
// one mistake reads the same from every command and for every kind of digit.
#pragma once

#include <cstdint>
#include <string>

namespace segcode {

/// How a comment names a character: itself, "space", or U+XXXX for what is not printable ASCII
/// (the degree sign, which segcode draws, as itself).
std::string CharacterLabel(char32_t character);

/// How a message names a character: 'K', or U+0009 when it is no printable ASCII.
std::string QuotedCharacter(char32_t character);

/// "'K' (character 2 of CHARS) has no shape"; `where` is what the parentheses hold.
std::string NoShapeMessage(char32_t character, const std::string& where);
/// "byte 0xFF (byte offset 3 of CHARS) is not UTF-8"; `where` is what the parentheses hold.
std::string NotUtf8Message(std::uint8_t byte, const std::string& where);
/// "'.' (character 2 of the text) needs a dp"; the caller says which wiring drives none.
std::string NeedsDpMessage(char32_t point, const std::string& where);
/// ", and wiring 'linux' drives none": what follows a dp the wiring named `wiring` cannot light.
std::string NoDpOn(const std::string& wiring);

}  // namespace segcode
