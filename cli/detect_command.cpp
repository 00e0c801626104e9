// Detection: the answer is the options themselves, so that
// "segcode-cli table $(segcode-cli detect CODES) -f hex CHARS" writes the codes back. Anything but
// exactly one fit is a failure that explains itself; it is never turned into a guess.
#include "detect_command.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "board_detect_command.h"
#include "characters.h"
#include "code_input.h"
#include "detect/detection.h"
#include "display_options.h"
#include "failure.h"
#include "font/kernel_map.h"
#include "formats.h"
#include "output_options.h"
#include "text/plain_text.h"
#include "wide_commands.h"

namespace segcode::cli {
namespace {

// At most this many fits or suspects are named; beyond it a message only counts them.
constexpr std::size_t kListed = 4;

// The table is read whole before the search; a font of every character the program can draw is
// well within this.
constexpr std::size_t kMostCodes = 1024;

class TableSink final : public CodeScanner::Sink {
public:
  void OnCode(std::uint8_t code) override {
    if (codes.size() == kMostCodes) {
      throw DataError("more than " + std::to_string(kMostCodes) +
                      " codes: detect takes one table of at most " + std::to_string(kMostCodes));
    }
    codes.push_back(code);
  }
  void OnLineEnd() override {}
  std::vector<std::uint8_t> codes;
};

std::string Text(std::u32string_view characters) {
  std::string text;
  for (const char32_t c : characters) {
    AppendCharacter(text, c);
  }
  return text;
}

// The font and shapes, which a map answers alone.
std::string DrawingOptions(Typeface typeface, std::span<const Glyph> shapes) {
  std::string options;
  if (typeface != Typeface::Segcode) {
    options += " --font " + std::string(TypefaceNameOf(typeface));
  }
  for (const Glyph& shape : shapes) {
    options += " --shape " + ShapeText(shape);
  }
  return options;
}

std::string Options(const TableFit& fit) {
  std::string options = "--wiring " + fit.wiring.Name();
  if (fit.polarity == Polarity::CommonAnode) {
    options += " --anode";
  }
  if (fit.variants.noTails) {
    options += " --no-tails";
  }
  if (fit.variants.hookedSeven) {
    options += " --hooked-seven";
  }
  options += DrawingOptions(fit.typeface, fit.shapes);
  if (fit.point == PointMode::On) {
    options += " --dp on";
  }
  return options;
}

// "codes 1 to 10 fit --wiring dp-a, codes 11 to 20 fit --wiring max7219 --anode"
std::string Mixed(const Detection& detection, std::size_t count) {
  return "no wiring fits these " + std::to_string(count) +
         " codes: they are two tables mixed; codes 1 to " + std::to_string(detection.mixedFrom) +
         " fit " + Options(detection.mixed[0]) + ", codes " +
         std::to_string(detection.mixedFrom + 1) + " to " + std::to_string(count) + " fit " +
         Options(detection.mixed[1]);
}

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "0x6E for '5' (code 6)"
std::string Suspect(std::span<const std::uint8_t> codes, std::u32string_view characters,
                    std::size_t place) {
  return FormatCode(codes[place]) + " for " + Quoted(characters[place]) + " (code " +
         std::to_string(place + 1) + ")";
}

std::string NoFit(std::span<const std::uint8_t> codes, std::u32string_view characters,
                  const Detection& detection) {
  const std::size_t n = codes.size();
  std::string message = "no wiring fits " + (n == 1 ? std::string("this code")
                                                    : "these " + std::to_string(n) + " codes");
  if (detection.leaveOut.empty()) {
    if (n == 1) {
      return message + ": " + Quoted(characters[0]) + " has no such code in any wiring";
    }
    message += n == 2 ? ", nor either of them" : ", nor all but one or two of them";
    return message + ": it is no seven-segment table for " + Text(characters);
  }
  if (detection.leaveOut.front().size() == 2) {
    message += ", nor all but one of them";
  }
  message += "; one fits all but ";
  for (std::size_t i = 0; i < detection.leaveOut.size() && i < kListed; ++i) {
    message += i == 0 ? "" : ", or all but ";
    const std::vector<std::size_t>& places = detection.leaveOut[i];
    for (std::size_t j = 0; j < places.size(); ++j) {
      message += (j == 0 ? "" : " and ") + Suspect(codes, characters, places[j]);
    }
  }
  if (detection.leaveOut.size() > kListed) {
    message += ", or " + Plural(detection.leaveOut.size() - kListed, "other", "others");
  }
  return message;
}

std::string SeveralFits(const Detection& detection) {
  std::string message = std::to_string(detection.fits.size()) + " wirings fit these codes";
  if (detection.fits.size() <= kListed) {
    message += " (";
    for (std::size_t i = 0; i < detection.fits.size(); ++i) {
      message += (i == 0 ? "" : " | ") + Options(detection.fits[i]);
    }
    message += ")";
  }
  if (detection.tellApart.empty()) {
    return message + "; no character tells them apart";
  }
  message += "; the codes of ";
  for (std::size_t i = 0; i < detection.tellApart.size(); ++i) {
    message += (i == 0 ? "" : " ") + Quoted(detection.tellApart[i]);
  }
  return message + " would tell them apart (add them with --chars)";
}

}  // namespace

std::vector<std::string> RunDetect(const DetectOptions& options, Output& out) {
  if (!options.format.empty()) {
    CheckMapFormat(options.format, options.codes);
    if (options.characters) {
      throw UsageError("--chars: a map_seg7 file names its own characters");
    }
    const auto map = ReadKernelMapInput();
    const KernelMapReading reading = ReadKernelMap(map);
    const std::string answer = DrawingOptions(reading.typeface, reading.shapes);
    out.Append((answer.empty() ? "--font " + std::string(TypefaceNameOf(Typeface::Segcode))
                               : answer.substr(1)) +
               "\n");
    out.LineDone();
    return {};
  }
  std::u32string characters;
  if (options.characters) {
    if (options.characters->empty()) {
      throw UsageError("--chars is empty");
    }
    // Any character may be named: one without a shape in any font is answered with --shape.
    characters = ReadCodePoints(*options.characters, "--chars");
  }
  TableSink table;
  ReadCodes(options.codes, table, out);
  const std::vector<std::uint8_t>& codes = table.codes;
  if (codes.empty()) {
    throw UsageError("no codes given: CODE, or codes on standard input");
  }
  if (!options.characters) {
    if (codes.size() > kHexCharacters.size()) {
      throw UsageError(Plural(codes.size(), "code", "codes") + " but " +
                       std::string(kHexCharacters) + " has " +
                       std::to_string(kHexCharacters.size()) + ": say which with --chars");
    }
    characters.assign(kHexCharacters.begin(), kHexCharacters.begin() + codes.size());
  } else if (characters.size() != codes.size()) {
    throw UsageError("--chars: " + Plural(characters.size(), "character", "characters") + " for " +
                     Plural(codes.size(), "code", "codes"));
  }

  const Detection detection = DetectWiring(codes, characters);
  if (!detection.mixed.empty()) {
    throw DataError(Mixed(detection, codes.size()));
  }
  if (detection.fits.empty()) {
    throw DataError(NoFit(codes, characters, detection));
  }
  if (detection.fits.size() > 1) {
    throw DataError(SeveralFits(detection));
  }
  const TableFit& fit = detection.fits.front();
  out.Append(Options(fit) + "\n");
  out.LineDone();

  // A letter the font draws in its other case is the font's; one drawn so by a shape is said.
  std::vector<std::string> notes;
  std::u32string drawn = characters;
  for (const std::size_t place : fit.otherCase) {
    const char32_t c = characters[place];
    if (std::none_of(fit.shapes.begin(), fit.shapes.end(),
                     [c](const Glyph& shape) { return shape.character == c; })) {
      continue;
    }
    drawn[place] = OtherAsciiCase(c).value_or(c);
    notes.push_back(Quoted(c) + " (code " + std::to_string(place + 1) + ") is drawn as " +
                    Quoted(drawn[place]));
  }
  if (!notes.empty()) {
    notes.push_back("the table is that of " + Text(drawn));
  }
  return notes;
}

Runner SetUpDetect(OptionSet& options) {
  auto detect = std::make_shared<DetectOptions>();
  options.Value("--chars", detect->characters,
                "The characters the codes are for (default: 0123456789ABCDEF, as many as there are "
                "codes)",
                "CHARS");
  AddInputFormat(options, detect->format);
  options.Operands("CODE", detect->codes,
                   "The table's codes, such as 0x3F 0x06, or the table pasted as it stands from C, "
                   "Python or assembler source",
                   "");
  options.Value("--image", detect->image,
                "The codes are a board's memory image of TEXT, such as 12:34: find the digits' "
                "bytes and the colon too, as frame's options",
                "TEXT");
  options.Value("--known-wiring", detect->wiring, "With --image: the wiring the board has",
                kWiringValue, WiringWords());
  options.Flag("--no-tails", detect->noTails,
               "With --image: the text's 6 and 9 are drawn without their tails");
  options.Flag("--hooked-seven", detect->hookedSeven,
               "With --image: the text's 7 is drawn with segment f");
  options.Repeated("--shape", detect->shapes,
                   "With --image: the text's character C is drawn with these segments, such as "
                   "'I=b c'; repeatable",
                   "C=SEGMENTS");
  auto wide = std::make_shared<WideOptions>();
  AddWideOptions(options, *wide, false, true);
  std::string typefaces;
  for (const TypefaceName& typeface : Typefaces()) {
    typefaces += (typefaces.empty() ? "" : ", ") + std::string(typeface.name);
  }
  options.Redescribe("--font", WideFontHelp() + "; with --image of seven segments too: " +
                                   typefaces + " (by default every font is tried)");
  return [detect, wide](Output& out) {
    // With --image, --font names a seven-segment font as well.
    WideOptions kindOptions = *wide;
    if (detect->image) {
      kindOptions.font.reset();
    }
    const DigitKind kind = ResolveKind(kindOptions, {});
    if (detect->image) {
      RunBoardDetect(kind, *detect, *wide, out);
      return;
    }
    if (detect->wiring) {
      throw UsageError("--known-wiring: only with --image");
    }
    if (detect->noTails || detect->hookedSeven || !detect->shapes.empty()) {
      throw UsageError(std::string(detect->noTails       ? "--no-tails"
                                   : detect->hookedSeven ? "--hooked-seven"
                                                         : "--shape") +
                       ": only with --image; a table's drawing is what detect finds");
    }
    const std::vector<std::string> notes = kind == DigitKind::Seven
                                               ? RunDetect(*detect, out)
                                               : RunWideDetect(kind, *detect, *wide, out);
    for (const std::string& note : notes) {
      Complain("note: " + note);
    }
  };
}

}  // namespace segcode::cli
