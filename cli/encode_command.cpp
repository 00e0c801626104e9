// Encoding: every line of text gives one line of codes, for digits of every kind. Standard input is
// streamed in pieces, so memory stays the same whatever its size; a line that must wait for its
// end waits in a SpillBuffer. The encoders and the sinks their fast runs write through are the
// kind's own: seven-segment codes are a byte a digit from a table of 256, wider ones a word.
#include "encode_command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "characters.h"
#include "choice.h"
#include "failure.h"
#include "formats.h"
#include "input.h"
#include "kind_options.h"
#include "output_options.h"
#include "spill_buffer.h"
#include "text/plain_text.h"
#include "text/text_encoder.h"
#include "text/text_messages.h"
#include "text/wide_text_encoder.h"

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

// The code of every seven-segment set of lit segments.
using CodeTable = std::array<std::uint8_t, 256>;

// The code of `lit`: looked up in a seven-segment table, or made for a wider digit.
std::uint32_t CodeOf(const CodeTable& codes, DigitMask lit) { return codes[lit & 0xFFU]; }
std::uint32_t CodeOf(const DisplayCoder& coder, DigitMask lit) { return coder(lit); }

// What a comment says of a digit of an encoded text: its character, the point that lit its dp,
// and whether the character has no shape.
struct DigitNote {
  char32_t character;
  char32_t point;
  bool substituted;
};

// How a comment names a digit, such as "1." or "K (no shape)".
std::string DigitLabel(const DigitNote& digit) {
  std::string label = digit.character == 0 ? "" : CharacterLabel(digit.character);
  if (digit.point != 0) {
    label += static_cast<char>(digit.point);
  }
  if (digit.substituted) {
    label += " (no shape)";
  }
  return label;
}

// Codes of the streaming formats are written in place into the output buffer, which has room
// for the most a piece of input can give before the piece is fed. `Codes` is the seven-segment
// table, whose codes are bytes, or a wider digit's coder.
template <Format F, typename Codes>
class StreamSink {
  static constexpr bool kBytes = std::is_same_v<Codes, CodeTable>;
  // A byte's form is known when compiling, so the format's loops are too, and the writer holds
  // nothing for it.
  struct ByteForm {
    constexpr operator CodeForm() const { return {}; }  // NOLINT(google-explicit-constructor)
  };
  using Form = std::conditional_t<kBytes, ByteForm, CodeForm>;

public:
  // What the encoder's plain runs write through, held in its registers.
  struct Writer {
    // One byte a code and nothing at a line end, which lets the encoder write whole blocks.
    static constexpr bool kOneByteCodes = F == Format::Raw && kBytes;
    char8_t* cursor;
    bool first;
    const Codes* codes;
    [[no_unique_address]] Form form;
    template <typename Digit>
    void OnDigit(const Digit& digit) {
      cursor = WriteCode<F>(cursor, CodeOf(*codes, digit.lit), form, first);
      first = false;
    }
  };

  StreamSink(Output& out, const Codes& codes, CodeForm form)
      : out_(out), writer_{nullptr, true, &codes, FormOf(form)} {}
  [[nodiscard]] Writer Writer() const { return writer_; }
  void Take(const struct Writer& writer) { writer_ = writer; }
  // Room for the codes of `bytes` more input bytes, and for the digit still held back.
  void Expect(std::size_t bytes) {
    const auto maxBytes = InfoOf(F).writer->maxBytes;
    writer_.cursor = out_.Reserve((bytes + 2) * maxBytes(writer_.form));
  }
  void Done() { out_.Commit(writer_.cursor); }
  template <typename Digit>
  void OnDigit(const Digit& digit) {
    writer_.OnDigit(digit);
  }
  void OnLineEnd() {
    writer_.cursor = WriteLineEnd<F>(writer_.cursor);
    writer_.first = true;
    out_.Commit(writer_.cursor);
    out_.LineDone();
  }

private:
  static Form FormOf(CodeForm form) {
    if constexpr (kBytes) {
      return {};
    } else {
      return form;
    }
  }

