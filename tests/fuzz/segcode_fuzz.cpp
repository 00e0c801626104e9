// libFuzzer target over what segcode-cli reads from users: wirings, codes and texts.
//
// Invariants: an accepted wiring written back as text reads as the same wiring; an accepted code
// written as text reads as the same code; any bytes encode or fail cleanly, the same way whether
// they come whole or in two pieces; raw codes written a block at a time are the codes of those
// digits; every digit drawn from a character with a shape decodes back to that character under
// every preset and polarity; every wiring detected for a table of codes writes that table, every
// suspect left out leaves a table that fits, and the table of any wiring built from the input is
// detected as exactly that wiring; converting a code to a wiring and back gives the code; pasted
// text, some of it with a run of one byte longer than any length a reader might hold, is read the
// same whole or in pieces of random sizes, stops only with an error that is one line of printable
// UTF-8, and the codes it gives, written as a list, read back as themselves; every
// message is one line of valid printable UTF-8, and so is any text escaped for one. Boards: a
// board read from a description writes a description that reads as the same board, its every bit
// inside its image. Wide digits: a wiring reads back from its text and its name, and decodes what
// it encodes; a wide code reads back from its hexadecimal and binary text; every fit detected for a
// table of wide codes writes that table, and the table of a wiring built from the input is
// detected as that wiring.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "calculator/character_tables.h"
#include "codes/code_scanner.h"
#include "codes/code_text.h"
#include "detect/detection.h"
#include "detect/wide_detection.h"
#include "digit/conversion.h"
#include "digit/decoding.h"
#include "digit/digit_wiring.h"
#include "digit/wiring.h"
#include "font/digit_font.h"
#include "font/font.h"
#include "text/plain_text.h"
#include "text/text_encoder.h"
#include "text/utf8_decoder.h"

namespace {

using namespace segcode;

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// A message's invariant: valid UTF-8, every character printable, so no line end and nothing a
// terminal would take as a command.
bool OneLine(std::string_view message) {
  Utf8Decoder utf8;
  for (const char c : message) {
    const Utf8Decoder::Step step = utf8.Push(static_cast<unsigned char>(c));
    if (step == Utf8Decoder::Step::Bad ||
        (step == Utf8Decoder::Step::Character && !IsPrintable(utf8.character()))) {
      return false;
    }
  }
  return !utf8.InSequence();
}

void Messages(std::string_view text) {
  const std::string escaped = EscapedText(text);
  Check(OneLine(escaped) && OneLine(Quoted(text)));
  // Text that is one line already stays as it is.
  Check(OneLine(text) == (escaped == text));
  Check(EscapedText(escaped) == escaped);
  // Every character the output writes as text is one line, and itself exactly where printable.
  Utf8Decoder utf8;
  for (const char c : text) {
    if (utf8.Push(static_cast<unsigned char>(c)) == Utf8Decoder::Step::Character) {
      std::string written;
      AppendCharacter(written, utf8.character());
      std::string itself;
      AppendUtf8(itself, utf8.character());
      Check(OneLine(written) && (written == itself) == IsPrintable(utf8.character()));
    }
  }
}

struct Collect {
  std::vector<Digit> digits;
  std::size_t lines = 0;
  void OnDigit(const Digit& digit) { digits.push_back(digit); }
  void OnLineEnd() { ++lines; }
};

// Raw codes written in place, as segcode-cli writes them (the codes are the digits' lit segments,
// or their complement).
struct Raw {
  struct Writer {
    static constexpr bool kOneByteCodes = true;
    char8_t* cursor;
    const std::array<std::uint8_t, 256>* codes;
    void OnDigit(const Digit& digit) { *cursor++ = static_cast<char8_t>((*codes)[digit.lit]); }
  };
  explicit Raw(bool complement, std::size_t size) : buffer(size + 64) {
    for (unsigned lit = 0; lit < codes.size(); ++lit) {
      codes[lit] = static_cast<std::uint8_t>(complement ? ~lit : lit);
    }
  }
  [[nodiscard]] Writer Writer() { return {buffer.data() + used, &codes}; }
  void Take(const struct Writer& writer) {
    used = static_cast<std::size_t>(writer.cursor - buffer.data());
  }
  void OnDigit(const Digit& digit) { buffer[used++] = static_cast<char8_t>(codes[digit.lit]); }
  void OnLineEnd() { lineEnd = used; }
  std::array<std::uint8_t, 256> codes{};
  std::vector<char8_t> buffer;
  std::size_t used = 0;
  std::size_t lineEnd = 0;
};

bool SameDigits(const std::vector<Digit>& a, const std::vector<Digit>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Digit& x, const Digit& y) {
    return x.lit == y.lit && x.character == y.character && x.point == y.point &&
           x.substituted == y.substituted;
  });
}

