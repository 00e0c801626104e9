// The search for a board's layout: each character takes a byte whose count of lit bits matches
// its shape's, and the wiring search of the digit tables decides among those assignments.
#include "detect/board_detection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#include "board/frame_writer.h"
#include "detect/detection.h"
#include "detect/place_assignment.h"
#include "font/font.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);
// A transposed board has a byte for each of a code's bits and a bit for each digit.
constexpr std::size_t kCodeBits = 8;
constexpr std::size_t kDpEntity = kCodeBits - 1;
// Complete transposed layouts written out to be checked; more are as many ways to be ambiguous.
constexpr std::size_t kMaxLayouts = 1024;

struct Search : PlaceAssignment {
  std::span<const std::uint8_t> image;
  std::vector<char32_t> characters;
  std::optional<std::size_t> colonAfter;
  Polarity polarity = Polarity::CommonCathode;
  std::optional<Wiring> known;
  std::vector<BoardFit> fits;

  [[nodiscard]] std::uint8_t Lit(std::size_t byte) const {
    return polarity == Polarity::CommonAnode ? static_cast<std::uint8_t>(~image[byte])
                                             : image[byte];
  }

  // The other bytes must be dark, but for one bit that is the colon when the text has one and
  // no digit holds it. A zero byte is memory no digit uses, whatever the polarity.
  [[nodiscard]] std::optional<std::optional<BitPlace>> Rest() const {
    std::optional<BitPlace> colon;
    for (std::size_t byte = 0; byte < image.size(); ++byte) {
      if (taken[byte] || Lit(byte) == 0 || image[byte] == 0) {
        continue;
      }
      const std::uint8_t lit = Lit(byte);
      if (!colonAfter || colon || std::popcount(lit) != 1) {
        return std::nullopt;
      }
      colon = BitPlace{byte, static_cast<unsigned>(std::countr_zero(lit))};
    }
    return colon;
  }

  void Check() {
    // A text of digits alike fits a great many wirings in every assignment; past the first
    // fits the rest would only take time.
    if (fits.size() >= kMaxBoardFits) {
      return;
    }
    const Font font;
    const auto rest = Rest();
    if (!rest) {
      return;
    }
    // The digit whose byte may hold the colon's bit as its dp: the one the colon follows, or
    // none when the colon has a byte of its own.
    std::vector<std::optional<unsigned>> colonBits{std::nullopt};
    if (colonAfter && !*rest) {
      colonBits.clear();
      const std::uint8_t lit = Lit(chosen[*colonAfter]);
      for (unsigned bit = 0; bit < 8; ++bit) {
        if ((lit & (1U << bit)) != 0) {
          colonBits.emplace_back(bit);
        }
      }
    }
    for (const std::optional<unsigned>& colonBit : colonBits) {
      std::vector<std::uint8_t> codes;
      for (std::size_t d = 0; d < characters.size(); ++d) {
        std::uint8_t code = image[chosen[d]];
        if (colonBit && colonAfter == d) {
          code = static_cast<std::uint8_t>(code ^ (1U << *colonBit));
        }
        codes.push_back(code);
      }
      const Detection found = DetectWiring(codes, characters);
      for (const TableFit& fit : found.fits) {
        if (fit.polarity != polarity || !fit.otherCase.empty() || fit.variants.noTails ||
            fit.variants.hookedSeven) {
          continue;
        }
        if ((colonBit && fit.wiring.Encode(kDp) != (1U << *colonBit)) ||
            (known && fit.wiring != *known)) {
          continue;
        }
        Add(fit.wiring, *rest, colonBit ? colonAfter : std::optional<std::size_t>{});
      }
    }
  }

  void Add(const Wiring& wiring, const std::optional<BitPlace>& colonBit,
           std::optional<std::size_t> colonDigit) {
    if (fits.size() >= kMaxBoardFits) {
      return;
    }
    for (const BoardFit& fit : fits) {
      if (fit.offsets == chosen && fit.wiring == wiring && fit.colonBit == colonBit &&
          fit.colonDigit == colonDigit) {
        return;
      }
    }
    BoardLayout layout;
    layout.bytes = image.size();
    layout.offsets = chosen;
    layout.colonBit = colonBit;
    layout.colonDigit = colonDigit;
    layout.colonAfter = colonAfter.value_or(0);
    layout.wiring = DigitWiring::FromSeven(wiring);
    auto board = Board::Make(layout);
    if (!board) {
      return;
    }
    fits.push_back({chosen, wiring, polarity, colonBit, colonDigit, *board});
  }
};

