// Board detection: like the digits' detect, the answer is options, here those of frame, so that
// "segcode-cli frame $(segcode-cli detect --image TEXT CODES) TEXT" writes the image back.
#include "board_detect_command.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "board_options.h"
#include "choice.h"
#include "code_input.h"
#include "detect/board_detection.h"
#include "detect/wide_board_detection.h"
#include "display_options.h"
#include "failure.h"
#include "font/font.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// Finds which board layouts show a known text in the bytes of one image, and prints the options of
// the layout when just one fits. RunBoardDetect takes seven-segment digits itself and hands wider
// ones to RunWideBoardDetect. Both paths settle the wiring and the candidate fonts from the
// options first, then read the codes through ImageSink, and pass image, text, fonts and any known
// wiring to the detector. A single fit from a completed search becomes one line of options.
// Anything else ends in an exception whose message lists the rival layouts or says what would
// narrow them down.
constexpr std::size_t kListed = 4;
// A wide digit of a board is two bytes.
constexpr std::size_t kWideDigitBits = 16;
// A board's memory is a few dozen bytes; the largest a description may give is 4096.
constexpr std::size_t kMostBytes = 4096;

// The image's bytes, however they come: one image, its lines joined.
class ImageSink final : public CodeScanner::Sink {
public:
  void OnCode(std::uint32_t code) override {
    // The size is tested before the byte is stored, so the 4096th code is kept and the 4097th
    // throws. Endless input on a pipe therefore cannot grow the vector past the limit.
    if (bytes.size() == kMostBytes) {
      throw DataError("more than " + std::to_string(kMostBytes) +
                      " codes: detect --image takes one image of at most " +
                      std::to_string(kMostBytes) + " bytes");
    }
    bytes.push_back(static_cast<std::uint8_t>(code));
  }
  // Line ends leave no mark, so an image split over several lines gives the same bytes as one
  // written on a single line.
  void OnLineEnd() override {}
  std::vector<std::uint8_t> bytes;
};

// The description as one word, so that the shell passes it on unquoted; the wiring goes in an
// option of its own.
std::string OneWord(const Board& board) {
  std::string text = BoardWords(board);
  // The shell splits the result of $(...) at spaces, which would break the description into
  // several arguments. A semicolon that comes out of such a substitution is plain text to the
  // shell, not the end of a command.
  std::replace(text.begin(), text.end(), ' ', ';');
  return text;
}

// --rotate and --mirror, as frame takes them.
std::string MountingOptions(const Mounting& mounting) {
  // Each option brings its own leading space, so the result can be appended directly and is empty
  // for a board mounted plainly.
  return std::string(mounting.rotated ? " --rotate" : "") + (mounting.mirrored ? " --mirror" : "");
}

// A font the text may be drawn in, and the options that draw it.
struct ImageFont {
  Font font;
  std::string options;
};

// fit.font is an index into `fonts`, so the caller must pass the list whose fonts went to
// DetectBoard, in the same order. The options stored there redraw the font that fitted.
std::string Options(const BoardFit& fit, std::span<const ImageFont> fonts = {}) {
  return "--board " + OneWord(fit.board) + " --wiring " + fit.wiring.Name() +
         (fit.polarity == Polarity::CommonAnode ? " --anode" : "") + fonts[fit.font].options +
         MountingOptions(fit.mounting);
}

// A wide fit carries its font's name rather than an index, so the list is not needed. The
// parameter stays so that Listed can call either overload in the same way.
std::string Options(const WideBoardFit& fit, std::span<const ImageFont> /*fonts*/ = {}) {
  return "--board " + OneWord(fit.board) + " --wiring " + fit.wiring.Name() +
         (fit.polarity == Polarity::CommonAnode ? " --anode" : "") +
         (fit.font != kOwnFontName ? " --font " + std::string(fit.font) : "") +
         MountingOptions(fit.mounting);
}

// Joins the offsets with commas: 0, 2 and 4 give "0,2,4", and an empty list gives an empty string.
std::string OrderText(const std::vector<std::size_t>& offsets) {
  std::string text;
  for (const std::size_t offset : offsets) {
    text += (text.empty() ? "" : ",") + std::to_string(offset);
  }
  return text;
}