void Wirings(std::string_view text) {
  const Expected<Wiring> wiring = ParseWiring(text);
  if (!wiring) {
    Check(!wiring.error().empty() && OneLine(wiring.error()));
    return;
  }
  const Expected<Wiring> back = ParseWiring(wiring->Text());
  Check(back.ok() && *back == *wiring);
  const Expected<Wiring> named = ParseWiring(wiring->Name());
  Check(named.ok() && *named == *wiring);
  for (unsigned lit = 0; lit < 256; lit += 37) {
    Check(wiring->Decode(wiring->Encode(static_cast<SegmentMask>(lit))) == lit);
  }
  for (const WiringPreset& preset : WiringPresets()) {
    for (unsigned code = 0; code < 256; code += 7) {
      const auto c = static_cast<std::uint8_t>(code);
      const std::uint8_t there =
          Convert(c, *wiring, Polarity::CommonAnode, preset.wiring, Polarity::CommonCathode);
      Check(Convert(there, preset.wiring, Polarity::CommonCathode, *wiring,
                    Polarity::CommonAnode) == c);
    }
  }
}

std::u32string HexCharacters(std::size_t count) {
  return {kHexCharacters.begin(), kHexCharacters.begin() + static_cast<std::ptrdiff_t>(count)};
}

// The codes the table command writes for `characters` with the options of a fit.
std::vector<std::uint8_t> TableOf(const std::u32string& characters, const TableFit& fit) {
  return TableCodes(fit, characters);
}

// The input's bytes as a table of 4 to 16 codes for 0 to F. Shorter tables fit thousands of
// wirings, which the unit tests count; here they would only slow the search for new inputs.
void Detected(std::string_view bytes) {
  const std::vector<std::uint8_t> codes(
      bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(16, std::ssize(bytes)));
  if (codes.size() < 4) {
    return;
  }
  const std::u32string characters = HexCharacters(codes.size());
  const Detection detection = DetectWiring(codes, characters);
  // A short table fits thousands of wirings; a sample of them is enough.
  for (std::size_t i = 0; i < detection.fits.size(); i += 1 + detection.fits.size() / 16) {
    Check(TableOf(characters, detection.fits[i]) == codes);
  }
  Check(detection.fits.size() > 1 || detection.tellApart.empty());
  Check(detection.fits.empty() || detection.leaveOut.empty());
  for (const std::vector<std::size_t>& places : detection.leaveOut) {
    std::vector<std::uint8_t> rest;
    std::u32string restCharacters;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (std::find(places.begin(), places.end(), i) == places.end()) {
        rest.push_back(codes[i]);
        restCharacters.push_back(characters[i]);
      }
    }
    Check(!DetectWiring(rest, restCharacters).fits.empty());
  }
}

// A wiring, polarity and variants made from the input: their table of 0 to F comes back as them.
void DetectedBack(std::string_view bytes, std::uint8_t choice) {
  std::array<Segment, kSegmentCount> order{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    order[i] = static_cast<Segment>(i);
  }
  for (std::size_t i = 0; i < bytes.size() && i < kSegmentCount; ++i) {
    std::swap(order[i], order[static_cast<unsigned char>(bytes[i]) % kSegmentCount]);
  }
  const TableFit wrote{*Wiring::FromSegments(order),
                       (choice & 1U) != 0 ? Polarity::CommonAnode : Polarity::CommonCathode,
                       ShapeVariants{(choice & 2U) != 0, (choice & 4U) != 0},
                       {},
                       Typeface::Segcode,
                       {},
                       PointMode::AsDrawn};
  const std::size_t count = 10 + choice % 7;
  const std::u32string characters = HexCharacters(count);
  const Detection detection = DetectWiring(TableOf(characters, wrote), characters);
  Check(detection.fits.size() == 1);
  const TableFit& fit = detection.fits.front();
  Check(fit.wiring == wrote.wiring && fit.polarity == wrote.polarity &&
        fit.variants.noTails == wrote.variants.noTails &&
        fit.variants.hookedSeven == wrote.variants.hookedSeven && fit.otherCase.empty() &&
        fit.shapes.empty() && fit.typeface == Typeface::Segcode);
}

void Codes(std::string_view text) {
  const Expected<std::uint8_t> code = ParseCode(text);
  Check(code.ok() || OneLine(code.error()));
  if (code) {
    const Expected<std::uint8_t> back = ParseCode(FormatCode(*code));
    Check(back.ok() && *back == *code);
  }
}

