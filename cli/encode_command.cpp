// Encoding: every line of text gives one line of codes. Standard input is streamed in pieces, so
// memory stays the same whatever its size; a line that must wait for its end waits in a
// SpillBuffer.
#include "encode_command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "characters.h"
#include "choice.h"
#include "failure.h"
#include "formats.h"
#include "input.h"
#include "output_options.h"
#include "spill_buffer.h"
#include "text/plain_text.h"
#include "text/text_encoder.h"
#include "wide_commands.h"

namespace segcode::cli {
namespace {

// --unknown: what a character without a shape becomes.
constexpr std::array<Choice<UnknownCharacters>, 3> kUnknownChoices{{
    {"error", UnknownCharacters::Error, ""},
    {"blank", UnknownCharacters::Blank, ""},
    {"minus", UnknownCharacters::Minus, ""},
}};

}  // namespace

UnknownCharacters ParseUnknown(const std::string& text) {
  if (const auto unknown = ChoiceNamed(kUnknownChoices, text)) {
    return *unknown;
  }
  RefuseWord("--unknown", text, "a choice", WordList(kUnknownChoices));
}

namespace {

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

// How many bytes of a line's codes wait in memory before the rest goes to a temporary file, and
// how many are written out at a time.
constexpr std::size_t kLineInMemory = std::size_t{1} << 20U;
constexpr std::size_t kBlock = std::size_t{64} * 1024;

// When the display shows the digits in reverse order, a line's codes wait for its end and are then
// written from its last block to its first, each block backwards.
template <Format F>
class ReversedSink {
public:
  ReversedSink(Output& out, const CodeTable& codes) : out_(out), codes_(codes) {}
  void Expect(std::size_t /*bytes*/) {}
  void Done() {}
  void OnDigit(const Digit& digit) {
    const auto code = static_cast<char>(codes_[digit.lit]);
    line_.Append(std::string_view(&code, 1));
  }
  void OnLineEnd() {
    bool first = true;
    for (std::uint64_t end = line_.size(); end > 0;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, end));
      end -= size;
      const std::span<const char> block = line_.View(end, size);
      char8_t* cursor = out_.Reserve(size * kMaxCodeBytes);
      for (std::size_t i = size; i > 0; --i) {
        cursor = WriteCode<F>(cursor, static_cast<std::uint8_t>(block[i - 1]), first);
        first = false;
      }
      out_.Commit(cursor);
      // The line is known to be good once it has ended, so its start may go out.
      out_.LineDone();
      out_.WriteCompleteIfFull();
    }
    out_.Commit(WriteLineEnd<F>(out_.Reserve(1)));
    out_.LineDone();
    line_.Clear();
  }

private:
  Output& out_;
  const CodeTable& codes_;
  SpillBuffer line_{kLineInMemory};
};

// The whole-text formats need a line's count before they write its array, so its digits wait
// for its end, each as a record of what its comment says.
class WholeTextSink {
public:
  WholeTextSink(Output& out, const CodeTable& codes, Format format, Heading heading, bool reversed)
      : out_(out),
        codes_(codes),
        format_(format),
        heading_(std::move(heading)),
        name_(heading_.name),
        reversed_(reversed) {}
  void OnDigit(const Digit& digit) {
    std::array<char, kRecord> record{};
    record[0] = static_cast<char>(codes_[digit.lit]);
    record[1] = static_cast<char>(digit.point);
    record[2] = static_cast<char>(digit.substituted ? 1 : 0);
    for (std::size_t i = 0; i < 4; ++i) {
      record[4 + i] = static_cast<char>((digit.character >> (8 * i)) & 0xFFU);
    }
    line_.Append(std::string_view(record.data(), record.size()));
  }
  void Expect(std::size_t /*bytes*/) {}
  void Done() {}
  void OnLineEnd() {
    // Every line's array needs a name of its own: NAME, then NAME_2, NAME_3 ...
    ++lines_;
    heading_.name = lines_ == 1 ? name_ : name_ + "_" + std::to_string(lines_);
    const std::uint64_t count = line_.size() / kRecord;
    std::string text;
    AppendWholeTextHead(text, format_, heading_, static_cast<std::size_t>(count));
    constexpr std::size_t kRecordsPerBlock = kBlock / kRecord;
    for (std::uint64_t done = 0; done < count;) {
      const auto size =
          static_cast<std::size_t>(std::min<std::uint64_t>(kRecordsPerBlock, count - done));
      const std::uint64_t start = reversed_ ? count - done - size : done;
      const std::span<const char> block = line_.View(start * kRecord, size * kRecord);
      for (std::size_t i = 0; i < size; ++i) {
        const char* record = block.data() + (reversed_ ? size - 1 - i : i) * kRecord;
        Digit digit;
        digit.point = static_cast<unsigned char>(record[1]);
        digit.substituted = record[2] != 0;
        for (std::size_t b = 0; b < 4; ++b) {
          digit.character |= char32_t{static_cast<unsigned char>(record[4 + b])} << (8 * b);
        }
        AppendWholeTextCode(text, format_, static_cast<std::uint8_t>(record[0]), DigitLabel(digit),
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
    line_.Clear();
  }

private:
  // The code, the point, whether it stands for a character without a shape, and the character.
  static constexpr std::size_t kRecord = 8;

  Output& out_;
  const CodeTable& codes_;
  Format format_;
  Heading heading_;
  std::string name_;
  bool reversed_;
  SpillBuffer line_{kLineInMemory};
  std::size_t lines_ = 0;
};

// From standard input the place is its line's; in the text of the arguments the line is named
// only when the text holds several.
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
    // From the arguments the output is all or nothing.
    out.HoldEverything();
    sink.Expect(text.size());
    const bool ok = encoder.Feed(text, sink) && encoder.Finish(sink, true);
    sink.Done();
    if (!ok) {
      out.Discard();
      throw DataError(DescribeEncodeFailure(encoder.failure(), false));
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
      throw DataError(DescribeEncodeFailure(encoder.failure(), true));
    }
  }
  sink.Expect(0);
  const bool ok = encoder.Finish(sink);
  sink.Done();
  if (!ok) {
    throw DataError(DescribeEncodeFailure(encoder.failure(), true));
  }
}

}  // namespace

