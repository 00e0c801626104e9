// The wide commands share the seven-segment commands' options and messages; only the codes are
// wider. A wiring and a mounting move segment bits about, so the code of a set of segments is the
// OR of the codes of its bytes, and three lookups give any code.
#include "wide_commands.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "characters.h"
#include "choice.h"
#include "code_input.h"
#include "codes/code_text.h"
#include "codes/wide_code_text.h"
#include "detect/wide_detection.h"
#include "digit/segment_art.h"
#include "digit/wide_mounting.h"
#include "digit/wide_wiring.h"
#include "encode_command.h"
#include "failure.h"
#include "font/seg14_map.h"
#include "font/wide_font.h"
#include "formats.h"
#include "input.h"
#include "text/utf8_decoder.h"
#include "text/wide_text_encoder.h"

namespace segcode::cli {
namespace {

// How many fits or misfits RunWideDetect() spells out. Six misfits are shown as four "and 2
// others"; more than four fits are given as a number alone.
constexpr std::size_t kListed = 4;

// Zero takes the plural: "0 codes", "1 code", "2 codes".
std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The enumerator's value is the number of segments, and it is printed as such in messages and
// after --segments, so the values cannot be renumbered.
std::string KindText(DigitKind kind) { return std::to_string(static_cast<int>(kind)); }

// The seven-segment default stands for "not given": each kind has its own default.
WideWiring WiringOf(DigitKind kind, const std::string& text, SegmentNames names,
                    std::string_view option) {
  // The default text comes out as the kind's own wiring even when the user typed it, since the two
  // cannot be told apart here.
  if (text == kOrderDpA) {
    return DefaultWideWiring(kind);
  }
  const auto wiring = ParseWideWiring(kind, text, names);
  if (!wiring) {
    throw UsageError(std::string(option) + " " + Quoted(text) + ": " + wiring.error());
  }
  return *wiring;
}

WideFont FontOf(DigitKind kind, const WideOptions& wide) {
  if (!wide.font) {
    return WideFont(kind);
  }
  if (auto font = WideFont::Named(kind, *wide.font)) {
    return *font;
  }
  // Nothing is returned after this call, so the function relies on RefuseWord throwing.
  RefuseWord("--font", *wide.font, "a font of " + KindText(kind) + " segments",
             WordList(WideFont::Names(kind)));
}

// The font of a command with the display options: --font, then each --shape drawn over it.
WideFont DisplayFont(DigitKind kind, const DisplayOptions& display, SegmentNames names) {
  // FontOf() takes the wide options, so the display's --font is handed over in an otherwise
  // default set of them.
  WideOptions named;
  named.font = display.font;
  WideFont font = FontOf(kind, named);
  // The shapes are set in the order given, after the font is chosen, so they change this copy of
  // the font whichever one it is.
  for (const std::string& text : display.shapes) {
    const auto shape = ParseWideShape(kind, text, names);
    if (!shape) {
      throw UsageError("--shape: " + shape.error());
    }
    font.SetShape(shape->character, shape->shape);
  }
  return font;
}

// Each wide command that takes display options calls this before it resolves them. With both flags
// given, the message names --no-tails.
void RejectSevenOnly(DigitKind kind, const DisplayOptions& display) {
  if (display.noTails || display.hookedSeven) {
    throw UsageError(std::string(display.noTails ? "--no-tails" : "--hooked-seven") +
                     ": a drawing of seven segments, not of " + KindText(kind));
  }
}

// How --dp holds the point: as drawn, or on or off in every code.
enum class PointHold : std::uint8_t { AsDrawn, On, Off };

PointHold PointHoldOf(const std::string& dp) {
  switch (ResolvePoint(dp)) {
    case PointMode::On:
      return PointHold::On;
    case PointMode::Off:
      return PointHold::Off;
    case PointMode::AsDrawn:
      break;
  }
  return PointHold::AsDrawn;
}

// The code of any set of segments, with the mounting, --dp and the polarity applied.
class Coder {
public:
  // Works out the codes of all 256 values of each of the mask's three bytes, so that coding a
  // digit later needs neither the wiring nor the mounting.
  Coder(const WideWiring& wiring, const Mounting& mounting, Polarity polarity,
        PointHold hold = PointHold::AsDrawn)
      : flip_(polarity == Polarity::CommonAnode ? wiring.CodeMask() : 0) {
    const WideMask dp = WideMask{1} << DpIndex(wiring.kind());
    // Off clears dp and On sets it; as drawn, the two masks leave a digit unchanged.
    keep_ = hold == PointHold::Off ? ~dp : ~WideMask{0};
    force_ = hold == PointHold::On ? dp : 0;
    for (std::size_t part = 0; part < tables_.size(); ++part) {
      for (std::size_t value = 0; value < 256; ++value) {
        // Part 1 with value 0x40 stands for the mask 0x4000, that is bit 14 of the segments.
        const auto lit = static_cast<WideMask>(value << (8 * part));
        // The mounting is applied to segments, so it must come before the wiring turns them into
        // code bits. The entries are left without polarity, because inverted codes could not be
        // joined with OR.
        tables_[part][value] = wiring.Encode(MountedWide(wiring.kind(), lit, mounting));
      }
    }
  }
  // dp is held before the lookup and the polarity is applied after it. The mask 0x0103 gives
  // tables_[0][0x03] | tables_[1][0x01] | tables_[2][0], which is then inverted within the code's
  // width for a common anode.
  [[nodiscard]] std::uint32_t operator()(WideMask lit) const {
    lit = (lit & keep_) | force_;
    return (tables_[0][lit & 0xFFU] | tables_[1][(lit >> 8U) & 0xFFU] |
            tables_[2][(lit >> 16U) & 0xFFU]) ^
           flip_;
  }

private:
  // In code bits, unlike keep_ and force_, which are in segment bits. It is 0 for a common
  // cathode.
  std::uint32_t flip_;
  WideMask keep_ = ~WideMask{0};
  WideMask force_ = 0;
  std::array<std::array<std::uint32_t, 256>, 3> tables_{};
};

// How codes of one width are written in the streaming formats.
struct CodeWriter {
  Format format;
  std::size_t width;
  // The order of the bytes in the raw format; the text formats do not look at it.
  bool big;

