// Characters the user typed: CHARS and --chars read the one way for every command and every kind
// of digit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "font/digit_font.h"
#include "text/plain_text.h"
#include "text/text_messages.h"

namespace segcode::cli {

/// How a text is named in a message, beside the character.
using segcode::Quoted;
/// How a character is named in a message: 'K', or U+0009 when not printable.
inline std::string Quoted(char32_t character) { return QuotedCharacter(character); }

/// The characters of `text`, whatever their shapes. `argument` names the text in the message;
/// throws DataError at bytes that are not UTF-8.
std::u32string ReadCodePoints(std::string_view text, const std::string& argument);

/// The characters of `text`, each with its shape in `font`. `argument` names the text in the
/// messages ("CHARS", "--chars"). Throws DataError at a character without a shape or at bytes
/// that are not UTF-8: the user typed something the display cannot show.
std::vector<DigitGlyph> ReadCharacters(std::string_view text, const DigitFont& font,
                                       std::string_view argument);

}  // namespace segcode::cli