// The search for a transposed layout. Each digit takes a bit whose column lights as many bytes
// as the digit's shape has segments; for the bits chosen, each byte's row is the set of digits it
// lights, which must be the set of digits whose shapes light one of the segments (or dp).
struct TransposedSearch {
  std::span<const std::uint8_t> image;
  std::string_view text;
  std::vector<SegmentMask> shapes;
  std::optional<std::size_t> colonAfter;
  Polarity polarity = Polarity::CommonCathode;
  Wiring wiring = DefaultWiring();
  std::vector<std::vector<unsigned>> candidates;
  std::vector<unsigned> chosen;
  unsigned takenBits = 0;
  std::size_t assignments = 0;
  std::size_t layouts = 0;
  std::vector<BoardFit> fits;
  // The row each byte is to have for each segment a ... g and dp, and the bytes given them.
  std::array<unsigned, kCodeBits> expected{};
  std::array<std::size_t, kCodeBits> byteOf{};
  std::vector<unsigned> rows;
  std::vector<bool> taken;

  [[nodiscard]] unsigned AllDigits() const { return (1U << shapes.size()) - 1; }

  void FindCandidates() {
    std::array<unsigned, kCodeBits> column{};
    for (const std::uint8_t byte : image) {
      for (unsigned bit = 0; bit < kCodeBits; ++bit) {
        column[bit] += (byte >> bit) & 1U;
      }
    }
    for (std::size_t d = 0; d < shapes.size(); ++d) {
      // Common anode sets the bits of dark segments, dp's among them.
      const auto lit = static_cast<unsigned>(std::popcount(static_cast<unsigned>(shapes[d])));
      const unsigned set = polarity == Polarity::CommonAnode ? kCodeBits - lit : lit;
      // A colon lights one more bit: the dp of the digit it follows, or on a common-cathode
      // board a bit of its own, which may share any digit's column.
      const unsigned colon = polarity == Polarity::CommonAnode ? set - 1 : set + 1;
      const bool colonHere = colonAfter && (colonAfter == d || polarity == Polarity::CommonCathode);
      std::vector<unsigned> bits;
      for (unsigned bit = 0; bit < kCodeBits; ++bit) {
        if (column[bit] == set || (colonHere && column[bit] == colon)) {
          bits.push_back(bit);
        }
      }
      candidates.push_back(std::move(bits));
    }
  }

  bool Run(std::size_t digit) {
    if (digit == shapes.size()) {
      ++assignments;
      Check();
      return assignments < kMaxAssignments;
    }
    for (const unsigned bit : candidates[digit]) {
      if ((takenBits & (1U << bit)) != 0) {
        continue;
      }
      takenBits |= 1U << bit;
      chosen[digit] = bit;
      const bool more = Run(digit + 1);
      takenBits &= ~(1U << bit);
      if (!more) {
        return false;
      }
    }
    return true;
  }

  void Check() {
    rows.assign(image.size(), 0);
    std::optional<BitPlace> outside;
    for (std::size_t byte = 0; byte < image.size(); ++byte) {
      unsigned rest = image[byte] & ~takenBits;
      if (rest != 0) {
        // Only a colon of its own lights a bit no digit has.
        if (outside || std::popcount(rest) != 1 || !colonAfter ||
            polarity == Polarity::CommonAnode) {
          return;
        }
        outside = BitPlace{byte, static_cast<unsigned>(std::countr_zero(rest))};
      }
      for (std::size_t d = 0; d < shapes.size(); ++d) {
        rows[byte] |= ((image[byte] >> chosen[d]) & 1U) << d;
      }
    }
    const bool anode = polarity == Polarity::CommonAnode;
    for (std::size_t segment = 0; segment < kDpEntity; ++segment) {
      unsigned lit = 0;
      for (std::size_t d = 0; d < shapes.size(); ++d) {
        lit |= ((shapes[d] >> segment) & 1U) << d;
      }
      expected[segment] = anode ? ~lit & AllDigits() : lit;
    }
    const unsigned dark = anode ? AllDigits() : 0;
    if (!colonAfter) {
      expected[kDpEntity] = dark;
      Match(std::nullopt, std::nullopt);
      return;
    }
    const std::size_t c = *colonAfter;
    if (outside) {
      expected[kDpEntity] = dark;
      Match(outside, std::nullopt);
      return;
    }
    // The colon is the dp of the digit it follows, or, on a common-cathode board, a bit of its
    // own in a byte no segment has; a lone bit there at that digit's place is taken for its dp,
    // as the board writes its dp the same way.
    expected[kDpEntity] = dark ^ (1U << c);
    Match(std::nullopt, c);
    if (anode) {
      return;
    }
    const std::vector<unsigned> kept = rows;
    for (std::size_t byte = 0; byte < image.size(); ++byte) {
      if (std::popcount(kept[byte]) != 1 || kept[byte] == (1U << c)) {
        continue;
      }
      const auto d = static_cast<std::size_t>(std::countr_zero(kept[byte]));
      rows[byte] = 0;
      expected[kDpEntity] = 0;
      Match(BitPlace{byte, chosen[d]}, std::nullopt);
      rows = kept;
    }
  }

