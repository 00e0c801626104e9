// Decoding a code into segments and characters.
#include "digit/decoding.h"

namespace segcode {

Decoded Decode(std::uint8_t code, const Wiring& wiring, Polarity polarity, const Font& font,
               const Mounting& mounting) {
  Decoded decoded;
  decoded.lit = Mounted(wiring.Decode(WithPolarity(code, polarity)), mounting);
  decoded.characters = font.CharactersOf(decoded.lit);
  return decoded;
}

}  // namespace segcode