  Output& out_;
  struct Writer writer_;
};

// Raw codes of 16 bits in plain ASCII text, written by the wide encoder's own run a lookup a
// byte: the sink hands it each character's code as two bytes in output order.
class RawWordSink {
public:
  RawWordSink(Output& out, const DisplayCoder& coder, bool big, const DigitFont& font)
      : out_(out), coder_(coder), big_(big) {
    for (char32_t c = 0; c < words_.ascii.size(); ++c) {
      if (const auto shape = font.Shape(c)) {
        words_.ascii[c] = Stored(coder(*shape));
      }
    }
    const DigitMask dp = DigitMask{1} << DpIndex(font.kind());
    words_.dpFlip = Stored(coder(dp) ^ coder(0));
    words_.dpAlone = Stored(coder(dp));
  }
  void Expect(std::size_t bytes) { cursor_ = out_.Reserve((bytes + 2) * 2); }
  void Done() { out_.Commit(cursor_); }
  void OnDigit(const WideDigit& digit) {
    const std::uint16_t word = Stored(coder_(digit.lit));
    std::memcpy(cursor_, &word, 2);
    cursor_ += 2;
  }
  void OnLineEnd() { LineEndAt(cursor_); }

  // The encoder's own run over plain text.
  [[nodiscard]] const WideRawWords& RawWords() const { return words_; }
  [[nodiscard]] char8_t* Cursor() const { return cursor_; }
  void LineEndAt(char8_t* at) {
    cursor_ = at;
    out_.Commit(at);
    out_.LineDone();
  }
  void MoveTo(char8_t* at) { cursor_ = at; }

private:
  // A code as the two bytes it is written as, read back as a word in memory's order.
  [[nodiscard]] std::uint16_t Stored(std::uint32_t code) const {
    std::array<char8_t, 2> bytes{};
    writers::Raw::Code(bytes.data(), code, CodeForm{16, big_}, true);
    std::uint16_t word = 0;
    std::memcpy(&word, bytes.data(), 2);
    return word;
  }

  Output& out_;
  const DisplayCoder& coder_;
  bool big_;
  WideRawWords words_;
  char8_t* cursor_ = nullptr;
};

// How many bytes of a line's codes wait in memory before the rest goes to a temporary file, and
// how many are written out at a time.
constexpr std::size_t kLineInMemory = std::size_t{1} << 20U;
constexpr std::size_t kBlock = std::size_t{64} * 1024;

// The bytes a code waits as: one for seven segments, four for the wider kinds.
template <typename Codes>
constexpr std::size_t kCodeBytes = std::is_same_v<Codes, CodeTable> ? 1 : 4;

