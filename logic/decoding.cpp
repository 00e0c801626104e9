// Decoding a code into segments and characters.
#include "decoding.h"

namespace segcode {

Decoded Decode(std::uint8_t code, const Wiring& wiring, Polarity polarity, const Font& font) {
  Decoded decoded;
  decoded.lit = wiring.Decode(WithPolarity(code, polarity));
  decoded.characters = font.CharactersOf(decoded.lit);
  return decoded;
}

}  // namespace segcode