  // Bytes of a raw code: a 16-bit word, or a 32-bit one when it is wider.
  [[nodiscard]] std::size_t RawBytes() const { return width <= 16 ? 2 : 4; }
  // Room for a space, a two-character prefix and one digit for each bit, or for the ten digits a
  // 32-bit number can have in decimal. A width of 16 gives 19, and a raw code of 4 bytes fits as
  // well.
  [[nodiscard]] std::size_t MaxBytes() const { return 3 + std::max<std::size_t>(width, 10); }

  // Writes one code at `out` and returns the place after it. It checks no bounds, so the caller
  // must have reserved MaxBytes() for each code. `first` leaves out the space before the first
  // code of a line.
  char8_t* Write(char8_t* out, std::uint32_t code, bool first) const {
    if (format == Format::Raw) {
      const std::size_t bytes = RawBytes();
      for (std::size_t i = 0; i < bytes; ++i) {
        // For 0x1234 in two bytes, big-endian shifts by 8 and then 0 and gives 12 34;
        // little-endian shifts by 0 and then 8 and gives 34 12.
        const std::size_t shift = 8 * (big ? bytes - 1 - i : i);
        *out++ = static_cast<char8_t>((code >> shift) & 0xFFU);
      }
      return out;
    }
    if (!first) {
      *out++ = u8' ';
    }
    std::string text;
    if (format == Format::Hex) {
      text = FormatWideHex({code, width});
    } else if (format == Format::Bin) {
      text = FormatWideBinary({code, width});
    } else {
      // Formats other than raw, hex and bin come out in decimal.
      text = std::to_string(code);
    }
    return std::copy(text.begin(), text.end(), out);
  }
  // A raw stream has no mark between lines: the codes of the next line follow at once.
  char8_t* LineEnd(char8_t* out) const {
    if (format != Format::Raw) {
      *out++ = u8'\n';
    }
    return out;
  }
};

// The 16-bit raw case alone, for the encoder's long runs: two stores and no branch on the format.
struct RawWord {
  bool big;
  char8_t* Write(char8_t* out, std::uint32_t code) const {
    // For 0x1234 with `big` set, 0x34 goes to out[1] and 0x12 to out[0].
    out[big ? 1 : 0] = static_cast<char8_t>(code & 0xFFU);
    out[big ? 0 : 1] = static_cast<char8_t>((code >> 8U) & 0xFFU);
    return out + 2;
  }
};

// "Wiring, bit 15 to bit 0: - dp m l k j i h g2 g1 f e d c b a (ht16k33). Common cathode."
std::string Description(const WideWiring& wiring, Polarity polarity, SegmentNames names,
                        std::string_view font) {
  std::string text = "Wiring, bit " + std::to_string(wiring.width() - 1) + " to bit 0:";
  // The test comes before the decrement, so a width of 16 visits 15 down to 0 and the unsigned
  // counter never wraps inside the loop.
  for (std::size_t bit = wiring.width(); bit-- > 0;) {
    const auto segment = wiring.SegmentAtBit(bit);
    text += ' ';
    // A bit that drives no segment is shown as "-", so the list has one entry for each bit.
    text += segment ? WideSegmentName(wiring.kind(), *segment, names) : "-";
  }
  if (const auto preset = wiring.PresetName()) {
    text += " (" + std::string(*preset) + ")";
  }
  text += polarity == Polarity::CommonCathode ? ". Common cathode." : ". Common anode.";
  if (font != kOwnFontName) {
    text += " Font " + std::string(font) + ".";
  }
  return text;
}

// A code and the comment that stands beside it in a C or Python text; the label is empty where the
// codes are only streamed.
struct Labelled {
  std::uint32_t code;
  std::string label;
};

// Appends a C array or a Python tuple with one code and its label on each line. `progmem` matters
// to C alone, and `width` sets both the element type and the digits of the hex. Any other format
// is refused.
void AppendWhole(std::string& out, Format format, const std::string& description,
                 const std::string& name, bool progmem, std::size_t width,
                 const std::vector<Labelled>& codes) {
  if (format == Format::C) {
    out += "/* " + description + " */\n";
    // Standard C has no empty array and no empty initializer list before C23, so a line without
    // digits leaves a comment in its place.
    if (codes.empty()) {
      out += "/* " + name + ": no digits */\n";
      return;
    }
    // The same boundary as CodeWriter::RawBytes(): up to 16 bits take a 16-bit element, wider
    // codes a 32-bit one.
    out += std::string(width <= 16 ? "const uint16_t " : "const uint32_t ") + name + "[" +
           std::to_string(codes.size()) + "]" + (progmem ? " PROGMEM" : "") + " = {\n";
    for (const Labelled& code : codes) {
      out += "    " + FormatWideHex({code.code, width}) + ", /* " + code.label + " */\n";
    }
    out += "};\n";
    return;
  }
  if (format == Format::Python) {
    out += "# " + description + "\n" + name + " = (\n";
    for (const Labelled& code : codes) {
      // The comma stays after the last item too: with a single code, Python would read the
      // parentheses without it as a plain number.
      out += "    " + FormatWideHex({code.code, width}) + ",  # " + code.label + "\n";
    }
    out += ")\n";
    return;
  }
  throw UsageError("--format " + Quoted(std::string(InfoOf(format).name)) + ": " +
                   std::string(InfoOf(format).what) + " is for seven segments");
}

// What the C and Python texts say of a digit: its character, then a point it carries, then a
// remark if it was substituted.
std::string Label(const WideDigit& digit) {
  // The character is 0 for a digit that holds none, such as one lit for a point alone.
  std::string label = digit.character == 0 ? "" : CharacterLabel(digit.character);
  if (digit.point != 0) {
    label += static_cast<char>(digit.point);
  }
  if (digit.substituted) {
    label += " (no shape)";
  }
  return label;
}

// "'.' (character 2 of the text) needs a dp, and wiring 'linux' drives none"
std::string NoDpMessage(const std::string& what, const std::string& wiring) {
  return what + ", and " + wiring + " drives none";
}

// A dp held lit by --dp on or drawn by a --shape, on a wiring with no bit for it, would be left
// out of every code without a word, as a point in the text is not.
void RejectDpWithout(const WideWiring& wiring, const DisplayOptions& display, SegmentNames names) {
  if (wiring.HasDp()) {
    return;
  }
  const std::string none = "wiring " + Quoted(wiring.Name(names));
  if (ResolvePoint(display.dp) == PointMode::On) {
    throw UsageError(NoDpMessage("--dp on: dp is held lit", none));
  }
  const WideMask dp = WideMask{1} << DpIndex(wiring.kind());
  for (const std::string& text : display.shapes) {
    const auto shape = ParseWideShape(wiring.kind(), text, names);
    // A text that does not parse is passed over here; DisplayFont() reports it, and the commands
    // that call this function call that one too.
    if (shape && (shape->shape & dp) != 0) {
      throw UsageError(NoDpMessage("--shape " + Quoted(text) + ": lights dp", none));
    }
  }
}

// `wiring` is the wiring's name, for a point it cannot light.
std::string Describe(const EncodeFailure& failure, bool fromInput, const std::string& wiring) {
  // Only this failure depends on the wiring, so it is worded here; the others share the
  // seven-segment text.
  if (failure.kind == EncodeFailure::Kind::NoDp) {
    return NoDpMessage(
        Quoted(failure.character) + " (" + FailurePlace(failure, fromInput) + ") needs a dp",
        "wiring " + Quoted(wiring));
  }
  return DescribeEncodeFailure(failure, fromInput);
}

// Sinks of the wide encoder, as the seven-segment encoder has them.
class StreamSink {
public:
  StreamSink(Output& out, const Coder& coder, const CodeWriter& writer)
      : out_(out), coder_(coder), writer_(writer) {}
  // Must come before each Feed() or Finish(), because OnDigit() and OnLineEnd() write through
  // cursor_ unchecked and an earlier pointer may be stale once the buffer grows. 100 bytes at a
  // width of 16 reserve 102 * 19 = 1938.
  void Expect(std::size_t bytes) { cursor_ = out_.Reserve((bytes + 2) * writer_.MaxBytes()); }
  // Takes in the codes of a line that has not ended. They are committed but not marked complete,
  // so they can still be dropped.
  void Done() { out_.Commit(cursor_); }
  void OnDigit(const WideDigit& digit) {
    cursor_ = writer_.Write(cursor_, coder_(digit.lit), first_);
    first_ = false;
  }
  void OnLineEnd() {
    cursor_ = writer_.LineEnd(cursor_);
    first_ = true;
    // The commit comes first: LineDone() marks what is committed so far, and would otherwise leave
    // this line out.
    out_.Commit(cursor_);
    out_.LineDone();
  }

private:
  Output& out_;
  const Coder& coder_;
  CodeWriter writer_;
  // Valid from Expect() to Done(); other output between the two could move the buffer.
  char8_t* cursor_ = nullptr;
  // Kept from one piece of input to the next, so a line split between two reads still gets its
  // space.
  bool first_ = true;
};

class RawWordSink {
public:
  // Fills words_ with ready codes for the ASCII characters, so that the encoder can copy them for
  // plain text; OnDigit() handles the digits that arrive one at a time.
  RawWordSink(Output& out, const Coder& coder, bool big, const WideFont& font)
      : out_(out), coder_(coder), word_{big} {
    // Gives a word whose bytes in memory are in the asked order, whatever the order of the
    // machine. For 0x1234 with `big` the bytes are 12 34, which a little-endian machine holds as
    // the number 0x3412.
    const auto stored = [big](std::uint32_t code) {
      const std::array<char8_t, 2> bytes{static_cast<char8_t>((code >> (big ? 8U : 0U)) & 0xFFU),
                                         static_cast<char8_t>((code >> (big ? 0U : 8U)) & 0xFFU)};
      std::uint16_t word = 0;
      std::memcpy(&word, bytes.data(), 2);
      return word;
    };
    for (char32_t c = 0; c < words_.ascii.size(); ++c) {
      // A character without a shape leaves its entry at the value words_ starts with.
      if (const auto shape = font.Shape(c)) {
        words_.ascii[c] = stored(coder(*shape));
      }
    }
    const WideMask dp = WideMask{1} << DpIndex(font.kind());
    // The bits that change when dp is lit, for use with XOR under either polarity. With dp on bit
    // 14 of 16, a common anode gives 0xBFFF ^ 0xFFFF = 0x4000, the same as a common cathode. When
    // --dp holds the point, both codes are equal and this is 0.
    words_.dpFlip = stored(coder(dp) ^ coder(0));
    // The full code of a digit with nothing but dp lit, polarity included.
    words_.dpAlone = stored(coder(dp));
  }
  // Two bytes for each code, with no space or line end, so this is smaller than what StreamSink
  // reserves.
  void Expect(std::size_t bytes) { cursor_ = out_.Reserve((bytes + 2) * 2); }
  void Done() { out_.Commit(cursor_); }
  void OnDigit(const WideDigit& digit) { cursor_ = word_.Write(cursor_, coder_(digit.lit)); }
  void OnLineEnd() { LineEndAt(cursor_); }

