// Conversion works on segments, not characters, so any code converts, with a shape or without.
#include "convert_command.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "code_input.h"
#include "digit/conversion.h"
#include "digit/decoding.h"
#include "display_options.h"
#include "failure.h"
#include "formats.h"
#include "output_options.h"
#include "spill_buffer.h"
#include "wide_commands.h"

namespace segcode::cli {
namespace {

constexpr std::size_t kCodesInMemory = std::size_t{1} << 20U;
constexpr std::size_t kBlock = std::size_t{64} * 1024;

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

struct Conversion {
  Wiring from;
  Polarity fromPolarity;
  Wiring to;
  Polarity toPolarity;

  [[nodiscard]] std::uint8_t Of(std::uint8_t code) const {
    return Convert(code, from, fromPolarity, to, toPolarity);
  }
};

// The streaming formats write a line of codes for each line of input that has any, as it is read;
// the whole-text formats make one array of all of them, whose codes wait in a SpillBuffer for
// their count.
template <Format F>
class ConvertSink final : public CodeScanner::Sink {
public:
  ConvertSink(const Conversion& conversion, Output& out) : conversion_(conversion), out_(out) {}

  void OnCode(std::uint8_t code) override {
    const std::uint8_t moved = conversion_.Of(code);
    if constexpr (InfoOf(F).writing == Writing::Stream) {
      out_.Commit(WriteCode<F>(out_.Reserve(kMaxCodeBytes), moved, first_));
      first_ = false;
    } else {
      codes_.Append(std::string_view(reinterpret_cast<const char*>(&moved), 1));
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
    const Font font;
    const std::uint64_t count = codes_.size();
    std::string text;
    AppendWholeTextHead(text, F,
                        Heading{conversion_.to, conversion_.toPolarity, {}, name, false, "", ""},
                        static_cast<std::size_t>(count));
    for (std::uint64_t done = 0; done < count;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
      const std::span<const char> block = codes_.View(done, size);
      for (std::size_t i = 0; i < size; ++i) {
        const auto code = static_cast<std::uint8_t>(block[i]);
        AppendWholeTextCode(text, F, code,
                            Label(Decode(code, conversion_.to, conversion_.toPolarity, font)),
                            done + i == 0);
      }
      out_.Append(text);
      text.clear();
      // The array is known to be good once all its codes are: it may go out in pieces.
      out_.LineDone();
      out_.WriteCompleteIfFull();
      done += size;
    }
    AppendWholeTextTail(text, F, static_cast<std::size_t>(count));
    out_.Append(text);
    out_.LineDone();
  }

private:
  const Conversion& conversion_;
  Output& out_;
  bool first_ = true;
  SpillBuffer codes_{kCodesInMemory};
};

}  // namespace

void RunConvert(const ConvertOptions& options, Output& out) {
  const Conversion conversion{
      WiringOf(options.from, "--from"),
      options.fromAnode ? Polarity::CommonAnode : Polarity::CommonCathode,
      WiringOf(options.to, "--to"),
      options.toAnode ? Polarity::CommonAnode : Polarity::CommonCathode,
  };
  const Format format = ParseFormat(options.format, Command::Convert);
  const std::string name = CheckArrayOptions(format, options.name, kConvertArrayName, false);
  WithFormat(format, [&]<Format F>() {
    if constexpr (InfoOf(F).writing == Writing::KernelMap) {
      throw std::logic_error("convert writes no kernel map");
    } else {
      ConvertSink<F> sink(conversion, out);
      ReadCodes(options.codes, sink, out);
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
  auto wide = std::make_shared<WideOptions>();
  AddWideOptions(options, *wide, true, true);
  return [convert, wide](Output& out) {
    const std::string* from = convert->from ? &*convert->from : nullptr;
    const std::string* to = convert->to ? &*convert->to : nullptr;
    const DigitKind kind = ResolveKind(*wide, {from, to});
    if (kind == DigitKind::Seven) {
      RunConvert(*convert, out);
    } else {
      RunWideConvert(kind, *convert, *wide, out);
    }
  };
}

}  // namespace segcode::cli
