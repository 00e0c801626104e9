// The search for a board of wide digits: each character takes a word whose count of set bits
// could be its shape's, and the wiring search of wide tables decides among those assignments.
#include "detect/wide_board_detection.h"

#include <algorithm>
#include <bit>
#include <string>

#include "board/frame_writer.h"
#include "board/wide_frame_writer.h"
#include "detect/fit_groups.h"
#include "detect/place_assignment.h"
#include "detect/wide_detection.h"
#include "digit/mounting.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

constexpr std::size_t kWidth = 2;
// The widest wiring a two-byte digit holds.
constexpr std::size_t kWordBits = 16;

struct WideSearch : PlaceAssignment {
  std::span<const std::uint8_t> image;
  std::string_view text;
  // The text's characters in the board's order, the fonts with every shape mounted so, and the
  // fonts as the reader sees them.
  std::vector<char32_t> characters;
  std::span<const DigitFont> fonts;
  std::span<const DigitFont> drawn;
  Mounting mounting;
  std::optional<DigitWiring> known;
  FitGroups<WideBoardFit>* groups = nullptr;
  std::size_t fitCount = 0;

  [[nodiscard]] std::uint32_t Word(std::size_t byte) const {
    return image[byte] | (std::uint32_t{image[byte + 1]} << 8U);
  }

  void FindCandidates() {
    const auto segments = static_cast<int>(SegmentCount(fonts.front().kind()) - 1);
    for (const char32_t c : characters) {
      std::vector<std::size_t> bytes;
      for (std::size_t byte = 0; byte + kWidth <= image.size(); ++byte) {
        const std::uint32_t word = Word(byte);
        const int set = std::popcount(word);
        // Common anode sets the dark segments' bits and those that drive nothing, up to the
        // word's 16; a known wiring gives the very word.
        const bool fits = std::any_of(fonts.begin(), fonts.end(), [&](const DigitFont& font) {
          const DigitMask shape = font.Shape(c).value_or(0);
          if (known) {
            const std::uint32_t code = known->Encode(shape);
            return word == code || word == (code ^ known->CodeMask());
          }
          const int lit = std::popcount(shape);
          return set == lit || (set + lit >= segments && set + lit <= static_cast<int>(kWordBits));
        });
        if (fits) {
          bytes.push_back(byte);
        }
      }
      candidates.push_back(std::move(bytes));
    }
  }

  // The readings the column check keeps: every font in both polarities.
  [[nodiscard]] std::vector<Reading> Readings() const {
    std::vector<Reading> readings;
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      for (const DigitFont& font : fonts) {
        Reading reading;
        reading.polarity = polarity;
        for (const char32_t c : characters) {
          reading.shapes.push_back(font.Shape(c).value_or(0));
        }
        readings.push_back(std::move(reading));
      }
    }
    return readings;
  }

  bool Check() {
    for (std::size_t byte = 0; byte < image.size(); ++byte) {
      if (!taken[byte] && image[byte] != 0) {
        return true;
      }
    }
    std::vector<std::uint32_t> codes;
    codes.reserve(chosen.size());
    for (const std::size_t byte : chosen) {
      codes.push_back(Word(byte));
    }
    if (known) {
      // A known wiring is checked as it stands, dp's bit dark as the text leaves it.
      for (const DigitFont& font : fonts) {
        for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
          bool all = true;
          for (std::size_t d = 0; d < characters.size() && all; ++d) {
            const DigitMask shape = font.Shape(characters[d]).value_or(0);
            all = codes[d] == WithCodePolarity(known->Encode(shape), known->CodeMask(), polarity);
          }
          if (all) {
            Add(*known, WideFit{*known, polarity, font.name(), std::nullopt, WiringSlip::None, {}});
          }
        }
      }
      return true;
    }
    // A wiring search of the whole table costs about what twenty placings a code and font do.
    constexpr std::size_t kWiringSearchCost = 20;
    if (!Spend(chosen.size() * fonts.size() * kWiringSearchCost)) {
      return false;
    }
    const WideDetection detection = DetectWideWiring(codes, characters, fonts);
    for (const WideFit& fit : detection.fits) {
      if (fit.wiring.width() <= kWordBits) {
        Add(fit.wiring, fit);
      }
    }
    // Unlisted fits are as many more ways to read the same codes.
    fitCount += detection.fitCount - detection.fits.size();
    return true;
  }

  void Add(const DigitWiring& wiring, const WideFit& fit) {
    BoardLayout layout;
    layout.bytes = image.size();
    layout.offsets = chosen;
    layout.width = kWidth;
    layout.segments = wiring.kind();
    auto board = Board::Make(layout);
    const auto font = std::find_if(drawn.begin(), drawn.end(),
                                   [&fit](const DigitFont& f) { return f.name() == fit.font; });
    if (!board || font == drawn.end()) {
      return;
    }
    // The layout is kept only when it writes the image back.
    const WideFrameWriter writer(*board, wiring, fit.polarity, mounting);
    const auto written = writer.Frame(text, Align::Left, *font);
    if (!written || !std::equal(written->begin(), written->end(), image.begin(), image.end())) {
      return;
    }
    ++fitCount;
    const DigitKind kind = wiring.kind();
    auto places = SegmentPlaces(*board, kind, mounting,
                                [&wiring](std::size_t segment) { return wiring.BitOf(segment); });
    const int rank = wiring == known                      ? 0
                     : wiring == DefaultDigitWiring(kind) ? 1
                     : wiring.PresetName()                ? 2
                                                          : 3;
    groups->Add({chosen, wiring, fit.polarity, fit.font, mounting, *board}, std::move(places), rank,
                mounting == Mounting{});
  }
};

