// Decoding. Every code is checked before anything is written, so a bad one leaves standard
// output empty; a pasted table is small, so standard input is read whole.
#include "decode_command.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "code_arguments.h"
#include "decoding.h"
#include "formats.h"
#include "kernel_map.h"

namespace segcode::cli {

void RunDecode(const DecodeOptions& options, bool terminal, Output& out) {
  const Display display = Resolve(options.display);
  if (!options.format.empty()) {
    CheckMapFormat(options.format, options.codes);
    // The map names its own characters in its own bit order: each line is a character's shape.
    const auto map = ReadKernelMapInput();
    std::string buffer;
    for (std::size_t i = 0; i < map.size(); ++i) {
      if (map[i] != 0) {
        AppendDecoded(buffer, map[i], Decoded{map[i], {static_cast<char32_t>(i)}});
      }
    }
    out.Append(buffer);
    out.LineDone();
    return;
  }
  const std::vector<std::uint8_t> codes = ReadCodes(options.codes);

  const Font font = display.MakeFont();
  std::vector<Decoded> decoded;
  decoded.reserve(codes.size());
  for (const std::uint8_t code : codes) {
    Decoded d = Decode(code, display.wiring, display.polarity, font, display.mounting);
    if (display.point != PointMode::AsDrawn) {
      // dp held the same in every code says nothing of the character.
      d.lit = WithPointMode(d.lit, PointMode::Off);
      d.characters = font.CharactersOf(d.lit);
    }
    decoded.push_back(std::move(d));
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
