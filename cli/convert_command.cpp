// Conversion works on segments, not characters, so any code converts, with a shape or without.
#include "convert_command.h"

#include <cstdint>

#include "code_arguments.h"
#include "conversion.h"
#include "decoding.h"
#include "failure.h"
#include "formats.h"

namespace segcode::cli {
namespace {

Wiring WiringOf(const std::optional<std::string>& text, const char* option) {
  if (!text) {
    throw UsageError(std::string(option) + " is needed: a preset or eight segment names");
  }
  const Expected<Wiring> wiring = ParseWiring(*text);
  if (!wiring) {
    throw UsageError(std::string(option) + " '" + *text + "': " + wiring.error());
  }
  return *wiring;
}

// What a converted code shows, for the comments of a C array or a Python tuple.
std::string Label(const Decoded& decoded) {
  const bool point = (decoded.lit & (1U << static_cast<unsigned>(Segment::Dp))) != 0;
  std::string label;
  for (const char32_t c : decoded.characters) {
    if (c != U' ' || !point) {
      label += (label.empty() ? "" : " ") + CharacterLabel(c);
    }
  }
  if (point) {
    label += label.empty() ? "dp" : " with dp";
  }
  return label.empty() ? "no character" : label;
}

}  // namespace

void RunConvert(const ConvertOptions& options, Output& out) {
  const Wiring from = WiringOf(options.from, "--from");
  const Wiring to = WiringOf(options.to, "--to");
  const Polarity fromPolarity = options.fromAnode ? Polarity::CommonAnode : Polarity::CommonCathode;
  const Polarity toPolarity = options.toAnode ? Polarity::CommonAnode : Polarity::CommonCathode;
  const Format format = ParseFormat(options.format, false);
  if (!IsIdentifier(options.name)) {
    throw UsageError("--name '" + options.name + "': not a C or Python name");
  }
  const std::vector<std::uint8_t> codes = ReadCodes(options.codes);
  if (codes.empty()) {
    return;
  }

  std::string& buffer = out.buffer();
  if (IsWholeText(format)) {
    const Font font;
    std::vector<LabelledCode> converted;
    converted.reserve(codes.size());
    for (const std::uint8_t code : codes) {
      const std::uint8_t moved = Convert(code, from, fromPolarity, to, toPolarity);
      converted.push_back({moved, Label(Decode(moved, to, toPolarity, font))});
    }
    AppendWholeText(buffer, format, Heading{to, toPolarity, {}, options.name, false, ""},
                    converted);
  } else {
    bool first = true;
    for (const std::uint8_t code : codes) {
      AppendCode(buffer, format, Convert(code, from, fromPolarity, to, toPolarity), first);
      first = false;
    }
    EndCodeLine(buffer, format);
  }
  out.LineDone();
}

}  // namespace segcode::cli