  // The encoder's own run over plain text.
  [[nodiscard]] const WideRawWords& RawWords() const { return words_; }
  [[nodiscard]] char8_t* Cursor() const { return cursor_; }
  // The encoder's own run moves its pointer without telling the sink, so it passes the place it
  // reached and cursor_ is brought up to it before the commit.
  void LineEndAt(char8_t* at) {
    cursor_ = at;
    out_.Commit(at);
    out_.LineDone();
  }
  // Moves the cursor in the middle of a line; the bytes before it are committed by Done() or at
  // the line's end.
  void MoveTo(char8_t* at) { cursor_ = at; }

private:
  Output& out_;
  const Coder& coder_;
  RawWord word_;
  WideRawWords words_;
  char8_t* cursor_ = nullptr;
};

// A line's codes wait for its end when the display reverses the digits, or for a whole text.
class LineSink {
public:
  // Writes a whole line's text: its codes and its number, from 1.
  using Whole = std::function<void(std::string&, std::vector<Labelled>&, std::size_t)>;

  LineSink(Output& out, const Coder& coder, const CodeWriter& writer, bool reversed,
           Whole whole = {})
      : out_(out), coder_(coder), writer_(writer), reversed_(reversed), whole_(std::move(whole)) {}
  // Nothing to reserve: the codes gather in line_, and OnLineEnd() reserves once their number is
  // known. A very long line therefore takes memory in proportion to its length.
  void Expect(std::size_t /*bytes*/) {}
  void Done() {}
  void OnDigit(const WideDigit& digit) {
    // Labels are built only when a whole text will show them.
    line_.push_back({coder_(digit.lit), whole_ ? Label(digit) : std::string()});
  }
  void OnLineEnd() {
    if (reversed_) {
      // Code and label are one element, so they stay together when the order turns.
      std::reverse(line_.begin(), line_.end());
    }
    // Counted before the call, so the first line has number 1.
    ++lines_;
    if (whole_) {
      std::string text;
      whole_(text, line_, lines_);
      out_.Append(text);
    } else {
      // One byte beyond the codes is for the line end, which a line without digits needs too.
      char8_t* const start = out_.Reserve(line_.size() * writer_.MaxBytes() + 1);
      char8_t* end = start;
      for (const Labelled& code : line_) {
        end = writer_.Write(end, code.code, end == start);
      }
      out_.Commit(writer_.LineEnd(end));
    }
    out_.LineDone();
    // The next line starts empty but keeps the room already allocated.
    line_.clear();
  }

private:
  Output& out_;
  const Coder& coder_;
  CodeWriter writer_;
  bool reversed_;
  Whole whole_;
  std::vector<Labelled> line_;
  std::size_t lines_ = 0;
};

// Feeds the text to the encoder, which calls the sink for each digit and line end. Arguments are
// fed as one piece; standard input is fed as it arrives. In both, Expect(), the encoder and Done()
// must follow in that order, with no other use of `out` between them.
template <typename Sink>
void Encode(const EncodeOptions& options, WideTextEncoder& encoder, Sink& sink, Output& out,
            const std::string& wiring) {
  // A single "-" stands for standard input, but beside other texts it is encoded as a character.
  const bool fromInput =
      options.texts.empty() || (options.texts.size() == 1 && options.texts[0] == "-");
  if (!fromInput) {
    std::string text;
    for (std::size_t i = 0; i < options.texts.size(); ++i) {
      // The arguments 12 and 34 are encoded as "12 34".
      text += i == 0 ? "" : " ";
      text += options.texts[i];
    }
    // From the arguments the output is all or nothing, as for seven segments.
    out.HoldEverything();
    sink.Expect(text.size());
    // Finish() runs only if the whole text was accepted, so failure() tells of the first error.
    const bool ok = encoder.Feed(text, sink) && encoder.Finish(sink, true);
    sink.Done();
    if (!ok) {
      // Nothing has been written yet, because the output is held, so even complete lines can be
      // taken back.
      out.Discard();
      throw DataError(Describe(encoder.failure(), false, wiring));
    }
    return;
  }
  Input input(STDIN_FILENO);
  while (true) {
    // Before a read that may wait, so that the lines already finished are seen at once.
    out.WriteComplete();
    const std::string_view piece = input.Read();
    // An empty piece is the end of the input, not a pause in it.
    if (piece.empty()) {
      break;
    }
    sink.Expect(piece.size());
    const bool ok = encoder.Feed(piece, sink);
    // Done() comes before the check, so the output is in a consistent state when the error is
    // thrown. The lines finished before it are kept.
    sink.Done();
    if (!ok) {
      throw DataError(Describe(encoder.failure(), true, wiring));
    }
  }
  // Finish() can still produce output, and the room from the last piece may be used up; Expect(0)
  // reserves the two extra places.
  sink.Expect(0);
  const bool ok = encoder.Finish(sink);
  sink.Done();
  if (!ok) {
    throw DataError(Describe(encoder.failure(), true, wiring));
  }
}

// The characters of `text` with their shapes, as ReadCharacters reads them for seven segments.
std::vector<WideGlyph> ReadWideCharacters(std::string_view text, const WideFont& font,
                                          std::string_view argument) {
  const std::string of = " of " + std::string(argument);
  std::vector<WideGlyph> glyphs;
  Utf8Decoder utf8;
  std::size_t start = 0;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    if (!utf8.InSequence()) {
      // Remembers the first byte of a character of several bytes, so that an error points to where
      // it begins rather than to the byte that broke it.
      start = offset;
    }
    const Utf8Decoder::Step step = utf8.Push(static_cast<unsigned char>(text[offset]));
    if (step == Utf8Decoder::Step::More) {
      continue;
    }
    if (step == Utf8Decoder::Step::Bad) {
      throw DataError(NotUtf8Message(static_cast<unsigned char>(text[start]),
                                     "byte offset " + std::to_string(start) + of));
    }
    const auto shape = font.Shape(utf8.character());
    if (!shape) {
      // The place is counted in characters, from 1: the glyphs read so far and this one. The UTF-8
      // errors count bytes, from 0.
      throw DataError(
          NoShapeMessage(utf8.character(), "character " + std::to_string(glyphs.size() + 1) + of));
    }
    glyphs.push_back({utf8.character(), *shape});
  }
  // The text ended inside a character, which no Push() could report.
  if (utf8.InSequence()) {
    throw DataError(NotUtf8Message(static_cast<unsigned char>(text[start]),
                                   "byte offset " + std::to_string(start) + of));
  }
  return glyphs;
}

std::string ReadAll(int fd) {
  std::string text;
  Input input(fd);
  for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
    text += piece;
  }
  return text;
}

