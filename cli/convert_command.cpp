// Conversion works on segments, not characters, so any code converts, with a shape or without.
#include "convert_command.h"

#include <cstdint>
#include <stdexcept>

#include "code_arguments.h"
#include "conversion.h"
#include "decoding.h"
#include "display_options.h"
#include "failure.h"
#include "formats.h"

namespace segcode::cli {
namespace {

Wiring WiringOf(const std::optional<std::string>& text, const char* option) {
  if (!text) {
    throw UsageError(std::string(option) + " is needed: a preset or eight segment names");
  }
  return ResolveWiring(*text, option);
}

// What a converted code shows, for the comments of a C array or a Python tuple.
std::string Label(const Decoded& decoded) {
  const bool point = IsLit(decoded.lit, Segment::Dp);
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
  const Format format = ParseFormat(options.format, Command::Convert);
  CheckArrayOptions(format, options.name, false);
  const std::vector<std::uint8_t> codes = ReadCodes(options.codes);
  if (codes.empty()) {
    return;
  }

  WithFormat(format, [&]<Format F>() {
    if constexpr (InfoOf(F).writing == Writing::Stream) {
      char8_t* const start = out.Reserve(codes.size() * kMaxCodeBytes + 1);
      char8_t* end = start;
      for (const std::uint8_t code : codes) {
        end = WriteCode<F>(end, Convert(code, from, fromPolarity, to, toPolarity), end == start);
      }
      out.Commit(WriteLineEnd<F>(end));
    } else if constexpr (InfoOf(F).writing == Writing::WholeText) {
      std::string text;
      const Font font;
      std::vector<LabelledCode> converted;
      converted.reserve(codes.size());
      for (const std::uint8_t code : codes) {
        const std::uint8_t moved = Convert(code, from, fromPolarity, to, toPolarity);
        converted.push_back({moved, Label(Decode(moved, to, toPolarity, font))});
      }
      AppendWholeText(text, F, Heading{to, toPolarity, {}, options.name, false, ""}, converted);
      out.Append(text);
    } else {
      static_assert(InfoOf(F).writing == Writing::KernelMap);
      throw std::logic_error("convert writes no kernel map");
    }
  });
  out.LineDone();
}

}  // namespace segcode::cli