// When the display shows the digits in reverse order, a line's codes wait for its end and are then
// written from its last block to its first, each block backwards.
template <Format F, typename Codes>
class ReversedSink {
  static constexpr std::size_t kBytes = kCodeBytes<Codes>;

public:
  // A byte's form is known when compiling.
  ReversedSink(Output& out, const Codes& codes, CodeForm form)
      : out_(out), codes_(codes), form_(kBytes == 1 ? CodeForm{} : form) {}
  void Expect(std::size_t /*bytes*/) {}
  void Done() {}
  template <typename Digit>
  void OnDigit(const Digit& digit) {
    const std::uint32_t code = CodeOf(codes_, digit.lit);
    if constexpr (kBytes == 1) {
      const auto byte = static_cast<char>(code);
      line_.Append(std::string_view(&byte, 1));
    } else {
      std::array<char, kBytes> bytes{};
      std::memcpy(bytes.data(), &code, kBytes);
      line_.Append(std::string_view(bytes.data(), kBytes));
    }
  }
  void OnLineEnd() {
    bool first = true;
    const auto maxBytes = InfoOf(F).writer->maxBytes;
    for (std::uint64_t end = line_.size() / kBytes; end > 0;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, end));
      end -= size;
      const std::span<const char> block = line_.View(end * kBytes, size * kBytes);
      char8_t* cursor = out_.Reserve(size * maxBytes(form_));
      for (std::size_t i = size; i > 0; --i) {
        std::uint32_t code = 0;
        if constexpr (kBytes == 1) {
          code = static_cast<std::uint8_t>(block[i - 1]);
        } else {
          std::memcpy(&code, block.data() + (i - 1) * kBytes, kBytes);
        }
        cursor = WriteCode<F>(cursor, code, kBytes == 1 ? CodeForm{} : form_, first);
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
  const Codes& codes_;
  CodeForm form_;
  SpillBuffer line_{kLineInMemory};
};

// The whole-text formats need a line's count before they write its array, so its digits wait
// for its end, each as a record of what its comment says.
template <typename Codes>
class WholeTextSink {
public:
  WholeTextSink(Output& out, const Codes& codes, Format format, Heading heading, bool reversed)
      : out_(out),
        codes_(codes),
        writer_(WriterOf(format)),
        heading_(std::move(heading)),
        name_(heading_.name),
        reversed_(reversed) {}
  template <typename Digit>
  void OnDigit(const Digit& digit) {
    std::array<char, kRecord> record{};
    const std::uint32_t code = CodeOf(codes_, digit.lit);
    std::memcpy(record.data(), &code, kBytes);
    record[kBytes] = static_cast<char>(digit.point);
    record[kBytes + 1] = static_cast<char>(digit.substituted ? 1 : 0);
    std::memcpy(record.data() + kCharacter, &digit.character, 4);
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
    writer_.head(text, heading_, static_cast<std::size_t>(count));
    constexpr std::size_t kRecordsPerBlock = kBlock / kRecord;
    for (std::uint64_t done = 0; done < count;) {
      const auto size =
          static_cast<std::size_t>(std::min<std::uint64_t>(kRecordsPerBlock, count - done));
      const std::uint64_t start = reversed_ ? count - done - size : done;
      const std::span<const char> block = line_.View(start * kRecord, size * kRecord);
      for (std::size_t i = 0; i < size; ++i) {
        const char* record = block.data() + (reversed_ ? size - 1 - i : i) * kRecord;
        std::uint32_t code = 0;
        std::memcpy(&code, record, kBytes);
        char32_t character = 0;
        std::memcpy(&character, record + kCharacter, 4);
        writer_.item(text, code, heading_.width,
                     DigitLabel({character, static_cast<unsigned char>(record[kBytes]),
                                 record[kBytes + 1] != 0}),
                     done + i == 0);
      }
      out_.Append(text);
      text.clear();
      out_.LineDone();
      out_.WriteCompleteIfFull();
      done += size;
    }
    writer_.tail(text, static_cast<std::size_t>(count));
    out_.Append(text);
    out_.LineDone();
    line_.Clear();
  }

private:
  // The code, the point, whether it stands for a character without a shape, and the character.
  static constexpr std::size_t kBytes = kCodeBytes<Codes>;
  static constexpr std::size_t kCharacter = kBytes == 1 ? 4 : 8;
  static constexpr std::size_t kRecord = kCharacter + 4;

  Output& out_;
  const Codes& codes_;
  const FormatWriter& writer_;
  Heading heading_;
  std::string name_;
  bool reversed_;
  SpillBuffer line_{kLineInMemory};
  std::size_t lines_ = 0;
};

// From standard input the place is its line's; in the text of the arguments the line is named
// only when the text holds several. `wiring` names the wiring a point may find no dp in.
template <typename Encoder, typename Sink>
void Encode(const EncodeOptions& options, Encoder& encoder, Sink& sink, Output& out,
            const std::string& wiring) {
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
      throw DataError(DescribeEncodeFailure(encoder.failure(), false, wiring));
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
      throw DataError(DescribeEncodeFailure(encoder.failure(), true, wiring));
    }
  }
  sink.Expect(0);
  const bool ok = encoder.Finish(sink);
  sink.Done();
  if (!ok) {
    throw DataError(DescribeEncodeFailure(encoder.failure(), true, wiring));
  }
}

