// Conversion works on segments, not characters, so any code converts, with a shape or without.
#include "convert_command.h"

#include <cstdint>

#include "code_input.h"
#include "conversion.h"
#include "decoding.h"
#include "failure.h"
#include "formats.h"
#include "quoting.h"
#include "spill_buffer.h"

namespace segcode::cli {
namespace {

Wiring WiringOf(const std::optional<std::string>& text, const char* option) {
  if (!text) {
    throw UsageError(std::string(option) + " is needed: a preset or eight segment names");
  }
  const Expected<Wiring> wiring = ParseWiring(*text);
  if (!wiring) {
    throw UsageError(std::string(option) + " " + QuotedText(*text) + ": " + wiring.error());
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

// The streaming formats write a line of codes for each line of input that has any; the whole-text
// formats make one array of all of them, which waits in a SpillBuffer for its count.
constexpr std::size_t kBlock = std::size_t{64} * 1024;

class ConvertSink final : public CodeScanner::Sink {
public:
  ConvertSink(const ConvertOptions& options, Format format, Output& out)
      : from_(WiringOf(options.from, "--from")),
        fromPolarity_(options.fromAnode ? Polarity::CommonAnode : Polarity::CommonCathode),
        to_(WiringOf(options.to, "--to")),
        toPolarity_(options.toAnode ? Polarity::CommonAnode : Polarity::CommonCathode),
        format_(format),
        out_(out) {}

  void OnCode(std::uint8_t code) override {
    const std::uint8_t moved = Convert(code, from_, fromPolarity_, to_, toPolarity_);
    if (IsWholeText(format_)) {
      codes_.Append(std::string_view(reinterpret_cast<const char*>(&moved), 1));
      return;
    }
    WithStreamFormat(format_, [&]<Format F>() {
      out_.Commit(WriteCode<F>(out_.Reserve(kMaxCodeBytes), moved, first_));
    });
    first_ = false;
  }

  void OnLineEnd() override {
    if (IsWholeText(format_) || first_) {
      return;
    }
    WithStreamFormat(format_, [&]<Format F>() { out_.Commit(WriteLineEnd<F>(out_.Reserve(1))); });
    out_.LineDone();
    first_ = true;
  }

  void Finish(const std::string& name) {
    if (!IsWholeText(format_) || codes_.empty()) {
      return;
    }
    const Font font;
    const std::uint64_t count = codes_.size();
    std::string text;
    AppendWholeTextHead(text, format_, Heading{to_, toPolarity_, {}, name, false, ""},
                        static_cast<std::size_t>(count));
    for (std::uint64_t done = 0; done < count;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
      const std::span<const char> block = codes_.View(done, size);
      for (std::size_t i = 0; i < size; ++i) {
        const auto code = static_cast<std::uint8_t>(block[i]);
        AppendWholeTextCode(text, format_, code, Label(Decode(code, to_, toPolarity_, font)),
                            done + i == 0);
      }
      out_.Append(text);
      text.clear();
      out_.LineDone();
      out_.WriteCompleteIfFull();
      done += size;
    }
    AppendWholeTextTail(text, format_, static_cast<std::size_t>(count));
    out_.Append(text);
    out_.LineDone();
  }

private:
  Wiring from_;
  Polarity fromPolarity_;
  Wiring to_;
  Polarity toPolarity_;
  Format format_;
  Output& out_;
  bool first_ = true;
  SpillBuffer codes_{std::size_t{1} << 20U};
};

}  // namespace

void RunConvert(const ConvertOptions& options, Output& out) {
  // The wirings are named first when both they and the format are wrong.
  WiringOf(options.from, "--from");
  WiringOf(options.to, "--to");
  const Format format = ParseFormat(options.format, false);
  if (!IsIdentifier(options.name)) {
    throw UsageError("--name " + QuotedText(options.name) + ": not a C or Python name");
  }
  ConvertSink sink(options, format, out);
  ReadCodes(options.codes, sink, out);
  sink.Finish(options.name);
}

}  // namespace segcode::cli
