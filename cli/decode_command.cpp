// Decoding, streamed: each code's line goes out as soon as its input has been read. Only the
// drawing needs a line's codes together; they wait in a SpillBuffer, in memory while they are few.
#include "decode_command.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "characters.h"
#include "code_input.h"
#include "codes/code_text.h"
#include "console.h"
#include "digit/segment_art.h"
#include "failure.h"
#include "font/seg14_map.h"
#include "formats.h"
#include "kind_options.h"
#include "output_options.h"
#include "spill_buffer.h"

namespace segcode::cli {
namespace {

constexpr std::size_t kCodesInMemory = std::size_t{1} << 20U;
constexpr std::size_t kBlock = std::size_t{64} * 1024;
// A code waits as four bytes, whatever its width.
constexpr std::size_t kCodeBytes = 4;

// One line: the code, the segments it lights and the characters with that shape.
void AppendDecoded(std::string& out, const std::string& code, DigitKind kind, DigitMask lit,
                   SegmentNames names, const std::vector<char32_t>& characters) {
  out += code;
  out += '\t';
  bool first = true;
  for (std::size_t i = 0; i < SegmentCount(kind); ++i) {
    if (((lit >> i) & 1U) != 0) {
      out += first ? "" : " ";
      out += SegmentName(kind, i, names);
      first = false;
    }
  }
  out += '\t';
  for (std::size_t i = 0; i < characters.size(); ++i) {
    out += i == 0 ? "" : " ";
    AppendCharacter(out, characters[i]);
  }
  out += '\n';
}

class DecodeSink final : public CodeScanner::Sink {
public:
  DecodeSink(const Display& display, bool art, Output& out)
      : display_(display),
        reader_(display.Reader()),
        font_(display.MakeFont()),
        art_(art),
        out_(out),
        wiring_("wiring " + Quoted(display.wiring.Name(display.names))) {}

  void OnCode(std::uint32_t code) override {
    ++read_;
    if (art_) {
      std::array<char, kCodeBytes> bytes{};
      std::memcpy(bytes.data(), &code, kCodeBytes);
      codes_.Append(std::string_view(bytes.data(), bytes.size()));
      return;
    }
    Write(code, read_);
    out_.LineDone();
  }