struct Scanned final : CodeScanner::Sink {
  std::vector<std::uint8_t> codes;
  std::size_t lines = 0;
  void OnCode(std::uint32_t code) override { codes.push_back(static_cast<std::uint8_t>(code)); }
  void OnLineEnd() override { ++lines; }
};

// Feeds `text` in pieces of 1 to `largest` bytes; false with the scanner's error at an error.
bool ScannedInPieces(std::string_view text, std::size_t largest, Scanned& scanned,
                     std::string& error) {
  CodeScanner scanner(PolarityWords());
  bool ok = true;
  // A small linear congruential generator: the pieces depend on the input alone.
  auto state = static_cast<std::uint32_t>(text.size() + largest);
  for (std::size_t at = 0; ok && at < text.size();) {
    state = state * 1664525U + 1013904223U;
    const std::size_t size = 1 + (state >> 8U) % largest;
    ok = scanner.Feed(text.substr(at, size), scanned);
    at += size;
  }
  ok = ok && scanner.Finish(scanned);
  error = ok ? "" : scanner.error();
  return ok;
}

void ScannedCodes(std::string_view input, std::uint8_t choice) {
  // A few inputs get a long run of one of their bytes, past any length a reader might hold.
  std::string padded;
  std::string_view text = input;
  if (choice >= 0xF0 && !input.empty()) {
    const std::size_t at = choice % input.size();
    padded = std::string(input.substr(0, at)) +
             std::string(choice == 0xFF ? 70000 : 5000, input[at]) + std::string(input.substr(at));
    text = padded;
  }
  CodeScanner whole(PolarityWords());
  Scanned all;
  const bool ok = whole.Feed(text, all) && whole.Finish(all);
  for (const std::size_t largest : {std::size_t{1} + choice % 7, text.size() / 3 + 1}) {
    Scanned parts;
    std::string error;
    const bool splitOk = ScannedInPieces(text, largest, parts, error);
    Check(ok == splitOk && all.codes == parts.codes);
    Check(ok ? all.lines == parts.lines : error == whole.error());
  }
  if (!ok) {
    Check(OneLine(whole.error()));
    return;
  }
  std::string list;
  for (const std::uint8_t code : all.codes) {
    list += FormatCode(code) + ", ";
  }
  CodeScanner again(PolarityWords());
  Scanned back;
  Check(again.Feed(list, back) && again.Finish(back) && back.codes == all.codes);
}

void Texts(std::string_view text, std::uint8_t choice) {
  const Font font(ShapeVariants{(choice & 4U) != 0, (choice & 8U) != 0});
  const auto unknown = static_cast<UnknownCharacters>(choice % 3);

  TextEncoder whole(font, unknown);
  Collect all;
  const bool ok = whole.Feed(text, all) && whole.Finish(all);

  TextEncoder split(font, unknown);
  Collect parts;
  const std::size_t cut = text.empty() ? 0 : (choice * 7U) % (text.size() + 1);
  const bool splitOk = split.Feed(text.substr(0, cut), parts) &&
                       split.Feed(text.substr(cut), parts) && split.Finish(parts);
  Check(ok == splitOk);
  Check(all.lines == parts.lines);
  if (ok) {
    Check(SameDigits(all.digits, parts.digits));
  } else {
    // Where a line stops, its last digit may or may not have gone out yet; the caller drops
    // the line anyway.
    Check(parts.digits.size() <= all.digits.size() && all.digits.size() <= parts.digits.size() + 1);
    Check(whole.failure().offset < text.size());
    Check(whole.failure().offset == split.failure().offset);
    Check(whole.failure().kind == split.failure().kind);
  }

  const bool complement = (choice & 16U) != 0;
  TextEncoder blocks(font, unknown);
  Raw raw(complement, text.size());
  const bool rawOk = blocks.Feed(text.substr(0, cut), raw) && blocks.Feed(text.substr(cut), raw) &&
                     blocks.Finish(raw);
  Check(rawOk == ok);
  // After an error only the complete lines count.
  const std::size_t compared = ok ? all.digits.size() : raw.lineEnd;
  Check(raw.used >= compared && (!ok || raw.used == compared) && compared <= all.digits.size());
  for (std::size_t i = 0; i < compared; ++i) {
    Check(raw.buffer[i] == raw.codes[all.digits[i].lit]);
  }
  if (!ok) {
    Check(blocks.failure().offset == whole.failure().offset);
    Check(blocks.failure().line == whole.failure().line);
    Check(blocks.failure().column == whole.failure().column);
  }

  for (const Digit& digit : all.digits) {
    Check(digit.point == 0 || (digit.lit & 0x80U) != 0);
    if (digit.character == 0 || digit.substituted) {
      continue;
    }
    for (const WiringPreset& preset : WiringPresets()) {
      for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
        const auto code = WithPolarity(preset.wiring.Encode(digit.lit), polarity);
        const Decoded decoded = Decode(code, preset.wiring, polarity, font);
        Check(decoded.lit == digit.lit);
        char32_t wanted = digit.character;
        if (wanted >= U'a' && wanted <= U'z' && font.Shape(wanted - 32) == font.Shape(wanted)) {
          wanted -= 32;
        }
        Check(std::find(decoded.characters.begin(), decoded.characters.end(), wanted) !=
              decoded.characters.end());
      }
    }
  }
}