// Reads codes from the arguments, each of which may be a list, or from standard input when there
// are none. An empty result is no error here: detect refuses it, convert writes nothing.
std::vector<std::uint32_t> ReadWideCodes(const std::vector<std::string>& arguments,
                                         std::size_t width) {
  std::vector<std::uint32_t> codes;
  const auto parse = [&codes, width](std::string_view list) {
    for (const std::string_view piece : SplitCodeList(list)) {
      const auto code = ParseWideCode(piece, width);
      if (!code) {
        // The first bad code ends the reading, and the parser's own message is passed on.
        throw UsageError(code.error());
      }
      codes.push_back(*code);
    }
  };
  if (arguments.empty()) {
    parse(ReadAll(STDIN_FILENO));
  } else {
    for (const std::string& argument : arguments) {
      parse(argument);
    }
  }
  return codes;
}

Mounting MountingOf(const DisplayOptions& display) {
  // The values go in by position, so their order must follow the members of Mounting.
  return Mounting{display.rotate, display.mirror, display.reverse};
}

Polarity PolarityOf(bool anode) { return anode ? Polarity::CommonAnode : Polarity::CommonCathode; }

std::string Characters(const std::vector<char32_t>& characters) {
  std::string text;
  for (const char32_t c : characters) {
    AppendCharacter(text, c);
  }
  return text;
}

}  // namespace