// "a | b | c | ...": the first few of the fits.
template <typename Fit>
std::string Listed(const std::vector<Fit>& fits, std::size_t count,
                   std::span<const ImageFont> fonts = {}) {
  std::string listed;
  // Stops at four fits or at the end of the list, whichever comes first. `count` is passed
  // separately because a wide search counts its fits apart from those it returns; with a count of
  // 6, four are written and " | ..." follows.
  for (std::size_t i = 0; i < std::min(fits.size(), kListed); ++i) {
    listed += (i == 0 ? "" : " | ") + Options(fits[i], fonts);
  }
  return listed + (count > kListed ? " | ..." : "");
}

// The fonts a seven-segment image is tried in: the one the options give, or else every
// typeface with and without each digit variant.
std::vector<ImageFont> ImageFonts(const DetectOptions& options) {
  std::vector<Glyph> shapes;
  std::string shapeOptions;
  // Each shape is kept twice: parsed for the font that is tried, and as option text so that the
  // printed command draws the same characters.
  for (const std::string& text : options.shapes) {
    const Expected<Glyph> shape = ParseShape(text);
    if (!shape) {
      throw UsageError("--shape: " + shape.error());
    }
    shapes.push_back(*shape);
    shapeOptions += " --shape " + ShapeText(*shape);
  }
  const auto variantOptions = [](const ShapeVariants& variants) {
    return std::string(variants.noTails ? " --no-tails" : "") +
           (variants.hookedSeven ? " --hooked-seven" : "");
  };
  // Any one of these options fixes a single candidate. With only --shape or a variant given, the
  // typeface is Segcode and the other typefaces are not tried.
  if (options.font || !shapes.empty() || options.noTails || options.hookedSeven) {
    Typeface typeface = Typeface::Segcode;
    if (options.font) {
      const Expected<Typeface> named = ParseTypeface(*options.font);
      if (!named) {
        throw UsageError("--font " + Quoted(*options.font) + ": " + named.error());
      }
      typeface = *named;
    }
    const ShapeVariants variants{options.noTails, options.hookedSeven};
    std::string drawn = variantOptions(variants);
    // The typeface is repeated in the answer only if it was asked for. With --hooked-seven alone
    // the options are just " --hooked-seven".
    if (options.font) {
      drawn += " --font " + std::string(TypefaceNameOf(typeface));
    }
    return {ImageFont{Font(variants, typeface, shapes), drawn + shapeOptions}};
  }
  std::vector<ImageFont> fonts;
  for (const TypefaceName& typeface : Typefaces()) {
    // The fields are noTails, then hookedSeven, so the four entries are plain, hooked seven, no
    // tails, and both. Each typeface adds four candidates.
    for (const ShapeVariants variants : {ShapeVariants{}, ShapeVariants{false, true},
                                         ShapeVariants{true, false}, ShapeVariants{true, true}}) {
      // The font and its options are stored together because a fit reports only the index. Plain
      // Segcode gets an empty option string.
      fonts.push_back({Font(variants, typeface.typeface),
                       variantOptions(variants) + (typeface.typeface == Typeface::Segcode
                                                       ? ""
                                                       : " --font " + std::string(typeface.name))});
    }
  }
  return fonts;
}

std::vector<std::uint8_t> ReadImage(const DetectOptions& options, Output& out) {
  // The conflicting options are refused before any code is read, so a wrong command line fails
  // without waiting for standard input.
  if (options.characters) {
    throw UsageError("--chars: with --image the text names the characters");
  }
  if (!options.format.empty()) {
    throw UsageError("--format: with --image the codes are read as text");
  }
  ImageSink sink;
  ReadCodes(options.codes, kSegmentCount, sink, out);
  if (sink.bytes.empty()) {
    throw UsageError("no codes given: CODE, or codes on standard input");
  }
  // A member of a local object is not moved implicitly on return, so without std::move the bytes
  // would be copied.
  return std::move(sink.bytes);
}

