// Decoding. Every code is checked before anything is written, so a bad one leaves standard
// output empty; a pasted table is small, so standard input is read whole.
#include "decode_command.h"

#include <unistd.h>

#include <cstdint>

#include "code_text.h"
#include "decoding.h"
#include "failure.h"
#include "formats.h"
#include "input.h"

namespace segcode::cli {
namespace {

void ParseInto(std::string_view list, std::vector<std::uint8_t>& codes) {
  for (const std::string_view piece : SplitCodeList(list)) {
    const Expected<std::uint8_t> code = ParseCode(piece);
    if (!code) {
      throw UsageError(code.error());
    }
    codes.push_back(*code);
  }
}

}  // namespace

void RunDecode(const DecodeOptions& options, bool terminal, Output& out) {
  const Display display = Resolve(options.display);
  std::vector<std::uint8_t> codes;
  if (options.codes.empty()) {
    std::string text;
    Input input(STDIN_FILENO);
    for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
      text += piece;
    }
    ParseInto(text, codes);
  } else {
    for (const std::string& argument : options.codes) {
      ParseInto(argument, codes);
    }
  }

  const Font font(display.variants);
  std::vector<Decoded> decoded;
  decoded.reserve(codes.size());
  for (const std::uint8_t code : codes) {
    decoded.push_back(Decode(code, display.wiring, display.polarity, font));
  }
  std::string buffer;
  if (options.art || (terminal && !options.noArt)) {
    std::vector<SegmentMask> digits;
    digits.reserve(decoded.size());
    for (const Decoded& d : decoded) {
      digits.push_back(d.lit);
    }
    AppendArt(buffer, digits);
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    AppendDecoded(buffer, codes[i], decoded[i]);
  }
  out.Append(buffer);
  out.LineDone();
}

}  // namespace segcode::cli