// Resolves all options, then picks a sink for the format and lets Encode() drive it. The checks
// come before any input is read, so a wrong option does not first wait for text.
void RunWideEncode(DigitKind kind, const EncodeOptions& options, const WideOptions& wide,
                   Output& out) {
  RejectSevenOnly(kind, options.display);
  const SegmentNames names = NamesOf(wide);
  const WideWiring wiring = WiringOf(kind, options.display.wiring, names, "--wiring");
  const Format format = ParseFormat(options.format, Command::Encode);
  const UnknownCharacters unknown = ParseUnknown(options.unknown);
  const std::string name =
      CheckArrayOptions(format, options.name, kEncodeArrayName, options.progmem);
  const Mounting mounting = MountingOf(options.display);
  const Polarity polarity = PolarityOf(options.display.anode);
  const PointHold hold = PointHoldOf(options.display.dp);
  // Called before the font is built, so a --shape that lights a dp the wiring lacks is refused by
  // this message.
  RejectDpWithout(wiring, options.display, names);
  const Coder coder(wiring, mounting, polarity, hold);
  const CodeWriter writer{format, wiring.width(), BigEndian(wide)};
  // A reversed display sends the last digit first, so no code can be written until its line has
  // ended; this decides the choice of sink below.
  const bool reversed = ReversesDigits(mounting);
  const WideFont font = DisplayFont(kind, options.display, names);
  // A point asks for a dp; held by --dp, it asks nothing.
  WideTextEncoder encoder(
      font, unknown,
      hold == PointHold::AsDrawn && !wiring.HasDp() ? WidePoints::Refuse : WidePoints::LightDp);
  const std::string wiringName = wiring.Name(names);
  // Each line of text becomes an array or tuple of its own, whether reversed or not, so LineSink
  // collects it with its labels.
  if (format == Format::C || format == Format::Python) {
    const std::string description = Description(wiring, polarity, names, font.name());
    LineSink sink(
        out, coder, writer, reversed,
        [&](std::string& text, std::vector<Labelled>& line, std::size_t number) {
          // The lines after the first need names of their own: with the name digits they are
          // digits, digits_2, digits_3.
          const std::string numbered = number == 1 ? name : name + "_" + std::to_string(number);
          AppendWhole(text, format, description, numbered, options.progmem, wiring.width(), line);
        });
    Encode(options, encoder, sink, out, wiringName);
  } else if (InfoOf(format).writing != Writing::Stream) {
    throw UsageError("--format " + Quoted(options.format) + ": not for encode");
  } else if (reversed) {
    // This must be tested before the raw case: the other two sinks write codes in the order of the
    // text and cannot reverse them.
    LineSink sink(out, coder, writer, true);
    Encode(options, encoder, sink, out, wiringName);
  } else if (format == Format::Raw && writer.RawBytes() == 2) {
    // Two-byte raw codes take the encoder's fast run; wider raw codes go through StreamSink.
    RawWordSink sink(out, coder, writer.big, font);
    Encode(options, encoder, sink, out, wiringName);
  } else {
    StreamSink sink(out, coder, writer);
    Encode(options, encoder, sink, out, wiringName);
  }
}