bool SameLayout(const BoardLayout& a, const BoardLayout& b) {
  return a.bytes == b.bytes && a.offsets == b.offsets && a.width == b.width &&
         a.transposed == b.transposed && a.segmentBytes == b.segmentBytes &&
         a.colonBit == b.colonBit && a.colonDigit == b.colonDigit &&
         ((!a.colonBit && !a.colonDigit) || a.colonAfter == b.colonAfter) && a.leds == b.leds &&
         a.segments == b.segments && a.wiring == b.wiring;
}

void Boards(std::string_view text) {
  const Expected<Board> board = ParseBoard(text);
  if (!board) {
    Check(!board.error().empty() && OneLine(board.error()));
    return;
  }
  const std::string description = board->Description();
  const Expected<Board> back = ParseBoard(description);
  Check(back.ok() && SameLayout(back->Layout(), board->Layout()) &&
        back->Description() == description);
  Check(board->Digits() > 0);
  for (std::size_t digit = 0; digit < board->Digits(); ++digit) {
    for (std::size_t bit = 0; bit < board->CodeBits(); ++bit) {
      const BitPlace place = board->PlaceOf(digit, bit);
      Check(place.byte < board->Bytes() && place.bit < 8);
    }
  }
  const BoardLayout& layout = board->Layout();
  Check(!layout.colonBit || layout.colonBit->byte < board->Bytes());
  Check(!layout.colonDigit || *layout.colonDigit < board->Digits());
  for (const BitPlace& led : layout.leds) {
    Check(led.byte < board->Bytes() && led.bit < 8);
  }
}

constexpr std::array<DigitKind, 2> kWideKinds{DigitKind::Fourteen, DigitKind::Sixteen};

void WideWirings(std::string_view text, std::uint8_t choice) {
  const DigitKind kind = kWideKinds[choice & 1U];
  const SegmentNames names = (choice & 2U) != 0 ? SegmentNames::Adafruit : SegmentNames::Kernel;
  const Expected<DigitWiring> wiring = ParseDigitWiring(kind, text, names);
  if (!wiring) {
    Check(!wiring.error().empty() && OneLine(wiring.error()));
    return;
  }
  Check(wiring->kind() == kind && wiring->width() >= 1 && wiring->width() <= kMaxCodeBits);
  const Expected<DigitWiring> back = ParseDigitWiring(kind, wiring->Text(names), names);
  Check(back.ok() && *back == *wiring);
  const Expected<DigitWiring> named = ParseDigitWiring(kind, wiring->Name(names), names);
  Check(named.ok() && *named == *wiring);
  Check(wiring->Reversed().Reversed() == *wiring);
  const DigitMask all = (DigitMask{1} << SegmentCount(kind)) - 1;
  const DigitMask dp = DigitMask{1} << DpIndex(kind);
  for (DigitMask lit = 0; lit <= all; lit += 0x1235) {
    const DigitMask kept = wiring->HasDp() ? lit : lit & ~dp;
    Check((wiring->Encode(lit) & ~wiring->CodeMask()) == 0);
    Check(wiring->Decode(wiring->Encode(lit)) == kept);
  }
}

void WideCodes(std::string_view text, std::uint8_t choice) {
  const std::size_t width = 1 + choice % kMaxCodeBits;
  const Expected<std::uint32_t> code = ParseCode(text, width);
  if (!code) {
    Check(OneLine(code.error()));
    return;
  }
  Check(width == kMaxCodeBits || *code >> width == 0);
  for (const std::string& written : {FormatHex({*code, width}), FormatBinary({*code, width})}) {
    const Expected<std::uint32_t> back = ParseCode(written, width);
    Check(back.ok() && *back == *code);
  }
}