  // Every lit row must be a segment's, each value as many times as segments expect it.
  void Match(const std::optional<BitPlace>& colonBit, std::optional<std::size_t> colonDigit) {
    std::size_t litRows = 0;
    for (const unsigned row : rows) {
      litRows += row != 0 ? 1 : 0;
    }
    std::size_t litExpected = 0;
    for (const unsigned row : expected) {
      litExpected += row != 0 ? 1 : 0;
      const auto want = std::count(expected.begin(), expected.end(), row);
      if (row != 0 && std::count(rows.begin(), rows.end(), row) != want) {
        return;
      }
    }
    if (litRows != litExpected) {
      return;
    }
    taken.assign(image.size(), false);
    Assign(0, colonBit, colonDigit);
  }

  // The dp's candidate bytes when the text leaves it dark: those that put the bytes of all eight
  // code bits at an even spacing, if any do.
  [[nodiscard]] std::vector<std::size_t> DpBytes() const {
    std::vector<std::size_t> free;
    std::vector<std::size_t> spaced;
    for (std::size_t byte = 0; byte < image.size(); ++byte) {
      if (taken[byte] || rows[byte] != expected[kDpEntity]) {
        continue;
      }
      free.push_back(byte);
      std::array<std::size_t, kCodeBits> all{};
      std::copy(byteOf.begin(), byteOf.begin() + kDpEntity, all.begin());
      all[kDpEntity] = byte;
      std::sort(all.begin(), all.end());
      bool even = true;
      for (std::size_t i = 2; i < all.size() && even; ++i) {
        even = all[i] - all[i - 1] == all[1] - all[0];
      }
      if (even) {
        spaced.push_back(byte);
      }
    }
    return spaced.empty() ? free : spaced;
  }

  void Assign(std::size_t entity, const std::optional<BitPlace>& colonBit,
              std::optional<std::size_t> colonDigit) {
    if (fits.size() == kMaxBoardFits || layouts == kMaxLayouts) {
      return;
    }
    if (entity == kCodeBits) {
      ++layouts;
      Add(colonBit, colonDigit);
      return;
    }
    std::vector<std::size_t> bytes;
    if (entity == kDpEntity && expected[kDpEntity] == 0) {
      bytes = DpBytes();
    } else {
      for (std::size_t byte = 0; byte < image.size(); ++byte) {
        if (!taken[byte] && rows[byte] == expected[entity]) {
          bytes.push_back(byte);
        }
      }
    }
    for (const std::size_t byte : bytes) {
      taken[byte] = true;
      byteOf[entity] = byte;
      Assign(entity + 1, colonBit, colonDigit);
      taken[byte] = false;
    }
  }

  void Add(const std::optional<BitPlace>& colonBit, std::optional<std::size_t> colonDigit) {
    BoardLayout layout;
    layout.bytes = image.size();
    layout.transposed = true;
    for (std::size_t bit = 0; bit < kCodeBits; ++bit) {
      layout.segmentBytes.push_back(byteOf[static_cast<std::size_t>(wiring.SegmentAtBit(bit))]);
    }
    layout.offsets.assign(chosen.begin(), chosen.end());
    layout.colonBit = colonBit;
    layout.colonDigit = colonDigit;
    layout.colonAfter = colonAfter.value_or(0);
    layout.wiring = DigitWiring::FromSeven(wiring);
    auto board = Board::Make(layout);
    if (!board) {
      return;
    }
    // The layout is kept only when it writes the image back.
    const FrameWriter writer(*board, wiring, polarity, Mounting{});
    const auto written = writer.Frame(text, Align::Left, Font{});
    if (!written || !std::equal(written->begin(), written->end(), image.begin(), image.end())) {
      return;
    }
    fits.push_back({layout.offsets, wiring, polarity, colonBit, colonDigit, *board});
  }
};