// Works as RunTable() does, with the kernel's map handled first because it ignores the coder and
// has its own bit order.
void RunWideTable(DigitKind kind, const TableOptions& options, const WideOptions& wide,
                  Output& out) {
  RejectSevenOnly(kind, options.display);
  const SegmentNames names = NamesOf(wide);
  const WideWiring wiring = WiringOf(kind, options.display.wiring, names, "--wiring");
  const Format format = ParseFormat(options.format, Command::Table);
  const std::string name =
      CheckArrayOptions(format, options.name, kTableArrayName, options.progmem);
  if (options.all && options.characters) {
    throw UsageError("--all: give either --all or CHARS, not both");
  }
  if (options.characters && options.characters->empty()) {
    throw UsageError("CHARS is empty");
  }
  const Mounting mounting = MountingOf(options.display);
  const Polarity polarity = PolarityOf(options.display.anode);
  const WideFont font = DisplayFont(kind, options.display, names);
  if (format == Format::MapSeg7 || format == Format::MapSeg14) {
    // map_seg7 is refused for every wide kind, map_seg14 for all but fourteen segments.
    if (format == Format::MapSeg7 || kind != DigitKind::Fourteen) {
      throw UsageError("--format " + Quoted(options.format) + ": " +
                       (format == Format::MapSeg7 ? "map_seg7 is for seven segments"
                                                  : "map_seg14 is for fourteen segments"));
    }
    // The default text counts as "not given" and passes. Any other wiring must match the kernel's
    // apart from dp, which the comparison leaves out.
    if (options.display.wiring != kOrderDpA &&
        wiring.WithoutDp() != *ParseWideWiring(kind, "linux")) {
      throw UsageError("--wiring " + Quoted(options.display.wiring) +
                       ": map_seg14 has its own bit order (bit 0 = a ... bit 13 = m)");
    }
    if (polarity == Polarity::CommonAnode) {
      throw UsageError("--anode: map_seg14 has its own polarity (a lit segment is a 1 bit)");
    }
    if (options.all || options.characters) {
      throw UsageError(std::string(options.all ? "--all" : "CHARS") +
                       ": map_seg14 always holds every ASCII character");
    }
    // The mounting is the one display setting besides the font that the map can carry, since it
    // moves segments and not bits.
    const auto map = KernelSeg14Map(font, mounting);
    out.Append(std::string_view(reinterpret_cast<const char*>(map.data()), map.size()));
    out.LineDone();
    return;
  }
  std::vector<WideGlyph> glyphs;
  if (options.all) {
    glyphs.assign(font.Glyphs().begin(), font.Glyphs().end());
  } else {
    // Without CHARS the sixteen hex characters are read through the same function, so a font that
    // lacks one of them gives the usual error.
    glyphs = ReadWideCharacters(
        options.characters ? std::string_view(*options.characters) : kHexCharacters, font, "CHARS");
  }
  const Coder coder(wiring, mounting, polarity, PointHoldOf(options.display.dp));
  RejectDpWithout(wiring, options.display, names);
  const CodeWriter writer{format, wiring.width(), BigEndian(wide)};
  if (InfoOf(format).writing == Writing::Stream) {
    // The same reckoning as in LineSink: the longest form of each code and one byte for the line
    // end.
    char8_t* const start = out.Reserve(glyphs.size() * writer.MaxBytes() + 1);
    char8_t* end = start;
    for (const WideGlyph& glyph : glyphs) {
      end = writer.Write(end, coder(glyph.shape), end == start);
    }
    out.Commit(writer.LineEnd(end));
  } else {
    std::vector<Labelled> codes;
    codes.reserve(glyphs.size());
    for (const WideGlyph& glyph : glyphs) {
      codes.push_back({coder(glyph.shape), CharacterLabel(glyph.character)});
    }
    std::string text;
    AppendWhole(text, format, Description(wiring, polarity, names, font.name()), name,
                options.progmem, wiring.width(), codes);
    out.Append(text);
  }
  out.LineDone();
}

// Gathers three lists of equal length, the codes as given, the segments they light and what
// precedes each on its line, from a kernel map or from CODE, and then prints one line for each
// code.
void RunWideDecode(DigitKind kind, const DecodeOptions& options, const WideOptions& wide,
                   bool terminal, Output& out) {
  RejectSevenOnly(kind, options.display);
  const SegmentNames names = NamesOf(wide);
  const Mounting mounting = MountingOf(options.display);
  const WideFont font = DisplayFont(kind, options.display, names);
  std::vector<std::uint32_t> codes;
  std::vector<WideMask> lit;
  std::size_t width = 0;
  std::vector<std::string> prefixes;
  if (wide.map) {
    if (kind != DigitKind::Fourteen) {
      throw UsageError("--map: a map_seg14 file is for --segments 14");
    }
    if (!options.codes.empty()) {
      throw UsageError("--map: give the map or CODE, not both");
    }
    // The size is passed as the bound, so that a wrong file is not read to its end.
    const std::string bytes = ReadMapFile(*wide.map, kSeg14MapSize, InfoOf(Format::MapSeg14).name);
    const auto shapes = ReadKernelSeg14Map(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!shapes) {
      throw DataError("--map " + Quoted(*wide.map) + ": " + shapes.error());
    }
    // The width for printing the map's entries in hex.
    width = 16;
    for (std::size_t i = 0; i < shapes->size(); ++i) {
      // An entry of 0 lights nothing and is left out, so i rather than the place in `codes` gives
      // the character.
      if ((*shapes)[i] != 0) {
        codes.push_back((*shapes)[i]);
        // The map's entries are used as segment masks directly, with no wiring or polarity to
        // undo.
        lit.push_back(MountedWide(kind, (*shapes)[i], mounting));
        prefixes.push_back(CharacterLabel(static_cast<char32_t>(i)) + "\t");
      }
    }
  } else {
    const WideWiring wiring = WiringOf(kind, options.display.wiring, names, "--wiring");
    const Polarity polarity = PolarityOf(options.display.anode);
    width = wiring.width();
    codes = ReadWideCodes(options.codes, width);
    for (const std::uint32_t code : codes) {
      // Undoes the steps of Coder in reverse: polarity, then wiring, then mounting. MountedWide
      // serves in both directions, which relies on a mounting being its own inverse.
      lit.push_back(MountedWide(
          kind, wiring.Decode(WithWidePolarity(code, wiring.CodeMask(), polarity)), mounting));
    }
    // Codes given by the user have no character to show first, but the loop below needs an entry
    // for each.
    prefixes.assign(codes.size(), "");
  }
  std::string buffer;
  // --art draws even when the output is no terminal, and wins over --no-art if both are set.
  if (options.art || (terminal && !options.noArt)) {
    // Only the drawing takes the order in which the digits are seen; the lines below keep the
    // order of the codes, so `lit` itself must not be reversed.
    std::vector<WideMask> digits = lit;
    if (ReversesDigits(mounting)) {
      std::reverse(digits.begin(), digits.end());
    }
    buffer += ArtOf(kind, digits, mounting);
  }
  // Each line holds the code, its segments and the characters with that shape, set apart by tabs.
  // A shape that belongs to no character leaves the last column empty.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    buffer += prefixes[i] + FormatWideHex({codes[i], width}) + "\t" +
              WideSegmentList(kind, lit[i], names) + "\t";
    const auto characters = font.CharactersOf(lit[i]);
    for (std::size_t j = 0; j < characters.size(); ++j) {
      buffer += j == 0 ? "" : " ";
      AppendCharacter(buffer, characters[j]);
    }
    buffer += "\n";
  }
  out.Append(buffer);
  out.LineDone();
}

