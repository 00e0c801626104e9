// Detection: the answer is the options themselves, so that
// "segcode-cli table $(segcode-cli detect CODES) -f hex CHARS" writes the codes back. Anything but
// exactly one fit is a failure that explains itself; it is never turned into a guess. Seven
// segments are searched through every order of their bits, the wider kinds bit by bit; both read
// the table the one way and answer in the options table takes.
#include "detect_command.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "board_detect_command.h"
#include "characters.h"
#include "choice.h"
#include "code_input.h"
#include "codes/code_text.h"
#include "detect/detection.h"
#include "detect/wide_detection.h"
#include "display_options.h"
#include "failure.h"
#include "font/kernel_map.h"
#include "formats.h"
#include "kind_options.h"
#include "output_options.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// At most this many fits or suspects are named; beyond it a message only counts them.
constexpr std::size_t kListed = 4;

// The table is read whole before the search; a font of every character the program can draw is
// well within this.
constexpr std::size_t kMostCodes = 1024;

// Gathers the codes of the whole input into one flat vector, in the order read, which the searches
// then take at once. A code's index here is the `place` used everywhere below; messages show it
// plus one.
class TableSink final : public CodeScanner::Sink {
public:
  void OnCode(std::uint32_t code) override {
    // Tested before the push, so a table of exactly 1024 codes is accepted and the 1025th throws
    // while the input is still being read.
    if (codes.size() == kMostCodes) {
      throw DataError("more than " + std::to_string(kMostCodes) +
                      " codes: detect takes one table of at most " + std::to_string(kMostCodes));
    }
    codes.push_back(code);
  }
  // Line ends are dropped on purpose: a table pasted over several lines is still one table, and
  // its codes must stay in one sequence to pair with the characters.
  void OnLineEnd() override {}
  std::vector<std::uint32_t> codes;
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
  // Each option is added with a leading space, so the result can be appended to other options as
  // it stands. It is empty for the Segcode typeface without shapes; a caller that prints it alone
  // has to strip the first space and deal with the empty case.
  std::string options;
  if (typeface != Typeface::Segcode) {
    options += " --font " + std::string(TypefaceNameOf(typeface));
  }
  for (const Glyph& shape : shapes) {
    options += " --shape " + ShapeText(shape);
  }
  return options;
}

// Only the wiring is written unconditionally; the rest appear when they differ from what is left
// unsaid. A common-anode fit without tails gives "--wiring NAME --anode --no-tails". The same text
// serves as the answer and as the name of a fit inside messages.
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
  // `mixedFrom` is the number of codes in the first table, and so also the zero-based place where
  // the second begins. With 20 codes and `mixedFrom` 10 the ranges read 1 to 10 and 11 to 20. Both
  // entries of `mixed` are read, so call this only when the search has filled them.
  return "no wiring fits these " + std::to_string(count) +
         " codes: they are two tables mixed; codes 1 to " + std::to_string(detection.mixedFrom) +
         " fit " + Options(detection.mixed[0]) + ", codes " +
         std::to_string(detection.mixedFrom + 1) + " to " + std::to_string(count) + " fit " +
         Options(detection.mixed[1]);
}

// Zero takes the plural form, as does every count but one.
std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "0x6E for '5' (code 6)"
std::string Suspect(std::span<const std::uint8_t> codes, std::u32string_view characters,
                    std::size_t place) {
  return FormatCode(codes[place]) + " for " + Quoted(characters[place]) + " (code " +
         std::to_string(place + 1) + ")";
}

// Explains a failed search from `leaveOut`, a list of alternatives, each holding the places that
// must be dropped for a wiring to fit the rest. An empty list means that no such repair was found,
// and the message then says that the table is not one for these characters.
std::string NoFit(std::span<const std::uint8_t> codes, std::u32string_view characters,
                  const Detection& detection) {
  const std::size_t n = codes.size();
  std::string message = "no wiring fits " + (n == 1 ? std::string("this code")
                                                    : "these " + std::to_string(n) + " codes");
  if (detection.leaveOut.empty()) {
    if (n == 1) {
      return message + ": " + Quoted(characters[0]) + " has no such code in any wiring";
    }
    // With two codes, leaving out one or two would leave one code or none, so the wording speaks
    // of either of them instead.
    message += n == 2 ? ", nor either of them" : ", nor all but one or two of them";
    return message + ": it is no seven-segment table for " + Text(characters);
  }
  // The size of the first alternative picks the wording for the whole list: if it drops two codes,
  // the message first says that dropping one was not enough.
  if (detection.leaveOut.front().size() == 2) {
    message += ", nor all but one of them";
  }
  message += "; one fits all but ";
  // Alternatives are joined by "or all but", the places within one by "and". The lists {5} and {7}
  // name code 6, or all but code 8; the single list {5, 7} names code 6 and code 8 together.
  for (std::size_t i = 0; i < detection.leaveOut.size() && i < kListed; ++i) {
    message += i == 0 ? "" : ", or all but ";
    const std::vector<std::size_t>& places = detection.leaveOut[i];
    for (std::size_t j = 0; j < places.size(); ++j) {
      message += (j == 0 ? "" : " and ") + Suspect(codes, characters, places[j]);
    }
  }
  // With six alternatives, four are spelled out and the message ends in "or 2 others".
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
  // Without such characters, more codes would not settle the matter, so the message ends here and
  // does not suggest --chars.
  if (detection.tellApart.empty()) {
    return message + "; no character tells them apart";
  }
  message += "; the codes of ";
  for (std::size_t i = 0; i < detection.tellApart.size(); ++i) {
    message += (i == 0 ? "" : " ") + Quoted(detection.tellApart[i]);
  }
  return message + " would tell them apart (add them with --chars)";
}

