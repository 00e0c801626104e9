// Decoding, streamed: each code's line goes out as soon as its input has been read. Only the
// drawing needs a line's codes together; they wait in a SpillBuffer, in memory while they are few.
#include "decode_command.h"

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "code_input.h"
#include "console.h"
#include "digit/decoding.h"
#include "font/kernel_map.h"
#include "formats.h"
#include "output_options.h"
#include "spill_buffer.h"
#include "wide_commands.h"

namespace segcode::cli {
namespace {

constexpr std::size_t kCodesInMemory = std::size_t{1} << 20U;
constexpr std::size_t kBlock = std::size_t{64} * 1024;

class DecodeSink final : public CodeScanner::Sink {
public:
  DecodeSink(const Display& display, bool art, Output& out)
      : display_(display), font_(display.MakeFont()), art_(art), out_(out) {}

  void OnCode(std::uint8_t code) override {
    if (art_) {
      codes_.Append(std::string_view(reinterpret_cast<const char*>(&code), 1));
      return;
    }
    Write(code);
    out_.LineDone();
  }

  // With the drawing, a line of input is drawn and then decoded; a line with no codes draws
  // nothing.
  void OnLineEnd() override {
    if (!art_ || codes_.empty()) {
      return;
    }
    const std::uint64_t count = codes_.size();
    const bool reversed = ReversesDigits(display_.mounting);
    // The drawing shows the digits as the reader sees them; the lines keep the codes' order.
    const std::uint64_t firstDrawn = reversed ? count - 1 : 0;
    const bool firstHasPoint =
        (Lit(Code(firstDrawn)) & (1U << static_cast<unsigned>(Segment::Dp))) != 0;
    std::string text;
    for (int row = 0; row < 3; ++row) {
      ArtRow line(text, row, display_.mounting, firstHasPoint);
      for (std::uint64_t done = 0; done < count;) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
        const std::uint64_t start = reversed ? count - done - size : done;
        const std::span<const char> block = codes_.View(start, size);
        for (std::size_t i = 0; i < size; ++i) {
          line.Add(Lit(static_cast<std::uint8_t>(block[reversed ? size - 1 - i : i])));
        }
        Emit(text);
        done += size;
      }
      line.End();
    }
    Emit(text);
    for (std::uint64_t done = 0; done < count;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
      const std::span<const char> block = codes_.View(done, size);
      for (std::size_t i = 0; i < size; ++i) {
        Write(static_cast<std::uint8_t>(block[i]));
      }
      out_.LineDone();
      out_.WriteCompleteIfFull();
      done += size;
    }
    codes_.Clear();
  }

private:
  Decoded Read(std::uint8_t code) const {
    Decoded decoded = Decode(code, display_.wiring, display_.polarity, font_, display_.mounting);
    if (display_.point != PointMode::AsDrawn) {
      // dp held the same in every code says nothing of the character.
      decoded.lit = WithPointMode(decoded.lit, PointMode::Off);
      decoded.characters = font_.CharactersOf(decoded.lit);
    }
    return decoded;
  }
  SegmentMask Lit(std::uint8_t code) const { return Read(code).lit; }
  std::uint8_t Code(std::uint64_t place) {
    char code = 0;
    codes_.Read(place, std::span(&code, 1));
    return static_cast<std::uint8_t>(code);
  }
  void Write(std::uint8_t code) {
    line_.clear();
    AppendDecoded(line_, code, Read(code));
    out_.Append(line_);
  }
  // The drawing of a line is known to be good once its codes are: it may go out in pieces.
  void Emit(std::string& text) {
    out_.Append(text);
    text.clear();
    out_.LineDone();
    out_.WriteCompleteIfFull();
  }

  const Display& display_;
  const Font font_;
  bool art_;
  Output& out_;
  SpillBuffer codes_{kCodesInMemory};
  std::string line_;
};

}  // namespace

void RunDecode(const DecodeOptions& options, bool terminal, Output& out) {
  const Display display = Resolve(options.display);
  if (!options.format.empty()) {
    CheckMapFormat(options.format, options.codes);
    // The map names its own characters in its own bit order: each line is a character's shape.
    const auto map = ReadKernelMapInput();
    std::string buffer;
    for (std::size_t i = 0; i < map.size(); ++i) {
      if (map[i] != 0) {
        AppendDecoded(buffer, map[i], Decoded{map[i], {static_cast<char32_t>(i)}});
      }
    }
    out.Append(buffer);
    out.LineDone();
    return;
  }
  DecodeSink sink(display, options.art || (terminal && !options.noArt), out);
  ReadCodes(options.codes, sink, out);
}

Runner SetUpDecode(OptionSet& options) {
  auto decode = std::make_shared<DecodeOptions>();
  AddDisplayOptions(options, decode->display);
  AddMountingOptions(options, decode->display, true);
  options.Flag("--art", decode->art, "Draw the digits (default on a terminal)");
  options.Flag("--no-art", decode->noArt, "Do not draw the digits");
  options.Exclusive("--art", "--no-art");
  AddInputFormat(options, decode->format);
  options.Operands("CODE", decode->codes,
                   "Codes such as 0x3F, 0b00111111, B00111111 or 63, or a table pasted as it "
                   "stands from C, Python or assembler source",
                   "");
  auto wide = std::make_shared<WideOptions>();
  AddWideOptions(options, *wide, false, false);
  options.Value("--map", wide->map, "Read a map_seg14 file (- for standard input)", "FILE");
  return [decode, wide](Output& out) {
    const DigitKind kind = ResolveKind(*wide, {&decode->display.wiring});
    if (kind == DigitKind::Seven) {
      RunDecode(*decode, IsTerminal(STDOUT_FILENO), out);
    } else {
      RunWideDecode(kind, *decode, *wide, IsTerminal(STDOUT_FILENO), out);
    }
  };
}

}  // namespace segcode::cli