// The known text; the command runs this way only when --image gave one.
const std::string& ImageText(const DetectOptions& options) {
  // Reaching this without a text is a mistake in the calling code, not in the user's input, hence
  // logic_error instead of UsageError.
  if (!options.image) {
    throw std::logic_error("a board detected without its text");
  }
  return *options.image;
}

// Boards of fourteen- or sixteen-segment digits, two bytes each, the low byte first.
void RunWideBoardDetect(DigitKind kind, const DetectOptions& options, Output& out) {
  if (options.kind.names) {
    throw UsageError("--names: with --image the wirings are named as frame reads them");
  }
  if (options.noTails || options.hookedSeven) {
    // The numeric value of the kind doubles as its segment count in these messages.
    throw UsageError(std::string(options.noTails ? "--no-tails" : "--hooked-seven") +
                     ": a drawing of seven segments, not of " +
                     std::to_string(static_cast<int>(kind)) + " segments");
  }
  std::optional<DigitWiring> known;
  if (options.wiring) {
    const DigitWiring wiring = ResolveWiring(kind, *options.wiring, "--known-wiring");
    // A wiring of exactly 16 bits still fits the two bytes of a digit; one of 17 is refused here,
    // before detection starts.
    if (wiring.width() > kWideDigitBits) {
      throw UsageError("--known-wiring " + Quoted(*options.wiring) + ": codes of " +
                       std::to_string(wiring.width()) + " bits do not fit two-byte digits");
    }
    known = wiring;
  }
  std::vector<DigitFont> fonts;
  for (const TypefaceName& name : Typefaces(kind)) {
    // Without --font every typeface of this kind becomes a candidate; with it, only the one whose
    // name matches exactly. The given shapes are set on each candidate.
    if (!options.font || *options.font == name.name) {
      auto font = DigitFont::Named(kind, name.name);
      if (!font) {
        throw std::logic_error("a font listed without its table");
      }
      for (const std::string& shapeText : options.shapes) {
        const auto shape = ParseDigitShape(kind, shapeText);
        if (!shape) {
          throw UsageError("--shape: " + shape.error());
        }
        font->SetShape(shape->character, shape->shape);
      }
      fonts.push_back(std::move(*font));
    }
  }
  // An empty list with --font given means that no name matched. This is settled before the codes
  // are read.
  if (fonts.empty() && options.font) {
    RefuseWord("--font", *options.font,
               "a font of " + std::to_string(static_cast<int>(kind)) + " segments",
               WordList(Typefaces(kind)));
  }
  const std::vector<std::uint8_t> image = ReadImage(options, out);
  const std::string& text = ImageText(options);
  const auto found = DetectWideBoard(image, text, fonts, known);
  if (!found) {
    throw UsageError("--image " + Quoted(text) + ": " + found.error());
  }
  const std::vector<WideBoardFit>& fits = found->fits;
  // One returned fit is not proof enough: the total must also be 1 and the search must have run to
  // its end, or another layout might fit as well.
  if (found->fitCount == 1 && fits.size() == 1 && found->complete) {
    out.Append(Options(fits.front()) + "\n");
    out.LineDone();
    return;
  }
  const std::string codes = std::to_string(image.size()) + " bytes";
  const std::string withKnown = known ? " with --known-wiring " + known->Name() : "";
  // An empty result has two meanings. After a complete search no layout can show the text; after
  // one cut short, handled next, nothing is proven and the user is asked to narrow it.
  if (fits.empty() && found->complete) {
    throw DataError("no layout shows " + Quoted(text) + " in these " + codes + withKnown +
                    ": each character needs two bytes of its own, the low byte first, and the "
                    "other bytes 0");
  }
  if (fits.empty()) {
    throw DataError("too many layouts could show " + Quoted(text) + " in these " + codes +
                    withKnown + " to try them all: give --known-wiring, such as " +
                    std::string(DefaultDigitWiring(DigitKind::Fourteen).Name()) +
                    " for 14 segments");
  }
  // If the fits agree on where the digits lie, another text would not settle more about their
  // order, so the message gives the offsets and asks for the wiring. If they differ, it asks for a
  // text of different characters. `fits` is not empty from here on, which front() relies on.
  const bool sameOrder = std::all_of(fits.begin(), fits.end(), [&](const WideBoardFit& fit) {
    return fit.offsets == fits.front().offsets;
  });
  throw DataError(std::to_string(found->fitCount) + (found->complete ? "" : " or more") +
                  " layouts fit these " + codes + " (" + Listed(fits, found->fitCount) + ")" +
                  (sameOrder ? "; the digits are at bytes " + OrderText(fits.front().offsets) +
                                   " in each: give --known-wiring, such as " +
                                   std::string(DefaultDigitWiring(DigitKind::Fourteen).Name()) +
                                   " for 14 segments"
                             : "; a text of different characters tells them apart"));
}

}  // namespace