// The transposed layouts of `characters`, when a byte has a bit for each digit.
Expected<std::vector<BoardFit>> DetectTransposed(std::span<const std::uint8_t> image,
                                                 std::string_view text,
                                                 const std::vector<char32_t>& characters,
                                                 std::optional<std::size_t> colonAfter,
                                                 const std::optional<Wiring>& known) {
  std::vector<BoardFit> fits;
  if (characters.size() > kCodeBits || image.size() < kCodeBits) {
    return fits;
  }
  const Font font;
  for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
    TransposedSearch search;
    search.image = image;
    search.text = text;
    for (const char32_t c : characters) {
      search.shapes.push_back(font.Shape(c).value_or(0));
    }
    search.colonAfter = colonAfter;
    search.polarity = polarity;
    search.wiring = known.value_or(DefaultWiring());
    search.chosen.assign(characters.size(), 0);
    search.FindCandidates();
    if (!search.Run(0)) {
      return Expected<std::vector<BoardFit>>::Failure(
          "too many digits alike to tell their bits apart: use a text of different digits, "
          "such as 12345678");
    }
    fits.insert(fits.end(), search.fits.begin(), search.fits.end());
  }
  return fits;
}

}  // namespace

Expected<std::vector<BoardFit>> DetectBoard(std::span<const std::uint8_t> image,
                                            std::string_view text,
                                            const std::optional<Wiring>& known) {
  using Failure = Expected<std::vector<BoardFit>>;
  const Font font;
  std::vector<char32_t> characters;
  std::optional<std::size_t> colonAfter;
  for (const char c : text) {
    if (c == ':') {
      if (characters.empty() || colonAfter) {
        return Failure::Failure("the text has one ':', after a digit");
      }
      colonAfter = characters.size() - 1;
      continue;
    }
    if (static_cast<unsigned char>(c) >= 0x80 || !font.Shape(static_cast<char32_t>(c)) ||
        c == ' ') {
      return Failure::Failure(Quoted(std::string(1, c)) +
                              " cannot be told in an image: the text is characters with a shape "
                              "and no spaces or points");
    }
    characters.push_back(static_cast<char32_t>(c));
  }
  if (characters.empty()) {
    return Failure::Failure("the text is empty");
  }
  if (colonAfter && *colonAfter + 1 == characters.size()) {
    return Failure::Failure("the text's ':' follows its last digit");
  }
  if (characters.size() > image.size()) {
    return Failure::Failure("the text has " + std::to_string(characters.size()) +
                            " digits, the image " + std::to_string(image.size()) + " bytes");
  }
  std::vector<BoardFit> fits;
  for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
    Search search;
    search.image = image;
    search.characters = characters;
    search.colonAfter = colonAfter;
    search.polarity = polarity;
    search.known = known;
    for (std::size_t d = 0; d < characters.size(); ++d) {
      const auto shape = font.Shape(characters[d]);
      if (!shape) {
        throw std::logic_error("a character of the text without its shape");
      }
      const int bits = std::popcount(static_cast<unsigned>(*shape));
      std::vector<std::size_t> bytes;
      for (std::size_t byte = 0; byte < image.size(); ++byte) {
        const int lit = std::popcount(static_cast<unsigned>(search.Lit(byte)));
        if (lit == bits || (colonAfter == d && lit == bits + 1)) {
          bytes.push_back(byte);
        }
      }
      search.candidates.push_back(std::move(bytes));
    }
    if (!search.Assign(image.size(), [&search] { search.Check(); })) {
      return Failure::Failure(
          "too many digits alike to tell their bytes apart: use a text of "
          "different digits, such as 12345678");
    }
    fits.insert(fits.end(), search.fits.begin(), search.fits.end());
  }
  auto transposed = DetectTransposed(image, text, characters, colonAfter, known);
  if (!transposed) {
    return transposed;
  }
  fits.insert(fits.end(), transposed->begin(), transposed->end());
  return fits;
}

}  // namespace segcode
