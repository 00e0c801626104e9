// The search for a board's layout: each digit takes a byte whose count of lit bits matches its
// shape's, kept only while the bits' columns can still be some wiring's, and a complete
// assignment gives every wiring that pairs each segment with a bit of the same column. The same
// is done with the text as a turned or mirrored board holds it.
#include "detect/board_detection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <stdexcept>

#include "board/frame_writer.h"
#include "detect/fit_groups.h"
#include "detect/place_assignment.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);
// A transposed board has a byte for each of a code's bits and a bit for each digit.
constexpr std::size_t kCodeBits = 8;
constexpr std::size_t kDpEntity = kCodeBits - 1;
// Complete transposed layouts written out to be checked; more are as many ways to be ambiguous.
constexpr std::size_t kMaxLayouts = 1024;

constexpr std::string_view kAlike =
    "too many digits alike to tell their %s apart: use a text of different digits, such as "
    "12345678";

std::string AlikeError(std::string_view what) {
  std::string text(kAlike);
  text.replace(text.find("%s"), 2, what);
  return text;
}

// What the searches of one detection share: the text, the fonts that draw it differently, the
// work left and the fits found.
struct Detection {
  std::span<const std::uint8_t> image;
  std::string_view text;
  std::vector<Font> fonts;
  // The place of each font among those given.
  std::vector<std::size_t> fontPlaces;
  std::vector<char32_t> characters;
  // The digit (from 0, as the reader counts) the colon follows.
  std::optional<std::size_t> colonAfter;
  std::optional<Wiring> known;
  std::size_t budget = kSearchBudget;
  FitGroups<BoardFit> groups{kMaxBoardFits};

  // The shapes of the text's digits in the board's order, font by font.
  [[nodiscard]] std::vector<std::vector<SegmentMask>> Shapes(const Mounting& mounting) const {
    std::vector<std::vector<SegmentMask>> shapes;
    shapes.reserve(fonts.size());
    for (const Font& font : fonts) {
      std::vector<SegmentMask> reader;
      reader.reserve(characters.size());
      for (const char32_t c : characters) {
        reader.push_back(Mounted(font.Shape(c).value_or(0), mounting));
      }
      shapes.push_back(BoardOrder<SegmentMask>(reader, mounting));
    }
    return shapes;
  }

  // The digit, in the board's order, that the colon follows.
  [[nodiscard]] std::optional<std::size_t> BoardColonAfter(const Mounting& mounting) const {
    if (!colonAfter) {
      return std::nullopt;
    }
    return ReversesDigits(mounting) ? characters.size() - 2 - *colonAfter : *colonAfter;
  }

  // Keeps the layout when it writes the image back; false once the fits are as many as listed.
  bool Keep(const BoardLayout& layout, Polarity polarity, const Mounting& mounting,
            std::size_t font) {
    auto board = Board::Make(layout);
    if (!board) {
      return true;
    }
    const Wiring wiring = board->Wiring().Seven();
    const FrameWriter writer(*board, wiring, polarity, mounting);
    const auto written = writer.Frame(text, Align::Left, fonts[font]);
    if (!written || !std::equal(written->begin(), written->end(), image.begin(), image.end())) {
      return true;
    }
    std::vector<std::int64_t> places =
        SegmentPlaces(*board, DigitKind::Seven, mounting, [&wiring](std::size_t segment) {
          return std::optional<std::size_t>(std::countr_zero(
              static_cast<unsigned>(wiring.Encode(static_cast<SegmentMask>(1U << segment)))));
        });
    if (layout.colonBit) {
      places.push_back(static_cast<std::int64_t>(layout.colonBit->byte * 8 + layout.colonBit->bit));
    } else if (layout.colonDigit) {
      const BitPlace dp = board->PlaceOf(
          *layout.colonDigit,
          static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(wiring.Encode(kDp)))));
      places.push_back(static_cast<std::int64_t>(dp.byte * 8 + dp.bit));
    }
    const int rank = wiring == known             ? 0
                     : wiring == DefaultWiring() ? 1
                     : wiring.PresetName()       ? 2
                                                 : 3;
    return groups.Add({layout.offsets, wiring, polarity, layout.colonBit, layout.colonDigit,
                       mounting, fontPlaces[font], *board},
                      std::move(places), rank, mounting == Mounting{});
  }
};

// The search for a layout of a byte a digit, in one polarity and mounting, for every font at once.
struct ByteSearch : PlaceAssignment {
  Detection* detection = nullptr;
  Polarity polarity = Polarity::CommonCathode;
  Mounting mounting;
  std::vector<std::vector<SegmentMask>> shapes;
  std::optional<std::size_t> colonAfter;