  // With the drawing, a line of input is drawn and then decoded; a line with no codes draws
  // nothing.
  void OnLineEnd() override {
    if (!art_ || codes_.empty()) {
      return;
    }
    const std::uint64_t count = codes_.size() / kCodeBytes;
    const std::uint64_t firstNumber = read_ - count + 1;
    const bool reversed = ReversesDigits(display_.mounting);
    // The drawing shows the digits as the reader sees them; the lines keep the codes' order.
    const std::uint64_t firstDrawn = reversed ? count - 1 : 0;
    const DigitMask dp = DigitMask{1} << DpIndex(display_.kind);
    const bool firstHasPoint = (Lit(Code(firstDrawn), firstNumber + firstDrawn) & dp) != 0;
    std::string text;
    for (std::size_t row = 0; row < ArtRows(display_.kind); ++row) {
      ArtRow line(text, display_.kind, row, display_.mounting, firstHasPoint);
      for (std::uint64_t done = 0; done < count;) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
        const std::uint64_t start = reversed ? count - done - size : done;
        const std::span<const char> block = codes_.View(start * kCodeBytes, size * kCodeBytes);
        for (std::size_t i = 0; i < size; ++i) {
          const std::size_t at = reversed ? size - 1 - i : i;
          line.Add(Lit(CodeAt(block, at), firstNumber + start + at));
        }
        Emit(text);
        done += size;
      }
      line.End();
    }
    Emit(text);
    for (std::uint64_t done = 0; done < count;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
      const std::span<const char> block = codes_.View(done * kCodeBytes, size * kCodeBytes);
      for (std::size_t i = 0; i < size; ++i) {
        Write(CodeAt(block, i), firstNumber + done + i);
      }
      out_.LineDone();
      out_.WriteCompleteIfFull();
      done += size;
    }
    codes_.Clear();
  }

private:
  static std::uint32_t CodeAt(std::span<const char> block, std::size_t index) {
    std::uint32_t code = 0;
    std::memcpy(&code, block.data() + index * kCodeBytes, kCodeBytes);
    return code;
  }
  // What the reader sees; dp held the same in every code says nothing of the character.
  DigitMask Lit(std::uint32_t code, std::uint64_t number) const {
    if (const std::uint32_t unused = reader_.Unused(code); unused != 0) {
      throw DataError(UnusedBitsMessage({code, display_.Width()}, unused, wiring_, number));
    }
    DigitMask lit = reader_(code);
    if (display_.point != PointMode::AsDrawn) {
      lit &= ~(DigitMask{1} << DpIndex(display_.kind));
    }
    return lit;
  }
  std::uint32_t Code(std::uint64_t place) {
    std::array<char, kCodeBytes> bytes{};
    codes_.Read(place * kCodeBytes, bytes);
    return CodeAt(bytes, 0);
  }
  void Write(std::uint32_t code, std::uint64_t number) {
    line_.clear();
    const DigitMask lit = Lit(code, number);
    AppendDecoded(line_, FormatHex({code, display_.Width()}), display_.kind, lit, display_.names,
                  font_.CharactersOf(lit));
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
  const DisplayReader reader_;
  const DigitFont font_;
  bool art_;
  Output& out_;
  std::string wiring_;
  // The codes read so far, to name one in a message.
  std::uint64_t read_ = 0;
  SpillBuffer codes_{kCodesInMemory};
  std::string line_;
};

// map_seg7: the map names its own characters in its own bit order, each line a character's shape.
void DecodeKernelMap(Output& out) {
  const auto map = ReadKernelMapInput();
  std::string buffer;
  for (std::size_t i = 0; i < map.size(); ++i) {
    if (map[i] != 0) {
      AppendDecoded(buffer, FormatHex({map[i], kSegmentCount}), DigitKind::Seven, map[i],
                    SegmentNames::Kernel, {static_cast<char32_t>(i)});
    }
  }
  out.Append(buffer);
  out.LineDone();
}

// map_seg14: each line a character and its shape, which is its code, and what the font reads it
// as; the drawing, if asked, of every shape first.
void DecodeSeg14Map(const std::string& path, const Display& display, bool art, Output& out) {
  const std::string bytes = ReadMapFile(path, kSeg14MapSize, InfoOf(Format::MapSeg14).name);
  const auto shapes = ReadKernelSeg14Map(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!shapes) {
    throw DataError("--map " + Quoted(path) + ": " + shapes.error());
  }
  const DigitFont font = display.MakeFont();
  std::vector<DigitMask> lit;
  std::string lines;
  for (std::size_t i = 0; i < shapes->size(); ++i) {
    const DigitMask shape = (*shapes)[i];
    if (shape != 0) {
      lit.push_back(Mounted(display.kind, shape, display.mounting));
      std::string code = CharacterLabel(static_cast<char32_t>(i));
      code += '\t';
      code += FormatHex({shape, 16});
      AppendDecoded(lines, code, display.kind, lit.back(), display.names,
                    font.CharactersOf(lit.back()));
    }
  }
  std::string buffer;
  if (art) {
    if (ReversesDigits(display.mounting)) {
      std::reverse(lit.begin(), lit.end());
    }
    buffer += ArtOf(display.kind, lit, display.mounting);
  }
  out.Append(buffer + lines);
  out.LineDone();
}

}  // namespace

std::string UnusedBitsMessage(SizedCode code, std::uint32_t unused, const std::string& wiring,
                              std::uint64_t number) {
  std::size_t bit = 0;
  while (((unused >> bit) & 1U) == 0) {
    ++bit;
  }
  std::string message = FormatHex(code);
  message += " (code " + std::to_string(number) + ") lights bit " + std::to_string(bit);
  message += ", which " + wiring + " leaves unused";
  return message;
}

void RunDecode(const DecodeOptions& options, bool terminal, Output& out) {
  const DigitKind kind = ResolveKind(options.kind, {&options.display.wiring});
  const Display display = Resolve(options.display, kind, NamesOf(options.kind));
  const bool art = options.art || (terminal && !options.noArt);
  if (options.map) {
    if (kind != DigitKind::Fourteen) {
      throw UsageError("--map: a map_seg14 file is for --segments 14");
    }
    if (!options.codes.empty()) {
      throw UsageError("--map: give the map or CODE, not both");
    }
    DecodeSeg14Map(*options.map, display, art, out);
    return;
  }
  if (!options.format.empty()) {
    CheckMapFormat(options.format, kind, options.codes);
    DecodeKernelMap(out);
    return;
  }
  DecodeSink sink(display, art, out);
  ReadCodes(options.codes, display.Width(), sink, out);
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
  AddKindOptions(options, decode->kind, false);
  options.Value("--map", decode->map, "Read a map_seg14 file (- for standard input)", "FILE");
  return [decode](Output& out) { RunDecode(*decode, IsTerminal(STDOUT_FILENO), out); };
}

}  // namespace segcode::cli
