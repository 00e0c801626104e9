// Reading CHARS.
#include "characters.h"

#include "failure.h"
#include "text/utf8_decoder.h"

namespace segcode::cli {

std::u32string ReadCodePoints(std::string_view text, const std::string& argument) {
  const std::string of = " of " + argument;
  std::u32string characters;
  Utf8Decoder utf8;
  std::size_t start = 0;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    // `start` moves only between characters, so an error names the first byte of the broken
    // sequence, not the byte where decoding stopped.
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
  // Text that ends inside a character never reaches a Bad step, so it is caught here: the bytes 41
  // E2 82 are reported as E2 at byte offset 1.
  if (utf8.InSequence()) {
    throw DataError(NotUtf8Message(static_cast<unsigned char>(text[start]),
                                   "byte offset " + std::to_string(start) + of));
  }
  return characters;
}

std::vector<DigitGlyph> ReadCharacters(std::string_view text, const DigitFont& font,
                                       std::string_view argument) {
  std::vector<DigitGlyph> glyphs;
  // The whole text is decoded first, so invalid UTF-8 anywhere is reported ahead of a missing
  // shape.
  for (const char32_t character : ReadCodePoints(text, std::string(argument))) {
    const auto shape = font.Shape(character);
    if (!shape) {
      // Each earlier character added one glyph, so size() + 1 is this character's place, counted
      // from 1 in code points, not bytes.
      throw DataError(NoShapeMessage(character, "character " + std::to_string(glyphs.size() + 1) +
                                                    " of " + std::string(argument)));
    }
    glyphs.push_back({character, *shape});
  }
  return glyphs;
}

}  // namespace segcode::cli
