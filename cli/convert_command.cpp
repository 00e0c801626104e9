// Conversion works on segments, not characters, so any code converts, with a shape or without; a
// code that lights what the other wiring has no bit for is refused rather than changed.
#include "convert_command.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "characters.h"
#include "code_input.h"
#include "codes/code_text.h"
#include "decode_command.h"
#include "failure.h"
#include "formats.h"
#include "kind_options.h"
#include "output_options.h"
#include "spill_buffer.h"

namespace segcode::cli {
namespace {

constexpr std::size_t kCodesInMemory = std::size_t{1} << 20U;
constexpr std::size_t kBlock = std::size_t{64} * 1024;
// A converted code waits as four bytes, whatever its width.
constexpr std::size_t kCodeBytes = 4;

DigitWiring WiringOf(const std::optional<std::string>& text, const char* option, DigitKind kind,
                     SegmentNames names) {
  if (!text) {
    throw UsageError(std::string(option) + " is needed: a preset or " +
                     (kind == DigitKind::Seven ? "eight segment names" : "segment names"));
  }
  return ResolveWiring(kind, *text, option, names);
}

// What a converted code shows, for the comments of a C array or a Python tuple.
std::string Label(const std::vector<char32_t>& characters, bool point) {
  std::string label;
  for (const char32_t c : characters) {
    if (c != U' ' || !point) {
      label += (label.empty() ? "" : " ") + CharacterLabel(c);
    }
  }
  if (point) {
    label += label.empty() ? "dp" : " with dp";
  }
  return label.empty() ? "no character" : label;
}

struct Conversion {
  // The codes as read: the --from wiring and polarity.
  Display from;
  DisplayReader reader;
  // The codes as written: the --to wiring and polarity, and the font of the comments.
  Display to;
  DisplayCoder coder;
  CodeForm form;
  DigitFont font;
};

// The streaming formats write a line of codes for each line of input that has any, as it is read;
// the whole-text formats make one array of all of them, whose codes wait in a SpillBuffer for
// their count.
template <Format F>
class ConvertSink final : public CodeScanner::Sink {
public:
  ConvertSink(const Conversion& conversion, Output& out)
      : conversion_(conversion),
        out_(out),
        fromWiring_("the --from wiring " +
                    Quoted(conversion.from.wiring.Name(conversion.from.names))) {}

  void OnCode(std::uint32_t code) override {
    ++read_;
    if (const std::uint32_t unused = conversion_.reader.Unused(code); unused != 0) {
      throw DataError(
          UnusedBitsMessage({code, conversion_.from.Width()}, unused, fromWiring_, read_));
    }
    const DigitMask lit = conversion_.reader(code);
    if ((lit & dp_) != 0 && !conversion_.to.wiring.HasDp()) {
      std::string message = FormatHex({code, conversion_.from.Width()});
      message += " (code " + std::to_string(read_) + ") lights dp, and the --to wiring ";
      message += Quoted(conversion_.to.wiring.Name(conversion_.to.names)) + " drives none";
      throw DataError(message);
    }
    const std::uint32_t moved = conversion_.coder(lit);
    if constexpr (InfoOf(F).writing == Writing::Stream) {
      const auto maxBytes = InfoOf(F).writer->maxBytes;
      out_.Commit(
          WriteCode<F>(out_.Reserve(maxBytes(conversion_.form)), moved, conversion_.form, first_));
      first_ = false;
    } else {
      std::array<char, kCodeBytes> bytes{};
      std::memcpy(bytes.data(), &moved, kCodeBytes);
      codes_.Append(std::string_view(bytes.data(), bytes.size()));
    }
  }

  void OnLineEnd() override {
    if constexpr (InfoOf(F).writing == Writing::Stream) {
      if (!first_) {
        out_.Commit(WriteLineEnd<F>(out_.Reserve(1)));
        out_.LineDone();
        first_ = true;
      }
    }
  }