void RunBoardDetect(DigitKind kind, const DetectOptions& options, Output& out) {
  if (kind != DigitKind::Seven) {
    RunWideBoardDetect(kind, options, out);
    return;
  }
  std::optional<Wiring> known;
  if (options.wiring) {
    known = ResolveWiring(kind, *options.wiring, "--known-wiring").Seven();
  }
  // `fonts` is built from this list in the same order, so the index in a fit is valid for both:
  // the detector sees the fonts, and Options looks up the option text.
  const std::vector<ImageFont> imageFonts = ImageFonts(options);
  std::vector<Font> fonts;
  fonts.reserve(imageFonts.size());
  for (const ImageFont& font : imageFonts) {
    fonts.push_back(font.font);
  }
  const std::vector<std::uint8_t> image = ReadImage(options, out);
  const std::string& text = ImageText(options);
  const auto found = DetectBoard(image, text, known, fonts);
  // A refusal by the detector itself is reported against --image as a usage error; a search that
  // ran but did not settle on one layout is a DataError further down.
  if (!found) {
    throw UsageError("--image " + Quoted(text) + ": " + found.error());
  }
  const std::vector<BoardFit>& fits = found->fits;
  if (fits.size() == 1 && found->complete) {
    out.Append(Options(fits.front(), imageFonts) + "\n");
    out.LineDone();
    return;
  }
  const std::string codes = std::to_string(image.size()) + " bytes";
  const std::string withKnown = known ? " with --known-wiring " + known->Name() : "";
  if (fits.empty() && found->complete) {
    throw DataError("no layout shows " + Quoted(text) + " in these " + codes + withKnown +
                    ": each character needs a byte of its own and the other bytes dark");
  }
  if (fits.empty()) {
    throw DataError("too many layouts could show " + Quoted(text) + " in these " + codes +
                    withKnown +
                    " to try them all: give --known-wiring, or a text that lights each segment "
                    "for other digits, such as 0457");
  }
  // Offsets alone are not enough here: the colon's bit and digit and the transposition must agree
  // too before the fits count as the same arrangement.
  const bool sameOrder = std::all_of(fits.begin(), fits.end(), [&](const BoardFit& fit) {
    return fit.offsets == fits.front().offsets && fit.colonBit == fits.front().colonBit &&
           fit.colonDigit == fits.front().colonDigit &&
           fit.board.Layout().transposed == fits.front().board.Layout().transposed;
  });
  // A transposed board's segments are told apart by their bytes, not by a wiring.
  const bool transposed = fits.front().board.Layout().transposed;
  const std::string listed = Listed(fits, fits.size(), imageFonts);
  const std::string more = found->complete ? "" : " or more";
  // The advice depends on what is still open. `transposed` is read from the first fit only, so it
  // counts only together with sameOrder, which shows that the others share it. Offsets are then
  // called bits on a transposed board and bytes on other boards; fits that disagree get a request
  // for a text of different digits.
  throw DataError(
      std::to_string(fits.size()) + more + " layouts fit these " + codes + " (" + listed + ")" +
      (sameOrder && transposed
           ? "; the digits are bits " + OrderText(fits.front().offsets) +
                 " in each: a text that lights each segment for other digits, such as 0457, "
                 "tells the segments' bytes apart"
       : sameOrder ? "; the digits are at bytes " + OrderText(fits.front().offsets) +
                         " in each: give --known-wiring, or a text that lights each segment "
                         "for other digits, such as 0457"
                   : "; a text of different digits, such as 12345678, tells them apart"));
}

}  // namespace segcode::cli