void RunEncode(const EncodeOptions& options, Output& out) {
  const Display display = Resolve(options.display);
  const Format format = ParseFormat(options.format, Command::Encode);
  const UnknownCharacters unknown = ParseUnknown(options.unknown);
  const std::string name =
      CheckArrayOptions(format, options.name, kEncodeArrayName, options.progmem);

  CodeTable codes{};
  for (unsigned lit = 0; lit < codes.size(); ++lit) {
    codes[lit] = display.Code(static_cast<SegmentMask>(lit));
  }
  const bool reversed = ReversesDigits(display.mounting);
  const Font font = display.MakeFont();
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
                         Heading{display.wiring, display.polarity, display.variants, name,
                                 options.progmem, "", DrawingText(display)},
                         reversed);
      Encode(options, encoder, sink, out);
    } else {
      static_assert(InfoOf(F).writing == Writing::KernelMap);
      throw std::logic_error("encode writes no kernel map");
    }
  });
}

Runner SetUpEncode(OptionSet& options) {
  auto encode = std::make_shared<EncodeOptions>();
  AddDisplayOptions(options, encode->display);
  AddMountingOptions(options, encode->display, true);
  AddFormat(options, encode->format, Command::Encode);
  options.Value("--unknown", encode->unknown,
                "A character without a shape: " + HelpList(kUnknownChoices), "WHAT",
                Words(kUnknownChoices));
  AddProgmem(options, encode->progmem);
  AddName(options, encode->name);
  options.Operands("TEXT", encode->texts, "Texts, joined with one space");
  auto wide = std::make_shared<WideOptions>();
  AddWideOptions(options, *wide, true, false);
  return [encode, wide](Output& out) {
    const DigitKind kind = ResolveKind(*wide, {&encode->display.wiring});
    if (kind == DigitKind::Seven) {
      RunEncode(*encode, out);
    } else {
      RunWideEncode(kind, *encode, *wide, out);
    }
  };
}

std::string FailurePlace(const EncodeFailure& failure, bool fromInput) {
  std::string where;
  if (fromInput || failure.line > 1) {
    where = "line " + std::to_string(failure.line) + ", ";
  }
  const std::string of = fromInput ? "" : " of the text";
  if (failure.kind == EncodeFailure::Kind::NotUtf8) {
    return where + "byte offset " + std::to_string(failure.offset) + of;
  }
  return where + "character " + std::to_string(failure.column) + of;
}

std::string DescribeEncodeFailure(const EncodeFailure& failure, bool fromInput) {
  if (failure.kind == EncodeFailure::Kind::NotUtf8) {
    return NotUtf8Message(failure.byte, FailurePlace(failure, fromInput));
  }
  return NoShapeMessage(failure.character, FailurePlace(failure, fromInput));
}

}  // namespace segcode::cli
