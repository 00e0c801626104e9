// Encoding: every line of text gives one line of codes. Standard input is streamed in pieces, so
// memory stays the same whatever its size; only the whole-text formats hold one line's codes.
#include "encode_command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "failure.h"
#include "formats.h"
#include "input.h"
#include "text_encoder.h"

namespace segcode::cli {
namespace {

UnknownCharacters ParseUnknown(const std::string& text) {
  if (text == "error") {
    return UnknownCharacters::Error;
  }
  if (text == "blank") {
    return UnknownCharacters::Blank;
  }
  if (text == "minus") {
    return UnknownCharacters::Minus;
  }
  throw UsageError("--unknown '" + text + "': not a choice (error, blank, minus)");
}

using CodeTable = std::array<std::uint8_t, 256>;

// Codes of the streaming formats go straight into the output buffer; when the display shows the
// digits in reverse order, a line's codes wait for its end.
class StreamSink {
public:
  StreamSink(Output& out, const CodeTable& codes, Format format, bool reversed)
      : out_(out), buffer_(out.buffer()), codes_(codes), format_(format), reversed_(reversed) {}
  void OnDigit(const Digit& digit) {
    if (reversed_) {
      line_.push_back(codes_[digit.lit]);
      return;
    }
    AppendCode(buffer_, format_, codes_[digit.lit], first_);
    first_ = false;
  }
  void OnLineEnd() {
    std::reverse(line_.begin(), line_.end());
    for (const std::uint8_t code : line_) {
      AppendCode(buffer_, format_, code, first_);
      first_ = false;
    }
    line_.clear();
    EndCodeLine(buffer_, format_);
    first_ = true;
    out_.LineDone();
  }

private:
  Output& out_;
  std::string& buffer_;
  const CodeTable& codes_;
  Format format_;
  bool reversed_;
  bool first_ = true;
  std::vector<std::uint8_t> line_;
};

// The whole-text formats need a line's codes before they write its array.
class WholeTextSink {
public:
  WholeTextSink(Output& out, const CodeTable& codes, Format format, Heading heading, bool reversed)
      : out_(out),
        codes_(codes),
        format_(format),
        heading_(std::move(heading)),
        name_(heading_.name),
        reversed_(reversed) {}
  void OnDigit(const Digit& digit) { line_.push_back({codes_[digit.lit], DigitLabel(digit)}); }
  void OnLineEnd() {
    // Every line's array needs a name of its own: NAME, then NAME_2, NAME_3 ...
    ++lines_;
    heading_.name = lines_ == 1 ? name_ : name_ + "_" + std::to_string(lines_);
    if (reversed_) {
      std::reverse(line_.begin(), line_.end());
    }
    AppendWholeText(out_.buffer(), format_, heading_, line_);
    line_.clear();
    out_.LineDone();
  }

private:
  Output& out_;
  const CodeTable& codes_;
  Format format_;
  Heading heading_;
  std::string name_;
  bool reversed_;
  std::vector<LabelledCode> line_;
  std::size_t lines_ = 0;
};

std::string Describe(const EncodeFailure& failure, bool fromInput) {
  std::string where;
  if (fromInput) {
    where = "line " + std::to_string(failure.line) + ", ";
  }
  if (failure.kind == EncodeFailure::Kind::NoShape) {
    where += "character " + std::to_string(failure.column);
    where += fromInput ? "" : " of the text";
    return Quoted(failure.character) + " (" + where + ") has no shape";
  }
  std::array<char, 8> byte{};
  std::snprintf(byte.data(), byte.size(), "0x%02X", failure.byte);
  where += "byte offset " + std::to_string(failure.offset);
  where += fromInput ? "" : " of the text";
  return "byte " + std::string(byte.data()) + " (" + where + ") is not UTF-8";
}

template <typename Sink>
void Encode(const EncodeOptions& options, TextEncoder& encoder, Sink& sink, Output& out) {
  const bool fromInput =
      options.texts.empty() || (options.texts.size() == 1 && options.texts[0] == "-");
  if (!fromInput) {
    std::string text;
    for (std::size_t i = 0; i < options.texts.size(); ++i) {
      text += i == 0 ? "" : " ";
      text += options.texts[i];
    }
    if (!encoder.Feed(text, sink) || !encoder.Finish(sink, true)) {
      throw DataError(Describe(encoder.failure(), false));
    }
    return;
  }
  Input input(STDIN_FILENO);
  while (true) {
    // Whatever is complete goes out before the program may wait for more input.
    out.WriteComplete();
    const std::string_view piece = input.Read();
    if (piece.empty()) {
      break;
    }
    if (!encoder.Feed(piece, sink)) {
      throw DataError(Describe(encoder.failure(), true));
    }
  }
  if (!encoder.Finish(sink)) {
    throw DataError(Describe(encoder.failure(), true));
  }
}

}  // namespace

void RunEncode(const EncodeOptions& options, Output& out) {
  const Display display = Resolve(options.display);
  const Format format = ParseFormat(options.format, false);
  const UnknownCharacters unknown = ParseUnknown(options.unknown);
  if (options.progmem && format != Format::C) {
    throw UsageError("--progmem: only the c format has PROGMEM");
  }
  if (!IsIdentifier(options.name)) {
    throw UsageError("--name '" + options.name + "': not a C or Python name");
  }

  CodeTable codes{};
  for (unsigned lit = 0; lit < codes.size(); ++lit) {
    codes[lit] = WithPolarity(
        display.wiring.Encode(Mounted(static_cast<SegmentMask>(lit), display.mounting)),
        display.polarity);
  }
  const bool reversed = ReversesDigits(display.mounting);
  const Font font(display.variants);
  TextEncoder encoder(font, unknown);
  if (IsWholeText(format)) {
    WholeTextSink sink(out, codes, format,
                       Heading{display.wiring, display.polarity, display.variants, options.name,
                               options.progmem, ""},
                       reversed);
    Encode(options, encoder, sink, out);
  } else {
    StreamSink sink(out, codes, format, reversed);
    Encode(options, encoder, sink, out);
  }
}

}  // namespace segcode::cli