// What encode writes with, once the options are read.
struct Encoding {
  const EncodeOptions& options;
  const Display& display;
  Format format;
  CodeForm form;
  Heading heading;
  bool reversed;
  std::string wiring;
};

// Runs `encoder` into the sink the format and the mounting ask for; `codes` gives each lit set its
// code.
template <typename Encoder, typename Codes>
void EncodeWith(const Encoding& encoding, Encoder& encoder, const Codes& codes, Output& out) {
  WithFormat(encoding.format, [&]<Format F>() {
    if constexpr (InfoOf(F).writing == Writing::Stream) {
      if (encoding.reversed) {
        ReversedSink<F, Codes> sink(out, codes, encoding.form);
        Encode(encoding.options, encoder, sink, out, encoding.wiring);
      } else {
        StreamSink<F, Codes> sink(out, codes, encoding.form);
        Encode(encoding.options, encoder, sink, out, encoding.wiring);
      }
    } else if constexpr (InfoOf(F).writing == Writing::WholeText) {
      WholeTextSink<Codes> sink(out, codes, F, encoding.heading, encoding.reversed);
      Encode(encoding.options, encoder, sink, out, encoding.wiring);
    } else {
      throw std::logic_error("encode writes no kernel map");
    }
  });
}

}  // namespace

void RunEncode(const EncodeOptions& options, Output& out) {
  const DigitKind kind = ResolveKind(options.kind, {&options.display.wiring});
  const Display display = Resolve(options.display, kind, NamesOf(options.kind));
  const Format format = ParseFormat(options.format, Command::Encode);
  const UnknownCharacters unknown = ParseUnknown(options.unknown);
  Heading heading;
  heading.name = CheckArrayOptions(format, options.name, kEncodeArrayName, options.progmem);
  heading.progmem = options.progmem;
  heading.comment = Description(display);
  heading.width = display.Width();
  const Encoding encoding{options,
                          display,
                          format,
                          CodeForm{display.Width(), BigEndian(options.kind)},
                          heading,
                          ReversesDigits(display.mounting),
                          display.wiring.Name(display.names)};
  const DigitFont font = display.MakeFont();
  const DisplayCoder coder = display.Coder();
  if (kind == DigitKind::Seven) {
    CodeTable codes{};
    for (unsigned lit = 0; lit < codes.size(); ++lit) {
      codes[lit] = static_cast<std::uint8_t>(coder(lit));
    }
    TextEncoder encoder(font.Seven(), unknown);
    EncodeWith(encoding, encoder, codes, out);
    return;
  }
  // A point asks for a dp; held by --dp, it asks nothing.
  WideTextEncoder encoder(font, unknown,
                          display.point == PointMode::AsDrawn && !display.wiring.HasDp()
                              ? WidePoints::Refuse
                              : WidePoints::LightDp);
  if (format == Format::Raw && !encoding.reversed && writers::Raw::Bytes(encoding.form) == 2) {
    RawWordSink sink(out, coder, encoding.form.bigEndian, font);
    Encode(options, encoder, sink, out, encoding.wiring);
    return;
  }
  EncodeWith(encoding, encoder, coder, out);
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
  AddKindOptions(options, encode->kind, true);
  return [encode](Output& out) { RunEncode(*encode, out); };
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

std::string DescribeEncodeFailure(const EncodeFailure& failure, bool fromInput,
                                  const std::string& wiring) {
  switch (failure.kind) {
    case EncodeFailure::Kind::NotUtf8:
      return NotUtf8Message(failure.byte, FailurePlace(failure, fromInput));
    case EncodeFailure::Kind::NoDp:
      return NeedsDpMessage(failure.character, FailurePlace(failure, fromInput)) + NoDpOn(wiring);
    case EncodeFailure::Kind::NoShape:
      break;
  }
  return NoShapeMessage(failure.character, FailurePlace(failure, fromInput));
}

}  // namespace segcode::cli