// Finds the options under which the codes make a table of the characters. Only a single clean fit
// is written to `out`; none, several or one with exceptions end in a DataError that says what is
// known. The returned notes are left for the caller to show.
std::vector<std::string> RunWideDetect(DigitKind kind, const DetectOptions& options,
                                       const WideOptions& wide, Output& out) {
  const SegmentNames names = NamesOf(wide);
  // Without --font every font of the kind is tried, and the answer names the one that fits.
  std::vector<WideFont> fonts;
  if (wide.font) {
    fonts.push_back(FontOf(kind, wide));
  } else {
    for (const WideFontName& name : WideFont::Names(kind)) {
      const auto font = WideFont::Named(kind, name.name);
      if (!font) {
        // The names come from the font list itself, so a miss means that WideFont's two functions
        // disagree, not that the user erred.
        throw std::logic_error("a font name without its font");
      }
      fonts.push_back(*font);
    }
  }
  std::vector<char32_t> characters;
  if (options.characters) {
    if (options.characters->empty()) {
      throw UsageError("--chars is empty");
    }
    for (const WideGlyph& glyph : ReadWideCharacters(*options.characters, fonts[0], "--chars")) {
      // Only the character is kept, because the shape read with it belongs to the first font
      // alone.
      characters.push_back(glyph.character);
    }
  }
  // The wiring's width is not known yet, so codes of up to the widest size are accepted.
  const std::vector<std::uint32_t> codes = ReadWideCodes(options.codes, kMaxCodeBits);
  if (codes.empty()) {
    throw UsageError("no codes given: CODE, or codes on standard input");
  }
  if (!options.characters) {
    // A table of every printable character, with or without the space, is common enough to
    // need no --chars.
    if (codes.size() <= kHexCharacters.size()) {
      // Fewer than sixteen codes are taken from the front: ten codes stand for 0 to 9.
      characters.assign(kHexCharacters.begin(), kHexCharacters.begin() + codes.size());
    } else if (codes.size() == 95 || codes.size() == 94) {
      // From the space to "~" is 95 characters, and from "!" it is 94.
      for (char32_t c = codes.size() == 95 ? U' ' : U'!'; c <= U'~'; ++c) {
        characters.push_back(c);
      }
    } else {
      throw UsageError(Plural(codes.size(), "code", "codes") +
                       " but 0123456789ABCDEF has 16 and printable ASCII 95: say which with "
                       "--chars");
    }
  } else if (characters.size() != codes.size()) {
    // Codes and characters are matched by position, so their numbers must be equal.
    throw UsageError("--chars: " + Plural(characters.size(), "character", "characters") + " for " +
                     Plural(codes.size(), "code", "codes"));
  }

  const WideDetection detection = DetectWideWiring(codes, characters, fonts);
  // Words a fit as options that can be typed back, leaving out those at their default.
  const auto optionsOf = [&](const WideFit& fit) {
    std::string text = "--segments " + KindText(kind) + " --wiring " + fit.wiring.Name(names);
    // A preset is found by its own name; segment names in another naming can only be read back
    // with --names. wide.names is set whenever `names` is not the kernel's.
    if (names != SegmentNames::Kernel && !fit.wiring.PresetName()) {
      text += " --names " + *wide.names;
    }
    if (fit.polarity == Polarity::CommonAnode) {
      text += " --anode";
    }
    if (fit.font != kOwnFontName) {
      text += " --font " + std::string(fit.font);
    }
    return text;
  };
  // Names one entry of the table; `place` counts from 0 and the message from 1. The code is shown
  // with 16 bits unless it needs more.
  const auto suspect = [&](std::size_t place) {
    return FormatWideHex({codes[place], codes[place] > 0xFFFFU ? kMaxCodeBits : std::size_t{16}}) +
           " for " + Quoted(characters[place]) + " (code " + std::to_string(place + 1) + ")";
  };
  const std::string these = codes.size() == 1 ? std::string("this code")
                                              : "these " + std::to_string(codes.size()) + " codes";
  if (detection.fits.empty()) {
    std::string message = "no wiring fits " + these;
    // If every code misses there is no closest wiring worth naming, so the message ends with the
    // general statement.
    if (!detection.misfits.empty() && detection.misfits.size() < codes.size()) {
      message += "; the closest misses ";
      for (std::size_t i = 0; i < detection.misfits.size() && i < kListed; ++i) {
        message += (i == 0 ? "" : ", ") + suspect(detection.misfits[i]);
      }
      // The rest is only counted: six misfits end in "and 2 others".
      if (detection.misfits.size() > kListed) {
        message += " and " + Plural(detection.misfits.size() - kListed, "other", "others");
      }
    }
    throw DataError(message + ": it is no " + KindText(kind) + "-segment table for " +
                    Characters(characters));
  }
  // A wiring was found, but only by setting some codes aside. That is reported as an error, so
  // that a faulty table is not taken for a good one.
  if (detection.wrongEntry || !detection.emptyLowerCase.empty()) {
    std::string message = "no wiring fits " + these + "; ";
    message += detection.fitCount == 1 ? optionsOf(detection.fits[0]) + " fits"
                                       : std::to_string(detection.fitCount) + " wirings fit";
    if (detection.wrongEntry) {
      message += " all but " + suspect(*detection.wrongEntry) + ": one wrong entry";
    } else {
      message +=
          " all but the " +
          Plural(detection.emptyLowerCase.size(), "lower-case letter", "lower-case letters") +
          ", whose codes light nothing: the table's lower case is empty";
    }
    throw DataError(message);
  }
  if (detection.fitCount > 1) {
    std::string message = std::to_string(detection.fitCount) + " wirings fit " + these;
    // Past kListed the number alone is given, as the list would make the line hard to read.
    if (detection.fitCount <= kListed) {
      message += " (";
      for (std::size_t i = 0; i < detection.fits.size(); ++i) {
        message += (i == 0 ? "" : " | ") + optionsOf(detection.fits[i]);
      }
      message += ")";
    }
    // Adding characters cannot help here, so the hint about --chars is left out.
    if (detection.tellApart.empty()) {
      throw DataError(message + "; no character tells them apart");
    }
    message += "; the codes of ";
    for (std::size_t i = 0; i < detection.tellApart.size(); ++i) {
      message += (i == 0 ? "" : " ") + Quoted(detection.tellApart[i]);
    }
    throw DataError(message + " would tell them apart (add them with --chars)");
  }
  // Exactly one fit is left after the checks above, so front() exists.
  const WideFit& fit = detection.fits.front();
  out.Append(optionsOf(fit) + "\n");
  out.LineDone();
  std::vector<std::string> notes;
  // A note is made only when the wiring is a slip away from a preset; fit.preset must be set, as
  // its name is printed.
  if (fit.preset && fit.slip == WiringSlip::G1G2Swapped) {
    notes.push_back("the wiring is " + std::string(*fit.preset) + " with g1 and g2 swapped");
  } else if (fit.preset && fit.slip == WiringSlip::BitsReversed) {
    notes.push_back("the wiring is " + std::string(*fit.preset) + " with its bits reversed");
  }
  return notes;
}