  // Writes the array, if the format makes one and there are codes.
  void Finish(const std::string& name) {
    if (InfoOf(F).writing != Writing::WholeText || codes_.empty()) {
      return;
    }
    const FormatWriter& writer = *InfoOf(F).writer;
    const Display& to = conversion_.to;
    const std::uint64_t count = codes_.size() / kCodeBytes;
    Heading heading;
    heading.comment = Description(to);
    heading.name = name;
    heading.width = to.Width();
    std::string text;
    writer.head(text, heading, static_cast<std::size_t>(count));
    const DigitMask dp = DigitMask{1} << DpIndex(to.kind);
    for (std::uint64_t done = 0; done < count;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
      const std::span<const char> block = codes_.View(done * kCodeBytes, size * kCodeBytes);
      for (std::size_t i = 0; i < size; ++i) {
        std::uint32_t code = 0;
        std::memcpy(&code, block.data() + i * kCodeBytes, kCodeBytes);
        const DigitMask lit =
            to.wiring.Decode(WithCodePolarity(code, to.wiring.CodeMask(), to.polarity));
        writer.item(text, code, to.Width(),
                    Label(conversion_.font.CharactersOf(lit), (lit & dp) != 0), done + i == 0);
      }
      out_.Append(text);
      text.clear();
      // The array is known to be good once all its codes are: it may go out in pieces.
      out_.LineDone();
      out_.WriteCompleteIfFull();
      done += size;
    }
    writer.tail(text, static_cast<std::size_t>(count));
    out_.Append(text);
    out_.LineDone();
  }

private:
  const Conversion& conversion_;
  Output& out_;
  std::string fromWiring_;
  DigitMask dp_ = DigitMask{1} << DpIndex(conversion_.to.kind);
  std::uint64_t read_ = 0;
  bool first_ = true;
  SpillBuffer codes_{kCodesInMemory};
};

// The display a wiring and a polarity are, for reading or writing codes in a given font.
Display DisplayOf(const DigitWiring& wiring, bool anode, SegmentNames names, Typeface typeface) {
  return Display{wiring.kind(),
                 names,
                 wiring,
                 anode ? Polarity::CommonAnode : Polarity::CommonCathode,
                 {},
                 {},
                 typeface,
                 {},
                 PointMode::AsDrawn};
}

}  // namespace

void RunConvert(const ConvertOptions& options, Output& out) {
  const DigitKind kind = ResolveKind(options.kind, {&options.from, &options.to});
  const SegmentNames names = NamesOf(options.kind);
  const DigitWiring from = WiringOf(options.from, "--from", kind, names);
  const DigitWiring to = WiringOf(options.to, "--to", kind, names);
  const Format format = ParseFormat(options.format, Command::Convert);
  const std::string name = CheckArrayOptions(format, options.name, kConvertArrayName, false);
  const Typeface typeface = options.font ? ResolveFont(*options.font, kind) : Typeface::Segcode;
  const Display toDisplay = DisplayOf(to, options.toAnode, names, typeface);
  const Display fromDisplay = DisplayOf(from, options.fromAnode, names, typeface);
  const Conversion conversion{fromDisplay,
                              fromDisplay.Reader(),
                              toDisplay,
                              toDisplay.Coder(),
                              CodeForm{to.width(), BigEndian(options.kind)},
                              toDisplay.MakeFont()};
  WithFormat(format, [&]<Format F>() {
    if constexpr (InfoOf(F).writing == Writing::KernelMap) {
      throw std::logic_error("convert writes no kernel map");
    } else {
      ConvertSink<F> sink(conversion, out);
      ReadCodes(options.codes, from.width(), sink, out);
      sink.Finish(name);
    }
  });
}

Runner SetUpConvert(OptionSet& options) {
  auto convert = std::make_shared<ConvertOptions>();
  options.Value("--from", convert->from, "The wiring the codes are for", kWiringValue,
                WiringWords());
  options.Flag("--from-anode", convert->fromAnode, "The codes are for a common-anode digit");
  options.Value("--to", convert->to, "The wiring to write them for", kWiringValue, WiringWords());
  options.Flag("--to-anode", convert->toAnode, "Write them for a common-anode digit");
  AddFormat(options, convert->format, Command::Convert);
  AddName(options, convert->name);
  options.Operands("CODE", convert->codes, "Codes such as 0x3F, 0b00111111 or 63", "");
  AddKindOptions(options, convert->kind, true, &convert->font,
                 "The font the comments of an array name the codes' characters in: " + FontList());
  return [convert](Output& out) { RunConvert(*convert, out); };
}

}  // namespace segcode::cli