std::vector<DigitFont> FontsOf(DigitKind kind) {
  std::vector<DigitFont> fonts;
  for (const TypefaceName& font : Typefaces(kind)) {
    fonts.push_back(*DigitFont::Named(kind, font.name));
  }
  return fonts;
}

// The code the fit writes for a character: its font's shape, or the shape the fit draws otherwise.
std::uint32_t WideCodeOf(const WideFit& fit, char32_t character) {
  DigitFont font = *DigitFont::Named(fit.wiring.kind(), fit.font);
  for (const DigitGlyph& glyph : fit.shapes) {
    font.SetShape(glyph.character, glyph.shape);
  }
  return WithCodePolarity(fit.wiring.Encode(*font.Shape(character)), fit.wiring.CodeMask(),
                          fit.polarity);
}

// The input as a table of 4 to 16 sixteen-bit codes, little-endian, for 0 to F.
void WideDetected(std::string_view bytes, std::uint8_t choice) {
  const DigitKind kind = kWideKinds[choice & 1U];
  std::vector<std::uint32_t> codes;
  for (std::size_t i = 0; i + 1 < bytes.size() && codes.size() < 16; i += 2) {
    codes.push_back(static_cast<unsigned char>(bytes[i]) |
                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8U);
  }
  if (codes.size() < 4) {
    return;
  }
  const std::u32string characters = HexCharacters(codes.size());
  const WideDetection detection = DetectWideWiring(codes, characters, FontsOf(kind));
  Check(detection.fits.size() <= kMaxListedFits && detection.fits.size() <= detection.fitCount);
  Check(detection.fits.empty() || detection.misfits.empty());
  for (const WideFit& fit : detection.fits) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (detection.wrongEntry != i) {
        Check(WideCodeOf(fit, characters[i]) == codes[i]);
      }
    }
  }
}

// A sixteen-bit wiring and a polarity made from the input: its table of 0 to 9 and A to Z is
// detected as that wiring, dp left without a bit.
void WideDetectedBack(std::string_view bytes, std::uint8_t choice) {
  const DigitKind kind = kWideKinds[choice & 1U];
  std::array<int, 16> bits{};
  for (std::size_t i = 0; i < bits.size(); ++i) {
    bits[i] = i < SegmentCount(kind) - 1 ? static_cast<int>(i) : kUnusedBit;
  }
  for (std::size_t i = 0; i < bytes.size() && i < bits.size(); ++i) {
    std::swap(bits[i], bits[static_cast<unsigned char>(bytes[i]) % bits.size()]);
  }
  const std::optional<DigitWiring> wiring = DigitWiring::FromBits(kind, bits);
  Check(wiring.has_value() && !wiring->HasDp());
  const Polarity polarity = (choice & 2U) != 0 ? Polarity::CommonAnode : Polarity::CommonCathode;
  const std::vector<DigitFont> fonts = FontsOf(kind);
  const DigitFont& font = fonts[(choice >> 2U) % fonts.size()];
  std::u32string characters;
  std::vector<std::uint32_t> codes;
  for (const char32_t c : U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
    if (c != 0) {
      characters.push_back(c);
      codes.push_back(
          WithCodePolarity(wiring->Encode(*font.Shape(c)), wiring->CodeMask(), polarity));
    }
  }
  const WideDetection detection = DetectWideWiring(codes, characters, fonts);
  Check(!detection.fits.empty());
  // Fonts that draw these characters alike are answered by the first of them, so the fit to find
  // is one whose font and shapes write the table back, not one that names the font it was made in.
  const auto writesBack = [&](const WideFit& fit) {
    std::optional<DigitFont> answer = DigitFont::Named(kind, fit.font);
    if (fit.wiring != *wiring || fit.polarity != polarity || !answer) {
      return false;
    }
    for (const DigitGlyph& glyph : fit.shapes) {
      answer->SetShape(glyph.character, glyph.shape);
    }
    return std::all_of(characters.begin(), characters.end(),
                       [&](char32_t c) { return answer->Shape(c) == font.Shape(c); });
  };
  if (detection.fitCount <= detection.fits.size()) {
    Check(std::any_of(detection.fits.begin(), detection.fits.end(), writesBack));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Wirings(text);
  Codes(text);
  Messages(text);
  ScannedCodes(text, choice);
  Texts(text, choice);
  Detected(text);
  DetectedBack(text, choice);
  Boards(text);
  WideWirings(text, choice);
  WideCodes(text, choice);
  WideDetected(text, choice);
  WideDetectedBack(text, choice);
  return 0;
}