  [[nodiscard]] std::uint8_t Lit(std::size_t byte) const {
    const std::uint8_t code = detection->image[byte];
    return polarity == Polarity::CommonAnode ? static_cast<std::uint8_t>(~code) : code;
  }

  // The other bytes must be dark, but for one bit that is the colon when the text has one and
  // no digit holds it. A zero byte is memory no digit uses, whatever the polarity.
  [[nodiscard]] std::optional<std::optional<BitPlace>> Rest() const {
    std::optional<BitPlace> colon;
    for (std::size_t byte = 0; byte < detection->image.size(); ++byte) {
      if (taken[byte] || Lit(byte) == 0 || detection->image[byte] == 0) {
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

  // More bytes lit than the digits and a colon can be: nothing fits.
  [[nodiscard]] bool TooManyLit() const {
    std::size_t lit = 0;
    for (std::size_t byte = 0; byte < detection->image.size(); ++byte) {
      lit += Lit(byte) != 0 && detection->image[byte] != 0 ? 1 : 0;
    }
    return lit > candidates.size() + (colonAfter ? 1 : 0);
  }

  void FindCandidates() {
    const std::span<const std::uint8_t> image = detection->image;
    for (std::size_t d = 0; d < candidates.size(); ++d) {
      for (std::size_t byte = 0; byte < image.size(); ++byte) {
        const auto fits = [&](const std::vector<SegmentMask>& font) {
          const SegmentMask shape = font[d];
          if (detection->known) {
            const auto code = [&](SegmentMask lit) {
              return WithPolarity(detection->known->Encode(lit), polarity);
            };
            return image[byte] == code(shape) ||
                   (colonAfter == d && image[byte] == code(static_cast<SegmentMask>(shape | kDp)));
          }
          const int bits = std::popcount(static_cast<unsigned>(shape));
          const int lit = std::popcount(static_cast<unsigned>(Lit(byte)));
          return lit == bits || (colonAfter == d && lit == bits + 1);
        };
        if (std::any_of(shapes.begin(), shapes.end(), fits)) {
          candidates[d].push_back(byte);
        }
      }
    }
  }

  // The digits each bit and each segment lights.
  struct Columns {
    std::array<std::uint64_t, kCodeBits> bits{};
    std::array<std::uint64_t, kCodeBits> segments{};
  };

  // Every wiring that pairs each segment with a bit of the same column, bit 7 first and the
  // segments in order, as many as `keep` takes.
  static bool Wirings(const Columns& columns, const std::function<bool(const Wiring&)>& keep) {
    std::array<Segment, kCodeBits> bit7First{};
    const std::function<bool(std::size_t, unsigned)> step = [&](std::size_t level, unsigned used) {
      if (level == kCodeBits) {
        return keep(*Wiring::FromSegments(bit7First));
      }
      const std::uint64_t column = columns.bits[kCodeBits - 1 - level];
      for (std::size_t s = 0; s < kCodeBits; ++s) {
        if ((used & (1U << s)) != 0 || columns.segments[s] != column) {
          continue;
        }
        bit7First[level] = static_cast<Segment>(s);
        if (!step(level + 1, used | (1U << s))) {
          return false;
        }
      }
      return true;
    };
    return step(0, 0);
  }

  // The wirings of a complete assignment for each font that fits it. Once the fits are as many
  // as listed the search goes on without them, to tell digits alike from a text that decides.
  bool Check() {
    const auto rest = Rest();
    if (!rest || !columns || detection->groups.Full()) {
      return true;
    }
    const std::size_t digits = chosen.size();
    Columns found;
    for (std::size_t d = 0; d < digits; ++d) {
      const std::uint8_t lit = Lit(chosen[d]);
      for (std::size_t b = 0; b < kCodeBits; ++b) {
        found.bits[b] |= static_cast<std::uint64_t>((lit >> b) & 1U) << d;
      }
    }
    const std::uint64_t alive = columns->Alive();
    for (std::size_t font = 0; font < shapes.size(); ++font) {
      if (((alive >> font) & 1U) == 0) {
        continue;
      }
      std::vector<SegmentMask> lit = shapes[font];
      // Without a bit of its own the colon is the dp of the digit it follows.
      const bool onDp = colonAfter && !*rest;
      if (onDp) {
        SegmentMask& shape = lit[*colonAfter];
        if ((shape & kDp) != 0 || std::popcount(static_cast<unsigned>(Lit(chosen[*colonAfter]))) !=
                                      std::popcount(static_cast<unsigned>(shape)) + 1) {
          continue;
        }
        shape = static_cast<SegmentMask>(shape | kDp);
      }
      found.segments.fill(0);
      for (std::size_t d = 0; d < digits; ++d) {
        for (std::size_t s = 0; s < kCodeBits; ++s) {
          found.segments[s] |= static_cast<std::uint64_t>((lit[d] >> s) & 1U) << d;
        }
      }
      Wirings(found, [&](const Wiring& wiring) {
        if (detection->known && wiring != *detection->known) {
          return true;
        }
        BoardLayout layout;
        layout.bytes = detection->image.size();
        layout.offsets = chosen;
        layout.colonBit = *rest;
        layout.colonDigit = onDp ? colonAfter : std::nullopt;
        layout.colonAfter = colonAfter.value_or(0);
        layout.wiring = DigitWiring::FromSeven(wiring);
        return Spend(digits) && detection->Keep(layout, polarity, mounting, font);
      });
    }
    return true;
  }
};

// The search for a transposed layout. Each digit takes a bit whose column lights as many bytes
// as the digit's shape has segments; for the bits chosen, each byte's row is the set of digits it
// lights, which must be the set of digits whose shapes light one of the segments (or dp).
struct TransposedSearch {
  Detection* detection = nullptr;
  std::span<const std::uint8_t> image;
  std::vector<SegmentMask> shapes;
  std::size_t font = 0;
  std::optional<std::size_t> colonAfter;
  Polarity polarity = Polarity::CommonCathode;
  Mounting mounting;
  Wiring wiring = DefaultWiring();
  std::vector<std::vector<unsigned>> candidates;
  std::vector<unsigned> chosen;
  unsigned takenBits = 0;
  std::size_t assignments = 0;
  std::size_t layouts = 0;
  bool stopped = false;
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

  // False when the search is to stop: at kMaxAssignments, or when the work allowed is done
  // (stopped says so). Past the fits listed it goes on, to tell digits alike.
  bool Run(std::size_t digit) {
    if (digit == shapes.size()) {
      ++assignments;
      if (detection->budget < shapes.size()) {
        detection->budget = 0;
        stopped = true;
        return false;
      }
      detection->budget -= shapes.size();
      Check();
      return !stopped && assignments < kMaxAssignments;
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
    if (stopped || layouts == kMaxLayouts || detection->groups.Full()) {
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
    detection->Keep(layout, polarity, mounting, font);
  }
};

// Whether two digits of the board have the same shape in some font: then they can trade places.
bool DigitsAlike(const std::vector<std::vector<SegmentMask>>& shapes) {
  return std::any_of(shapes.begin(), shapes.end(), [](std::vector<SegmentMask> font) {
    std::sort(font.begin(), font.end());
    return std::adjacent_find(font.begin(), font.end()) != font.end();
  });
}

// How a search ended: every layout tried, cut short, or stopped by digits alike that take each
// other's bytes, or bits.
enum class Outcome : std::uint8_t { Done, Cut, AlikeBytes, AlikeBits };

// The layouts of a byte a digit in one mounting, both polarities.
Outcome DetectBytewise(Detection& detection, const Mounting& mounting) {
  const auto shapes = detection.Shapes(mounting);
  for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
    ByteSearch search;
    search.detection = &detection;
    search.polarity = polarity;
    search.mounting = mounting;
    search.shapes = shapes;
    search.colonAfter = detection.BoardColonAfter(mounting);
    search.candidates.resize(detection.characters.size());
    search.budget = &detection.budget;
    if (search.TooManyLit()) {
      continue;
    }
    search.FindCandidates();
    std::vector<Reading> readings;
    readings.reserve(shapes.size());
    for (const std::vector<SegmentMask>& font : shapes) {
      readings.push_back(
          {std::vector<std::uint32_t>(font.begin(), font.end()), polarity, search.colonAfter});
    }
    search.columns.emplace(
        std::move(readings),
        CodeShape{kCodeBits, kCodeBits, static_cast<std::size_t>(Segment::Dp), true});
    const auto code = [&detection](std::size_t byte) { return detection.image[byte]; };
    const Stop stop =
        search.Assign(detection.image.size(), code, [&search] { return search.Check(); });
    if (stop != Stop::Done) {
      return DigitsAlike(shapes) ? Outcome::AlikeBytes : Outcome::Cut;
    }
    if (detection.groups.Full()) {
      return Outcome::Cut;
    }
  }
  return Outcome::Done;
}

// The transposed layouts in one mounting, when a byte has a bit for each digit.
Outcome DetectTransposed(Detection& detection, const Mounting& mounting) {
  const std::span<const std::uint8_t> image = detection.image;
  if (detection.characters.size() > kCodeBits || image.size() < kCodeBits) {
    return Outcome::Done;
  }
  const auto shapes = detection.Shapes(mounting);
  for (std::size_t font = 0; font < shapes.size(); ++font) {
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      TransposedSearch search;
      search.detection = &detection;
      search.image = image;
      search.shapes = shapes[font];
      search.font = font;
      search.colonAfter = detection.BoardColonAfter(mounting);
      search.polarity = polarity;
      search.mounting = mounting;
      search.wiring = detection.known.value_or(DefaultWiring());
      search.chosen.assign(search.shapes.size(), 0);
      search.FindCandidates();
      if (!search.Run(0)) {
        return DigitsAlike(shapes) ? Outcome::AlikeBits : Outcome::Cut;
      }
      if (detection.groups.Full()) {
        return Outcome::Cut;
      }
    }
  }
  return Outcome::Done;
}

}  // namespace

Expected<BoardDetection> DetectBoard(std::span<const std::uint8_t> image, std::string_view text,
                                     const std::optional<Wiring>& known,
                                     std::span<const Font> fonts) {
  using Failure = Expected<BoardDetection>;
  const std::vector<Font> own{Font{}};
  if (fonts.empty()) {
    fonts = own;
  }
  Detection detection;
  detection.image = image;
  detection.text = text;
  detection.known = known;
  for (const char c : text) {
    if (c == ':') {
      if (detection.characters.empty() || detection.colonAfter) {
        return Failure::Failure("the text has one ':', after a digit");
      }
      detection.colonAfter = detection.characters.size() - 1;
      continue;
    }
    const auto character = static_cast<char32_t>(static_cast<unsigned char>(c));
    const bool shaped = std::any_of(fonts.begin(), fonts.end(), [character](const Font& font) {
      return font.Shape(character).has_value();
    });
    if (character >= 0x80 || !shaped || c == ' ' || c == '.' || c == ',') {
      return Failure::Failure(Quoted(std::string(1, c)) +
                              " cannot be told in an image: the text is characters with a shape "
                              "and no spaces or points");
    }
    detection.characters.push_back(character);
  }
  if (detection.characters.empty()) {
    return Failure::Failure("the text is empty");
  }
  if (detection.colonAfter && *detection.colonAfter + 1 == detection.characters.size()) {
    return Failure::Failure("the text's ':' follows its last digit");
  }
  if (detection.characters.size() > image.size()) {
    return Failure::Failure("the text has " + std::to_string(detection.characters.size()) +
                            " digits, the image " + std::to_string(image.size()) + " bytes");
  }
  // The fonts that have every character, each drawing the text otherwise than those before it.
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    const auto drawing = [&](const Font& font) {
      std::vector<std::optional<SegmentMask>> shapes;
      shapes.reserve(detection.characters.size());
      for (const char32_t c : detection.characters) {
        shapes.push_back(font.Shape(c));
      }
      return shapes;
    };
    const auto shapes = drawing(fonts[f]);
    const bool whole = std::all_of(shapes.begin(), shapes.end(),
                                   [](const auto& shape) { return shape.has_value(); });
    const bool again = std::any_of(detection.fonts.begin(), detection.fonts.end(),
                                   [&](const Font& font) { return drawing(font) == shapes; });
    if (whole && !again && detection.fonts.size() < 64) {
      detection.fonts.push_back(fonts[f]);
      detection.fontPlaces.push_back(f);
    }
  }
  if (detection.fonts.empty()) {
    return Failure::Failure("no font has a shape for every character of the text");
  }
  BoardDetection found;
  for (const Mounting& mounting : kBoardMountings) {
    // Once a plain layout fits, the other mountings can only name it otherwise, so how far
    // their search got does not change the answer.
    const bool decides = mounting == Mounting{} || !detection.groups.Plain();
    Outcome outcome = DetectBytewise(detection, mounting);
    if (outcome == Outcome::Done) {
      outcome = DetectTransposed(detection, mounting);
    }
    if (outcome == Outcome::Done) {
      continue;
    }
    if (decides && outcome != Outcome::Cut) {
      return Failure::Failure(AlikeError(outcome == Outcome::AlikeBits ? "bits" : "bytes"));
    }
    found.complete = !decides;
    break;
  }
  found.fits = detection.groups.Fits();
  return found;
}

}  // namespace segcode
