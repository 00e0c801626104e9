// Reading CHARS, and the messages about characters.
#include "characters.h"

#include "digit/segment.h"
#include "failure.h"
#include "formats.h"
#include "text/plain_text.h"
#include "text/utf8_decoder.h"

namespace segcode::cli {

std::string Quoted(char32_t character) {
  const std::string label = character == U' ' ? " " : CharacterLabel(character);
  return label.starts_with("U+") ? label : segcode::Quoted(label);
}

std::string NoShapeMessage(char32_t character, const std::string& where) {
  return Quoted(character) + " (" + where + ") has no shape";
}

std::string NotUtf8Message(std::uint8_t byte, const std::string& where) {
  return "byte " + FormatCode(byte) + " (" + where + ") is not UTF-8";
}

std::u32string ReadCodePoints(std::string_view text, const std::string& argument) {
  const std::string of = " of " + argument;
  std::u32string characters;
  Utf8Decoder utf8;
  std::size_t start = 0;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (!utf8.InSequence()) {
      start = offset;
    }
    const Utf8Decoder::Step step = utf8.Push(byte);
    if (step == Utf8Decoder::Step::More) {
      continue;
    }
    if (step == Utf8Decoder::Step::Bad) {
      throw DataError(NotUtf8Message(static_cast<unsigned char>(text[start]),
                                     "byte offset " + std::to_string(start) + of));
    }
    characters.push_back(utf8.character());
  }
  if (utf8.InSequence()) {
    throw DataError(NotUtf8Message(static_cast<unsigned char>(text[start]),
                                   "byte offset " + std::to_string(start) + of));
  }
  return characters;
}

std::vector<Glyph> ReadCharacters(std::string_view text, const Font& font,
                                  std::string_view argument) {
  std::vector<Glyph> glyphs;
  for (const char32_t character : ReadCodePoints(text, std::string(argument))) {
    const auto shape = font.Shape(character);
    if (!shape) {
      throw DataError(NoShapeMessage(character, "character " + std::to_string(glyphs.size() + 1) +
                                                    " of " + std::string(argument)));
    }
    glyphs.push_back({character, *shape});
  }
  return glyphs;
}

}  // namespace segcode::cli