// The fonts with each shape as a board mounted so lights it.
std::vector<DigitFont> MountedFonts(std::span<const DigitFont> fonts, const Mounting& mounting) {
  std::vector<DigitFont> mounted;
  for (const DigitFont& font : fonts) {
    DigitFont turned = font;
    for (const DigitGlyph& glyph : font.Glyphs()) {
      turned.SetShape(glyph.character, Mounted(font.kind(), glyph.shape, mounting));
    }
    mounted.push_back(std::move(turned));
  }
  return mounted;
}

}  // namespace

Expected<WideBoardDetection> DetectWideBoard(std::span<const std::uint8_t> image,
                                             std::string_view text,
                                             std::span<const DigitFont> fonts,
                                             const std::optional<DigitWiring>& known) {
  using Failure = Expected<WideBoardDetection>;
  std::vector<char32_t> characters;
  for (const char c : text) {
    const auto code = static_cast<char32_t>(static_cast<unsigned char>(c));
    const bool lights = std::all_of(fonts.begin(), fonts.end(), [code](const DigitFont& font) {
      return font.Shape(code).value_or(0) != 0;
    });
    if (!lights || c == '.' || c == ',') {
      return Failure::Failure(Quoted(std::string(1, c)) +
                              " cannot be told in an image: the text is ASCII characters that "
                              "light a segment, with no spaces or points");
    }
    characters.push_back(code);
  }
  if (characters.empty()) {
    return Failure::Failure("the text is empty");
  }
  if (characters.size() * kWidth > image.size()) {
    return Failure::Failure("the text has " + std::to_string(characters.size()) +
                            " digits of 2 bytes, the image " + std::to_string(image.size()) +
                            " bytes");
  }
  // A font that draws the text as an earlier one does would only be the same fit again.
  std::vector<DigitFont> distinct;
  for (const DigitFont& font : fonts) {
    const bool same = std::any_of(distinct.begin(), distinct.end(), [&](const DigitFont& other) {
      return std::all_of(characters.begin(), characters.end(),
                         [&](char32_t c) { return font.Shape(c) == other.Shape(c); });
    });
    if (!same) {
      distinct.push_back(font);
    }
  }
  // Two digits with one shape in some font can trade places.
  const bool alike = std::any_of(distinct.begin(), distinct.end(), [&](const DigitFont& font) {
    std::vector<DigitMask> shapes;
    shapes.reserve(characters.size());
    for (const char32_t c : characters) {
      shapes.push_back(font.Shape(c).value_or(0));
    }
    std::sort(shapes.begin(), shapes.end());
    return std::adjacent_find(shapes.begin(), shapes.end()) != shapes.end();
  });
  WideBoardDetection found;
  FitGroups<WideBoardFit> groups(kMaxListedFits);
  std::size_t budget = kSearchBudget;
  for (const Mounting& mounting : kBoardMountings) {
    // Once a plain layout fits, the other mountings can only name it otherwise: they are
    // searched for the names, not counted.
    const bool decides = mounting == Mounting{} || !groups.Plain();
    const std::vector<DigitFont> mounted = MountedFonts(distinct, mounting);
    WideSearch search;
    search.image = image;
    search.text = text;
    search.characters = BoardOrder<char32_t>(characters, mounting);
    search.fonts = mounted;
    search.drawn = distinct;
    search.mounting = mounting;
    search.known = known;
    search.groups = &groups;
    search.width = kWidth;
    search.budget = &budget;
    search.FindCandidates();
    const DigitKind kind = mounted.front().kind();
    search.columns.emplace(search.Readings(),
                           CodeShape{kWordBits, SegmentCount(kind), DpIndex(kind), false});
    const auto word = [&search](std::size_t byte) { return search.Word(byte); };
    const Stop stop = search.Assign(image.size(), word, [&search] { return search.Check(); });
    if (decides) {
      found.fitCount += search.fitCount;
    }
    if (stop == Stop::Done) {
      continue;
    }
    if (!decides) {
      break;
    }
    if (alike) {
      return Failure::Failure(
          "too many digits alike to tell their bytes apart: use a text of different characters");
    }
    found.complete = false;
    break;
  }
  found.fits = groups.Fits();
  return found;
}

}  // namespace segcode
