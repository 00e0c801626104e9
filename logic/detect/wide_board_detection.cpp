// The search for a board of wide digits: each character takes a word whose count of set bits
// could be its shape's, and the wiring search of wide tables decides among those assignments.
#include "detect/wide_board_detection.h"

#include <algorithm>
#include <bit>
#include <string>

#include "board/frame_writer.h"
#include "board/wide_frame_writer.h"
#include "detect/place_assignment.h"
#include "detect/wide_detection.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

constexpr std::size_t kWidth = 2;
// The widest wiring a two-byte digit holds.
constexpr std::size_t kWordBits = 16;

struct WideSearch : PlaceAssignment {
  std::span<const std::uint8_t> image;
  std::string_view text;
  std::vector<char32_t> characters;
  std::span<const DigitFont> fonts;
  std::optional<DigitWiring> known;
  WideBoardDetection found;

  [[nodiscard]] std::uint32_t Word(std::size_t byte) const {
    return image[byte] | (std::uint32_t{image[byte + 1]} << 8U);
  }

  void FindCandidates() {
    const auto segments = static_cast<int>(SegmentCount(fonts.front().kind()) - 1);
    for (const char32_t c : characters) {
      std::vector<std::size_t> bytes;
      for (std::size_t byte = 0; byte + kWidth <= image.size(); ++byte) {
        const int set = std::popcount(Word(byte));
        // Common anode sets the dark segments' bits and those that drive nothing, up to the
        // word's 16.
        const bool fits = std::any_of(fonts.begin(), fonts.end(), [&](const DigitFont& font) {
          const int lit = std::popcount(font.Shape(c).value_or(0));
          return set == lit || (set + lit >= segments && set + lit <= static_cast<int>(kWordBits));
        });
        if (fits) {
          bytes.push_back(byte);
        }
      }
      candidates.push_back(std::move(bytes));
    }
  }

  void Check() {
    for (std::size_t byte = 0; byte < image.size(); ++byte) {
      if (!taken[byte] && image[byte] != 0) {
        return;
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
      return;
    }
    const WideDetection detection = DetectWideWiring(codes, characters, fonts);
    for (const WideFit& fit : detection.fits) {
      if (fit.wiring.width() <= kWordBits) {
        Add(fit.wiring, fit);
      }
    }
    // Unlisted fits are as many more ways to read the same codes.
    found.fitCount += detection.fitCount - detection.fits.size();
  }

  void Add(const DigitWiring& wiring, const WideFit& fit) {
    BoardLayout layout;
    layout.bytes = image.size();
    layout.offsets = chosen;
    layout.width = kWidth;
    layout.segments = wiring.kind();
    auto board = Board::Make(layout);
    const auto font = DigitFont::Named(wiring.kind(), fit.font);
    if (!board || !font) {
      return;
    }
    // The layout is kept only when it writes the image back.
    const WideFrameWriter writer(*board, wiring, fit.polarity, Mounting{});
    const auto written = writer.Frame(text, Align::Left, *font);
    if (!written || !std::equal(written->begin(), written->end(), image.begin(), image.end())) {
      return;
    }
    ++found.fitCount;
    if (found.fits.size() < kMaxListedFits) {
      found.fits.push_back({chosen, wiring, fit.polarity, fit.font, *board});
    }
  }
};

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
  WideSearch search;
  search.image = image;
  search.text = text;
  search.characters = characters;
  search.fonts = distinct;
  search.known = known;
  search.width = kWidth;
  search.FindCandidates();
  if (!search.Assign(image.size(), [&search] { search.Check(); })) {
    return Failure::Failure(
        "too many digits alike to tell their bytes apart: use a text of different characters");
  }
  return search.found;
}

}  // namespace segcode