// Turns each code back into segments with the one wiring and codes them again with the other, so
// two wirings of different widths can be converted.
void RunWideConvert(DigitKind kind, const ConvertOptions& options, const WideOptions& wide,
                    Output& out) {
  const SegmentNames names = NamesOf(wide);
  if (!options.from || !options.to) {
    // Names the option that is missing, and --from when both are.
    throw UsageError(std::string(options.from ? "--to" : "--from") +
                     " is needed: a preset or segment names");
  }
  const WideWiring from = WiringOf(kind, *options.from, names, "--from");
  const WideWiring to = WiringOf(kind, *options.to, names, "--to");
  const Polarity fromPolarity = PolarityOf(options.fromAnode);
  const Polarity toPolarity = PolarityOf(options.toAnode);
  const Format format = ParseFormat(options.format, Command::Convert);
  const std::string name = CheckArrayOptions(format, options.name, kConvertArrayName, false);
  const std::vector<std::uint32_t> codes = ReadWideCodes(options.codes, from.width());
  // No codes give no output at all, not even an empty array.
  if (codes.empty()) {
    return;
  }
  // The empty mounting leaves the segments where they are: only the bit order and the polarity
  // change.
  const Coder coder(to, {}, toPolarity);
  const WideFont font = FontOf(kind, wide);
  const WideMask dp = WideMask{1} << DpIndex(kind);
  std::vector<Labelled> converted;
  for (const std::uint32_t code : codes) {
    const WideMask lit = from.Decode(WithWidePolarity(code, from.CodeMask(), fromPolarity));
    // A lit dp would vanish from the code without a word. One that is dark passes, so a table
    // without points converts to a wiring without dp.
    if ((lit & dp) != 0 && !to.HasDp()) {
      throw DataError(NoDpMessage(FormatWideHex({code, from.width()}) + " (code " +
                                      std::to_string(converted.size() + 1) + ") lights dp",
                                  "the --to wiring " + Quoted(to.Name(names))));
    }
    std::string label;
    // Different characters may share a shape, so the label lists each one the font gives for it.
    // The font affects these labels only, never the codes.
    for (const char32_t c : font.CharactersOf(lit)) {
      label += (label.empty() ? "" : " ") + CharacterLabel(c);
    }
    converted.push_back({coder(lit), label.empty() ? "no character" : label});
  }
  const CodeWriter writer{format, to.width(), BigEndian(wide)};
  if (InfoOf(format).writing == Writing::Stream) {
    // `converted` has one entry for each of `codes` here, so either size gives the right room.
    char8_t* const start = out.Reserve(codes.size() * writer.MaxBytes() + 1);
    char8_t* end = start;
    for (const Labelled& code : converted) {
      end = writer.Write(end, code.code, end == start);
    }
    out.Commit(writer.LineEnd(end));
  } else {
    std::string text;
    AppendWhole(text, format, Description(to, toPolarity, names, font.name()), name, false,
                to.width(), converted);
    out.Append(text);
  }
  out.LineDone();
}

// Resolves the display options for a board whose digits hold `codeBits` bits. There is no option
// for the naming here, so segment names are read as the kernel's.
WideDisplay ResolveWideDisplay(DigitKind kind, const DisplayOptions& display, bool wiringGiven,
                               std::size_t codeBits) {
  RejectSevenOnly(kind, display);
  // The caller knows whether --wiring was given; if not, the text in `display` is not looked at.
  const WideWiring wiring = wiringGiven
                                ? WiringOf(kind, display.wiring, SegmentNames::Kernel, "--wiring")
                                : DefaultWideWiring(kind);
  // A narrower wiring is accepted; only one whose codes exceed the board's digits is refused.
  if (wiring.width() > codeBits) {
    throw UsageError("--wiring " + Quoted(display.wiring) + ": codes of " +
                     std::to_string(wiring.width()) + " bits do not fit the board's " +
                     std::to_string(codeBits) + "-bit digits");
  }
  const PointHold hold = PointHoldOf(display.dp);
  RejectDpWithout(wiring, display, SegmentNames::Kernel);
  // Turns the hold back into the PointMode that WideDisplay carries.
  const PointMode point = hold == PointHold::On    ? PointMode::On
                          : hold == PointHold::Off ? PointMode::Off
                                                   : PointMode::AsDrawn;
  return WideDisplay{wiring, PolarityOf(display.anode), MountingOf(display), point,
                     DisplayFont(kind, display, SegmentNames::Kernel)};
}

}  // namespace segcode::cli