// A seven-segment table of `characters`: every order of the eight bits, both polarities, the
// variants and the fonts.
std::vector<std::string> DetectSeven(std::span<const std::uint32_t> read,
                                     std::u32string_view characters, Output& out) {
  // The narrowing to bytes relies on RunDetect having asked ReadCodes for codes of `kSegmentCount`
  // bits when the kind is Seven.
  const std::vector<std::uint8_t> codes(read.begin(), read.end());
  const Detection detection = DetectWiring(codes, characters);
  // Asked before the test for no fit, because a mixed table also has no single wiring; the other
  // way round, the more useful answer with both sets of options could be lost.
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
  // Starts as a copy of the requested characters and has single places replaced below. If B and D
  // of 0123456789ABCDEF are drawn in their other case, it ends as 0123456789AbCdEF, and the notes
  // name codes 12 and 14.
  std::u32string drawn(characters);
  for (const std::size_t place : fit.otherCase) {
    const char32_t c = characters[place];
    // A character that has its own shape is skipped, since the --shape option in the answer
    // already tells how it is drawn.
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

// A table of fourteen- or sixteen-segment codes in one of `fonts`: each bit decided by its column
// of lit and dark places.
std::vector<std::string> DetectWide(DigitKind kind, std::span<const std::uint32_t> codes,
                                    std::u32string_view characters,
                                    std::span<const DigitFont> fonts, const KindOptions& options,
                                    Output& out) {
  const SegmentNames names = NamesOf(options);
  const WideDetection detection = DetectWideWiring(codes, characters, fonts);
  const std::string kindText = std::to_string(static_cast<int>(kind));
  // A slip's message names the wiring alone: the shapes would draw the slip.
  const auto optionsOf = [&](const WideFit& fit, bool shapes = true) {
    std::string text = "--segments " + kindText + " --wiring " + fit.wiring.Name(names);
    // A wiring without a preset name is spelled out in segment names, so the answer must also say
    // which names those are. The dereference relies on NamesOf returning something other than
    // Kernel only when `options.names` holds a value.
    if (names != SegmentNames::Kernel && !fit.wiring.PresetName()) {
      text += " --names " + *options.names;
    }
    if (fit.polarity == Polarity::CommonAnode) {
      text += " --anode";
    }
    if (fit.font != kOwnFontName) {
      text += " --font " + std::string(fit.font);
    }
    // With `shapes` false the loop runs over an empty vector. The conditional yields a temporary
    // vector, which the range-for keeps alive until the loop ends.
    for (const DigitGlyph& shape : shapes ? fit.shapes : std::vector<DigitGlyph>{}) {
      text += " --shape " + DigitShapeText(kind, shape, names);
    }
    return text;
  };
  const auto suspect = [&](std::size_t place) {
    // The width is chosen for each code by its value, not for the table: up to 0xFFFF it is
    // written as 16 bits, above that as `kMaxCodeBits`. One message can therefore show codes of
    // both widths.
    return FormatHex({codes[place], codes[place] > 0xFFFFU ? kMaxCodeBits : std::size_t{16}}) +
           " for " + Quoted(characters[place]) + " (code " + std::to_string(place + 1) + ")";
  };
  const std::string these = codes.size() == 1 ? std::string("this code")
                                              : "these " + std::to_string(codes.size()) + " codes";
  // An empty list of fits counts as a failure only if the count was not cut short. A cut search
  // goes on to the branch for several fits, which says that there were too many to weigh.
  if (detection.fits.empty() && !detection.countCut) {
    std::string message = "no wiring fits " + these;
    // The misfits are named only when they are fewer than the codes. If every code misses, listing
    // them would point at nothing in particular.
    if (!detection.misfits.empty() && detection.misfits.size() < codes.size()) {
      message += "; the closest misses ";
      for (std::size_t i = 0; i < detection.misfits.size() && i < kListed; ++i) {
        message += (i == 0 ? "" : ", ") + suspect(detection.misfits[i]);
      }
      if (detection.misfits.size() > kListed) {
        message += " and " + Plural(detection.misfits.size() - kListed, "other", "others");
      }
    }
    throw DataError(message + ": it is no " + kindText + "-segment table for " + Text(characters));
  }
  // This has to come before the test for several fits: a table with one wrong entry or an empty
  // lower case is refused even if exactly one wiring fits the rest. When both are reported, the
  // wrong entry is the one named.
  if (detection.wrongEntry || !detection.emptyLowerCase.empty()) {
    std::string message = "no wiring fits " + these + "; ";
    message += detection.fitCount == 1 ? optionsOf(detection.fits[0], false) + " fits"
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
  // `fitCount` decides here, not the length of `fits`. When the count was cut, neither a number
  // nor a list of wirings is given, but characters that would tell the wirings apart are still
  // suggested.
  if (detection.fitCount > 1 || detection.countCut) {
    std::string message = detection.countCut
                              ? "more wirings fit " + these + " than can be weighed"
                              : std::to_string(detection.fitCount) + " wirings fit " + these;
    if (detection.fitCount <= kListed && !detection.countCut) {
      message += " (";
      for (std::size_t i = 0; i < detection.fits.size(); ++i) {
        message += (i == 0 ? "" : " | ") + optionsOf(detection.fits[i]);
      }
      message += ")";
    }
    if (detection.tellApart.empty()) {
      throw DataError(message + "; no character tells them apart");
    }
    message += "; the codes of ";
    for (std::size_t i = 0; i < detection.tellApart.size(); ++i) {
      message += (i == 0 ? "" : " ") + Quoted(detection.tellApart[i]);
    }
    throw DataError(message + " would tell them apart (add them with --chars)");
  }
  const WideFit& fit = detection.fits.front();
  out.Append(optionsOf(fit) + "\n");
  out.LineDone();
  std::vector<std::string> notes;
  // The slip is only a note. The options line written above already carries the wiring as it was
  // found, so it works without the note.
  if (fit.preset && fit.slip == WiringSlip::G1G2Swapped) {
    notes.push_back("the wiring is " + std::string(*fit.preset) + " with g1 and g2 swapped");
  } else if (fit.preset && fit.slip == WiringSlip::BitsReversed) {
    notes.push_back("the wiring is " + std::string(*fit.preset) + " with its bits reversed");
  }
  return notes;
}

// The fonts a wider kind's table is tried in: --font's, or every one of the kind, which the answer
// names.
std::vector<DigitFont> FontsOf(DigitKind kind, const std::optional<std::string>& font) {
  // The fonts keep the order of Typefaces(kind). A given --font narrows them to the entry of that
  // name, and a name that DigitFont::Named cannot turn into a font is passed over.
  std::vector<DigitFont> fonts;
  for (const TypefaceName& name : Typefaces(kind)) {
    if (font && *font != name.name) {
      continue;
    }
    if (std::optional<DigitFont> named = DigitFont::Named(kind, name.name)) {
      fonts.push_back(std::move(*named));
    }
  }
  if (font && fonts.empty()) {
    // Called for the error it raises on a name it does not accept. The logic_error after it is
    // reached only if ResolveFont accepts a name for which the loop found no font.
    ResolveFont(*font, kind);
    throw std::logic_error("a font of the kind that is not among its fonts");
  }
  return fonts;
}

}  // namespace

// Takes one of four routes: a board image, a kernel map, a seven-segment table or a wider one. On
// the table routes the options are checked before ReadCodes, so a wrong option is reported without
// first waiting for standard input.
std::vector<std::string> RunDetect(const DetectOptions& options, Output& out) {
  const DigitKind kind = ResolveKind(options.kind, {});
  // Returns ahead of the checks below, which refuse options that have a meaning only together with
  // --image.
  if (options.image) {
    RunBoardDetect(kind, options, out);
    return {};
  }
  if (options.wiring) {
    throw UsageError("--known-wiring: only with --image");
  }
  if (options.noTails || options.hookedSeven || !options.shapes.empty()) {
    throw UsageError(std::string(options.noTails       ? "--no-tails"
                                 : options.hookedSeven ? "--hooked-seven"
                                                       : "--shape") +
                     ": only with --image; a table's drawing is what detect finds");
  }
  // The result is dropped; DetectWide asks for it again. Calling it here lets any error it raises
  // come before the input is read.
  NamesOf(options.kind);
  if (options.font) {
    // Resolved first even for seven segments, so that a name ResolveFont rejects gets its own
    // message rather than the one about tables being tried in every font.
    ResolveFont(*options.font, kind);
    if (kind == DigitKind::Seven) {
      throw UsageError("--font " + Quoted(*options.font) +
                       ": a seven-segment table is tried in every font, and the answer names "
                       "the one it is in");
    }
  }
  // A map states its own bit order, so nothing is searched on this route and the answer holds only
  // the drawing options, without a wiring.
  if (!options.format.empty()) {
    CheckMapFormat(options.format, kind, options.codes);
    if (options.characters) {
      throw UsageError("--chars: a map_seg7 file names its own characters");
    }
    const auto map = ReadKernelMapInput();
    const KernelMapReading reading = ReadKernelMap(map);
    const std::string answer = DrawingOptions(reading.typeface, reading.shapes);
    // The substr drops the leading space DrawingOptions puts before its first option. An empty
    // answer stands for the default typeface without shapes and is written out as --font, so that
    // the output line is never blank.
    out.Append((answer.empty() ? "--font " + std::string(TypefaceNameOf(Typeface::Segcode))
                               : answer.substr(1)) +
               "\n");
    out.LineDone();
    return {};
  }
  const std::vector<DigitFont> fonts =
      kind == DigitKind::Seven ? std::vector<DigitFont>{} : FontsOf(kind, options.font);
  std::u32string characters;
  if (options.characters) {
    if (options.characters->empty()) {
      throw UsageError("--chars is empty");
    }
    // Any character may be named: one without a shape in any font is answered with --shape.
    characters = ReadCodePoints(*options.characters, "--chars");
  }
  TableSink table;
  // The width follows the kind: `kSegmentCount` bits for seven segments, and for the wider kinds
  // `kMaxCodeBits`, since their wiring and its width are not known yet.
  ReadCodes(options.codes, kind == DigitKind::Seven ? kSegmentCount : kMaxCodeBits, table, out);
  const std::vector<std::uint32_t>& codes = table.codes;
  if (codes.empty()) {
    throw UsageError("no codes given: CODE, or codes on standard input");
  }
  if (!options.characters) {
    // A table of every printable character, with or without the space, is common enough among
    // the wider kinds' to need no --chars.
    const bool ascii = kind != DigitKind::Seven && (codes.size() == 95 || codes.size() == 94);
    // The default characters are a prefix of the hexadecimal digits: ten codes are taken as 0 to
    // 9, sixteen as 0 to F. From 17 codes on this default no longer applies.
    if (codes.size() <= kHexCharacters.size()) {
      characters.assign(kHexCharacters.begin(), kHexCharacters.begin() + codes.size());
    } else if (ascii) {
      // Space (0x20) to tilde (0x7E) makes 95 characters; starting at the exclamation mark makes
      // 94. The count alone thus tells whether the table includes the space.
      for (char32_t c = codes.size() == 95 ? U' ' : U'!'; c <= U'~'; ++c) {
        characters.push_back(c);
      }
    } else {
      throw UsageError(
          Plural(codes.size(), "code", "codes") + " but " + std::string(kHexCharacters) + " has " +
          std::to_string(kHexCharacters.size()) +
          (kind == DigitKind::Seven ? "" : " and printable ASCII 95") + ": say which with --chars");
    }
  } else if (characters.size() != codes.size()) {
    // Codes and characters are paired by place, and the messages index both with the same number,
    // so the counts must agree before either search runs.
    throw UsageError("--chars: " + Plural(characters.size(), "character", "characters") + " for " +
                     Plural(codes.size(), "code", "codes"));
  }
  if (kind == DigitKind::Seven) {
    return DetectSeven(codes, characters, out);
  }
  return DetectWide(kind, codes, characters, fonts, options.kind, out);
}

// The options are bound to fields of a shared DetectOptions, and the returned runner holds a share
// of it. That keeps the values alive after this function returns, until the command is run.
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
  AddKindOptions(options, detect->kind, false, &detect->font,
                 "The font of a table of 14 or 16 segments, or of --image's text: " +
                     WordList(AllTypefaces(), ", ", " or ") +
                     " (default: each is tried); a seven-segment table is tried in every font");
  return [detect](Output& out) {
    // The notes go through Complain and not to `out`, so the options line can be passed straight
    // to another command. If RunDetect throws, no note is written.
    for (const std::string& note : RunDetect(*detect, out)) {
      Complain("note: " + note);
    }
  };
}

}  // namespace segcode::cli
