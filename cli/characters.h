// Characters the user typed: CHARS read the one way for every command, and the message lines
// that name a character without a shape or bytes that are not UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "font/font.h"
#include "text/plain_text.h"

namespace segcode::cli {

/// How a character is named in a message: 'K', or U+0009 when not printable.
std::string Quoted(char32_t character);
/// How a text is named in a message, beside the character.
using segcode::Quoted;

/// "'K' (character 2 of CHARS) has no shape"; `where` is what the parentheses hold.
std::string NoShapeMessage(char32_t character, const std::string& where);
/// "byte 0xFF (byte offset 3 of CHARS) is not UTF-8"; `where` is what the parentheses hold.
std::string NotUtf8Message(std::uint8_t byte, const std::string& where);

/// The characters of `text`, whatever their shapes. `argument` names the text in the message;
/// throws DataError at bytes that are not UTF-8.
std::u32string ReadCodePoints(std::string_view text, const std::string& argument);

/// The characters of `text`, each with its shape in `font`. `argument` names the text in the
/// messages ("CHARS", "--chars"). Throws DataError at a character without a shape or at bytes
/// that are not UTF-8: the user typed something the display cannot show.
std::vector<Glyph> ReadCharacters(std::string_view text, const Font& font,
                                  std::string_view argument);

}  // namespace segcode::cli
