// Encoding: every line of text gives one line of codes. Standard input is streamed in pieces, so
// memory stays the same whatever its size; only the whole-text formats hold one line's codes.
#include "encode_command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "characters.h"
#include "failure.h"
#include "formats.h"
#include "input.h"
#include "text_encoder.h"

namespace segcode::cli {
namespace {

constexpr std::array<UnknownChoice, 3> kUnknownChoices{{
    {"error", UnknownCharacters::Error},
    {"blank", UnknownCharacters::Blank},
    {"minus", UnknownCharacters::Minus},
}};

UnknownCharacters ParseUnknown(const std::string& text) {
  std::string names;
  for (const UnknownChoice& choice : kUnknownChoices) {
    if (choice.name == text) {
      return choice.unknown;
    }
    names += (names.empty() ? "" : ", ") + std::string(choice.name);
  }
  throw UsageError("--unknown '" + text + "': not a choice (" + names + ")");
}

using CodeTable = std::array<std::uint8_t, 256>;

// Codes of the streaming formats are written in place into the output buffer, which has room
// for the most a piece of input can give before the piece is fed.
template <Format F>
class StreamSink {
public:
  // What the encoder's plain runs write through, held in its registers.
  struct Writer {
    // One byte a code and nothing at a line end, which lets the encoder write whole blocks.
    static constexpr bool kOneByteCodes = F == Format::Raw;
    char8_t* cursor;
    bool first;
    const CodeTable* codes;
    void OnDigit(const Digit& digit) {
      cursor = WriteCode<F>(cursor, (*codes)[digit.lit], first);
      first = false;
    }
  };

  StreamSink(Output& out, const CodeTable& codes) : out_(out), codes_(codes) {}
  [[nodiscard]] Writer Writer() const { return {cursor_, first_, &codes_}; }
  void Take(const struct Writer& writer) {
    cursor_ = writer.cursor;
    first_ = writer.first;
  }
  // Room for the codes of `bytes` more input bytes, and for the digit still held back.
  void Expect(std::size_t bytes) { cursor_ = out_.Reserve((bytes + 2) * kMaxCodeBytes); }
  void Done() { out_.Commit(cursor_); }
  void OnDigit(const Digit& digit) {
    cursor_ = WriteCode<F>(cursor_, codes_[digit.lit], first_);
    first_ = false;
  }
  void OnLineEnd() {
    cursor_ = WriteLineEnd<F>(cursor_);
    first_ = true;
    out_.Commit(cursor_);
    out_.LineDone();
  }

private:
  Output& out_;
  const CodeTable& codes_;
  char8_t* cursor_ = nullptr;
  bool first_ = true;
};

// When the display shows the digits in reverse order, a line's codes wait for its end; memory
// then grows with the longest line rather than staying the same.
template <Format F>
class ReversedSink {
public:
  ReversedSink(Output& out, const CodeTable& codes) : out_(out), codes_(codes) {}
  void Expect(std::size_t /*bytes*/) {}
  void Done() {}
  void OnDigit(const Digit& digit) { line_.push_back(codes_[digit.lit]); }
  void OnLineEnd() {
    char8_t* const start = out_.Reserve(line_.size() * kMaxCodeBytes + 1);
    char8_t* end = start;
    for (std::size_t i = line_.size(); i > 0; --i) {
      end = WriteCode<F>(end, line_[i - 1], end == start);
    }
    out_.Commit(WriteLineEnd<F>(end));
    out_.LineDone();
    line_.clear();
  }

private:
  Output& out_;
  const CodeTable& codes_;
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
  void Expect(std::size_t /*bytes*/) {}
  void Done() {}
  void OnLineEnd() {
    // Every line's array needs a name of its own: NAME, then NAME_2, NAME_3 ...
    ++lines_;
    heading_.name = lines_ == 1 ? name_ : name_ + "_" + std::to_string(lines_);
    if (reversed_) {
      std::reverse(line_.begin(), line_.end());
    }
    std::string text;
    AppendWholeText(text, format_, heading_, line_);
    out_.Append(text);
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
  const std::string of = fromInput ? "" : " of the text";
  if (failure.kind == EncodeFailure::Kind::NoShape) {
    return NoShapeMessage(failure.character,
                          where + "character " + std::to_string(failure.column) + of);
  }
  return NotUtf8Message(failure.byte, where + "byte offset " + std::to_string(failure.offset) + of);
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
    sink.Expect(text.size());
    const bool ok = encoder.Feed(text, sink) && encoder.Finish(sink, true);
    sink.Done();
    if (!ok) {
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
    sink.Expect(piece.size());
    const bool ok = encoder.Feed(piece, sink);
    sink.Done();
    if (!ok) {
      throw DataError(Describe(encoder.failure(), true));
    }
  }
  sink.Expect(0);
  const bool ok = encoder.Finish(sink);
  sink.Done();
  if (!ok) {
    throw DataError(Describe(encoder.failure(), true));
  }
}

}  // namespace

void RunEncode(const EncodeOptions& options, Output& out) {
  const Display display = Resolve(options.display);
  const Format format = ParseFormat(options.format, Command::Encode);
  const UnknownCharacters unknown = ParseUnknown(options.unknown);
  CheckArrayOptions(format, options.name, options.progmem);

  CodeTable codes{};
  for (unsigned lit = 0; lit < codes.size(); ++lit) {
    codes[lit] = WithPolarity(
        display.wiring.Encode(Mounted(static_cast<SegmentMask>(lit), display.mounting)),
        display.polarity);
  }
  const bool reversed = ReversesDigits(display.mounting);
  const Font font(display.variants);
  TextEncoder encoder(font, unknown);
  WithFormat(format, [&]<Format F>() {
    if constexpr (InfoOf(F).writing == Writing::Stream) {
      if (reversed) {
        ReversedSink<F> sink(out, codes);
        Encode(options, encoder, sink, out);
      } else {
        StreamSink<F> sink(out, codes);
        Encode(options, encoder, sink, out);
      }
    } else if constexpr (InfoOf(F).writing == Writing::WholeText) {
      WholeTextSink sink(out, codes, F,
                         Heading{display.wiring, display.polarity, display.variants, options.name,
                                 options.progmem, ""},
                         reversed);
      Encode(options, encoder, sink, out);
    } else {
      static_assert(InfoOf(F).writing == Writing::KernelMap);
      throw std::logic_error("encode writes no kernel map");
    }
  });
}

std::span<const UnknownChoice> UnknownChoices() { return kUnknownChoices; }

}  // namespace segcode::cli
