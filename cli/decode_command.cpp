// Decoding. Every code is checked before anything is written, so a bad one leaves standard
// output empty; a pasted table is small, so standard input is read whole.
#include "decode_command.h"

#include <algorithm>
#include <cstdint>

#include "code_arguments.h"
#include "decoding.h"
#include "formats.h"

namespace segcode::cli {

void RunDecode(const DecodeOptions& options, bool terminal, Output& out) {
  const Display display = Resolve(options.display);
  const std::vector<std::uint8_t> codes = ReadCodes(options.codes);

  const Font font(display.variants);
  std::vector<Decoded> decoded;
  decoded.reserve(codes.size());
  for (const std::uint8_t code : codes) {
    decoded.push_back(Decode(code, display.wiring, display.polarity, font, display.mounting));
  }
  std::string buffer;
  if (options.art || (terminal && !options.noArt)) {
    std::vector<SegmentMask> digits;
    digits.reserve(decoded.size());
    for (const Decoded& d : decoded) {
      digits.push_back(d.lit);
    }
    // The drawing shows the digits as the reader sees them; the lines keep the codes' order.
    if (ReversesDigits(display.mounting)) {
      std::reverse(digits.begin(), digits.end());
    }
    AppendArt(buffer, digits, display.mounting);
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    AppendDecoded(buffer, codes[i], decoded[i]);
  }
  out.Append(buffer);
  out.LineDone();
}

}  // namespace segcode::cli
