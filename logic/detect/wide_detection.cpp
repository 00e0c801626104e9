// Detection compares columns: for each bit of the codes, the set of table places where it is 1,
// and for each segment and each way a place may be drawn, the set of places whose drawing lights
// it. The search gives the bits lit somewhere in the table their segments one at a time, and a
// place stays possible while one of its drawings agrees with every bit given so far. The digits
// must all stay possible: fonts draw them in few ways. Other characters are drawn in many, so
// the search keeps the wirings under which the fewest of them fit no drawing, and those are
// answered with shapes. Segments whose columns are alike in every drawing are given bits in one
// order only, and the bits dark throughout are alike too: the segments left for them are
// counted, not tried, so that a short table costs no more than a long one.
#include "detect/wide_detection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <stdexcept>

#include "text/plain_text.h"

namespace segcode {
namespace {

using Word = std::uint64_t;
using Column = std::vector<Word>;

struct Columns {
  std::size_t width = 0;
  std::vector<Column> bits;
  std::vector<Column> segments;
};

std::size_t Ones(const Column& column) {
  std::size_t count = 0;
  for (const Word word : column) {
    count += static_cast<std::size_t>(std::popcount(word));
  }
  return count;
}

std::size_t Distance(const Column& x, const Column& y) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    count += static_cast<std::size_t>(std::popcount(x[i] ^ y[i]));
  }
  return count;
}

// The columns of the places in `keep`; the others are dark everywhere.
Columns MakeColumns(std::span<const std::uint32_t> codes, DigitKind kind,
                    std::span<const DigitMask> shapes, std::size_t width, Polarity polarity,
                    const std::vector<bool>& keep) {
  const std::size_t words = (codes.size() + 63) / 64;
  const std::uint32_t codeMask =
      width >= kMaxCodeBits ? ~std::uint32_t{0} : (std::uint32_t{1} << width) - 1;
  Columns columns;
  columns.width = width;
  columns.bits.assign(width, Column(words));
  columns.segments.assign(DpIndex(kind), Column(words));
  for (std::size_t place = 0; place < codes.size(); ++place) {
    if (!keep[place]) {
      continue;
    }
    const Word bit = Word{1} << (place % 64);
    const std::uint32_t code = WithCodePolarity(codes[place], codeMask, polarity);
    for (std::size_t b = 0; b < width; ++b) {
      if (((code >> b) & 1U) != 0) {
        columns.bits[b][place / 64] |= bit;
      }
    }
    for (std::size_t s = 0; s < columns.segments.size(); ++s) {
      if (((shapes[place] >> s) & 1U) != 0) {
        columns.segments[s][place / 64] |= bit;
      }
    }
  }
  return columns;
}

void NameSlip(WideFit& fit) {
  const DigitWiring& wiring = fit.wiring;
  for (const DigitWiringPreset& preset : DigitWiringPresets()) {
    if (preset.kind == wiring.kind() &&
        ParseDigitWiring(preset.kind, preset.name)->WithoutDp() == wiring.WithoutDp() &&
        ParseDigitWiring(preset.kind, preset.name)->width() == wiring.width()) {
      // Prefer the preset the wiring is exactly (linux over ht16k33 when dp has no bit).
      if (!fit.preset || *ParseDigitWiring(preset.kind, preset.name) == wiring) {
        fit.preset = preset.name;
        fit.slip = WiringSlip::None;
      }
    }
  }
  if (fit.preset) {
    return;
  }
  const std::optional<std::size_t> g1Named = SegmentIndexNamed(wiring.kind(), "g1");
  const std::optional<std::size_t> g2Named = SegmentIndexNamed(wiring.kind(), "g2");
  if (!g1Named || !g2Named) {
    throw std::logic_error("a wide digit without g1 or g2");
  }
  const std::size_t g1 = *g1Named;
  const std::size_t g2 = *g2Named;
  // A fit never gives dp a bit, so a preset without dp is named before one with it.
  for (const bool withDp : {false, true}) {
    for (const DigitWiringPreset& preset : DigitWiringPresets()) {
      const DigitWiring full = *ParseDigitWiring(preset.kind, preset.name);
      if (preset.kind != wiring.kind() || full.HasDp() != withDp ||
          full.width() != wiring.width()) {
        continue;
      }
      const DigitWiring base = full.WithoutDp();
      if (base.Swapped(g1, g2) == wiring.WithoutDp()) {
        fit.preset = preset.name;
        fit.slip = WiringSlip::G1G2Swapped;
        return;
      }
      if (base.Reversed() == wiring.WithoutDp()) {
        fit.preset = preset.name;
        fit.slip = WiringSlip::BitsReversed;
        return;
      }
    }
  }
}

bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The places whose codes disagree with the wiring closest to the table: each segment takes the
// free bit whose column is nearest its own.
std::vector<std::size_t> Misfits(std::span<const std::uint32_t> codes,
                                 std::span<const char32_t> characters, const DigitFont& font,
                                 std::size_t width) {
  std::vector<DigitMask> shapes(characters.size());
  for (std::size_t i = 0; i < characters.size(); ++i) {
    shapes[i] = font.Shape(characters[i]).value_or(0);
  }
  std::vector<std::size_t> best;
  bool first = true;
  const std::vector<bool> keep(codes.size(), true);
  for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
    const Columns columns = MakeColumns(codes, font.kind(), shapes, width, polarity, keep);
    std::vector<int> segmentAtBit(width, kUnusedBit);
    // Segments with the most lit places choose first: their columns say the most.
    std::vector<std::size_t> order(columns.segments.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
      return Ones(columns.segments[x]) > Ones(columns.segments[y]);
    });
    for (const std::size_t s : order) {
      std::size_t chosen = width;
      std::size_t distance = codes.size() + 1;
      for (std::size_t b = 0; b < width; ++b) {
        if (segmentAtBit[b] == kUnusedBit) {
          const std::size_t d = Distance(columns.bits[b], columns.segments[s]);
          if (d < distance) {
            chosen = b;
            distance = d;
          }
        }
      }
      if (chosen < width) {
        segmentAtBit[chosen] = static_cast<int>(s);
      }
    }
    const std::vector<int> highestFirst(segmentAtBit.rbegin(), segmentAtBit.rend());
    const auto wiring = DigitWiring::FromBits(font.kind(), highestFirst);
    if (!wiring) {
      continue;
    }
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (WithCodePolarity(wiring->Encode(shapes[i]), wiring->CodeMask(), polarity) != codes[i]) {
        places.push_back(i);
      }
    }
    if (first || places.size() < best.size()) {
      best = places;
      first = false;
    }
  }
  return best;
}

// The most drawings a place has: the fonts' own, their other case's and the digits' variants.
constexpr std::size_t kMaxDrawings = 8;
// The ways of writing the table that are kept to be listed and told apart; more are counted.
constexpr std::size_t kMaxLeaves = 32;
// The most segments a search tries on a bit: real fonts take a few thousand, and a table whose
// other characters no font draws leaves every order of the segments the digits leave open, too
// many to count in good time.
constexpr std::size_t kMaxSteps = std::size_t{1} << 16;

struct Drawings {
  std::array<DigitMask, kMaxDrawings> shapes{};
  std::size_t count = 0;

  void Add(std::optional<DigitMask> shape) {
    if (!shape || count == kMaxDrawings ||
        std::find(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(count), *shape) !=
            shapes.begin() + static_cast<std::ptrdiff_t>(count)) {
      return;
    }
    shapes[count++] = *shape;
  }
};

// How each place may be drawn: a digit as a font or a variant draws it, another character as a
// font draws it or its other case, which tables of one case often give both.
std::vector<Drawings> DrawingsOf(std::span<const char32_t> characters,
                                 std::span<const DigitFont> fonts) {
  std::vector<Drawings> drawings(characters.size());
  for (std::size_t place = 0; place < characters.size(); ++place) {
    const char32_t c = characters[place];
    for (const DigitFont& font : fonts) {
      drawings[place].Add(font.Shape(c));
    }
    if (IsDigit(c)) {
      for (const DigitMask shape : DigitVariants(fonts.front().kind(), c)) {
        drawings[place].Add(shape);
      }
    } else if (const auto other = OtherAsciiCase(c)) {
      for (const DigitFont& font : fonts) {
        drawings[place].Add(font.Shape(*other));
      }
    }
  }
  return drawings;
}

std::uint64_t Times(std::uint64_t x, std::uint64_t y) {
  constexpr std::uint64_t kMost = ~std::uint64_t{0};
  return y != 0 && x > kMost / y ? kMost : x * y;
}

// So many things taken in order from so many places.
struct Pick {
  std::size_t taken;
  std::size_t from;
};

// The ways of a pick: from! / (from - taken)!.
std::uint64_t Arrangements(Pick pick) {
  std::uint64_t count = 1;
  for (std::size_t i = 0; i < pick.taken; ++i) {
    count = Times(count, pick.from - i);
  }
  return count;
}

// A way of writing the table the search found: the segment of each bit lit in the table (dp's
// index for dp) and how many wirings it stands for.
struct Leaf {
  Polarity polarity = Polarity::CommonCathode;
  std::array<std::uint8_t, kMaxCodeBits> segmentOfLit{};
  std::uint64_t count = 0;
};

// The search of one polarity. Levels give the lit bits their segments in turn.
class Search {
public:
  Search(std::span<const std::uint32_t> codes, std::span<const char32_t> characters,
         std::span<const Drawings> drawings, DigitKind kind, std::size_t width, Polarity polarity)
      : kind_(kind),
        segments_(static_cast<std::size_t>(kind)),
        polarity_(polarity),
        words_((codes.size() + 63) / 64),
        full_(words_),
        digits_(words_),
        free_(words_) {
    const std::uint32_t mask =
        width >= kMaxCodeBits ? ~std::uint32_t{0} : (std::uint32_t{1} << width) - 1;
    std::uint32_t lit = 0;
    for (std::size_t place = 0; place < codes.size(); ++place) {
      lit |= WithCodePolarity(codes[place], mask, polarity);
      drawingCount_ = std::max(drawingCount_, drawings[place].count);
    }
    std::array<std::size_t, kMaxCodeBits> litInDigits{};
    for (std::size_t place = 0; place < codes.size(); ++place) {
      const std::uint32_t code = WithCodePolarity(codes[place], mask, polarity);
      for (std::size_t bit = 0; bit < width && IsDigit(characters[place]); ++bit) {
        litInDigits[bit] += (code >> bit) & 1U;
      }
    }
    for (std::size_t bit = 0; bit < width; ++bit) {
      if (((lit >> bit) & 1U) != 0) {
        litBits_.push_back(bit);
      }
    }
    // The bits the digits light go first: the digits decide them at once, and the other
    // characters then weigh only what the digits leave open.
    std::stable_sort(litBits_.begin(), litBits_.end(),
                     [&](std::size_t x, std::size_t y) { return litInDigits[x] > litInDigits[y]; });
    darkBits_ = width - litBits_.size();
    codeColumns_.assign(litBits_.size() * words_, 0);
    segmentColumns_.assign(drawingCount_ * (segments_ + 1) * words_, 0);
    start_.assign(drawingCount_ * words_, 0);
    for (std::size_t place = 0; place < codes.size(); ++place) {
      const Word bit = Word{1} << (place % 64);
      const std::size_t word = place / 64;
      full_[word] |= bit;
      if (IsDigit(characters[place])) {
        digits_[word] |= bit;
      }
      if (drawings[place].count == 0) {
        free_[word] |= bit;
      }
      const std::uint32_t code = WithCodePolarity(codes[place], mask, polarity);
      for (std::size_t i = 0; i < litBits_.size(); ++i) {
        if (((code >> litBits_[i]) & 1U) != 0) {
          codeColumns_[i * words_ + word] |= bit;
        }
      }
      for (std::size_t d = 0; d < drawings[place].count; ++d) {
        start_[d * words_ + word] |= bit;
        for (std::size_t s = 0; s < segments_; ++s) {
          if (((drawings[place].shapes[d] >> s) & 1U) != 0) {
            SegmentColumn(d, s)[word] |= bit;
          }
        }
      }
    }
    // A segment alike in every drawing to one before it goes to a later bit than that one.
    sameAs_.assign(segments_ + 1, -1);
    for (std::size_t s = 0; s < segments_; ++s) {
      for (std::size_t t = s; t-- > 0;) {
        if (Alike(s, t)) {
          sameAs_[s] = static_cast<int>(t);
          break;
        }
      }
    }
    stack_.assign((litBits_.size() + 1) * drawingCount_ * words_, 0);
  }

  [[nodiscard]] const std::vector<std::size_t>& litBits() const { return litBits_; }
  [[nodiscard]] std::size_t darkBits() const { return darkBits_; }
  [[nodiscard]] const std::vector<int>& sameAs() const { return sameAs_; }
  // True when the search stopped at kMaxSteps.
  [[nodiscard]] bool cut() const { return steps_ > kMaxSteps; }

  // Adds to `leaves` the ways of writing the table with at most `digitBudget` digits and at most
  // `best` other places fitting none of their drawings, lowering `best` (and dropping the leaves
  // kept) whenever a way with fewer is found. Returns the wirings counted at the final `best`.
  std::uint64_t Run(std::size_t digitBudget, std::size_t& best, std::vector<Leaf>& leaves,
                    std::uint64_t counted) {
    if (litBits_.size() > segments_ + 1 || drawingCount_ == 0) {
      return counted;
    }
    digitBudget_ = digitBudget;
    std::copy(start_.begin(), start_.end(), Alive(0, 0));
    Leaf leaf;
    leaf.polarity = polarity_;
    Step(0, 0, best, leaf, leaves, counted);
    return counted;
  }

private:
  Word* SegmentColumn(std::size_t drawing, std::size_t segment) {
    return &segmentColumns_[(drawing * (segments_ + 1) + segment) * words_];
  }
  Word* Alive(std::size_t level, std::size_t drawing) {
    return &stack_[(level * drawingCount_ + drawing) * words_];
  }

  bool Alike(std::size_t s, std::size_t t) {
    for (std::size_t d = 0; d < drawingCount_; ++d) {
      if (!std::equal(SegmentColumn(d, s), SegmentColumn(d, s) + words_, SegmentColumn(d, t))) {
        return false;
      }
    }
    return true;
  }

  // The digits and the other places no drawing of which is alive.
  std::pair<std::size_t, std::size_t> Misfits(std::size_t level) {
    std::size_t digits = 0;
    std::size_t others = 0;
    for (std::size_t w = 0; w < words_; ++w) {
      Word alive = free_[w];
      for (std::size_t d = 0; d < drawingCount_; ++d) {
        alive |= Alive(level, d)[w];
      }
      const Word dead = full_[w] & ~alive;
      digits += static_cast<std::size_t>(std::popcount(dead & digits_[w]));
      others += static_cast<std::size_t>(std::popcount(dead & ~digits_[w]));
    }
    return {digits, others};
  }

  // Gives the lit bit of `level`, whose column is `code`, segment `segment` (dp's index for dp)
  // into the next level.
  void Give(std::size_t level, const Word* code, std::size_t segment) {
    for (std::size_t d = 0; d < drawingCount_; ++d) {
      const Word* column = SegmentColumn(d, segment);
      const Word* alive = Alive(level, d);
      Word* next = Alive(level + 1, d);
      for (std::size_t w = 0; w < words_; ++w) {
        next[w] = alive[w] & ~(code[w] ^ column[w]);
      }
    }
  }

  void Step(std::size_t level, std::uint32_t used, std::size_t& best, Leaf& leaf,
            std::vector<Leaf>& leaves, std::uint64_t& counted) {
    if (level == litBits_.size()) {
      Finish(used, best, leaf, leaves, counted);
      return;
    }
    if (cut()) {
      return;
    }
    // The segments this bit may drive, the ones that leave the fewest misfits first. dp only
    // while the dark bits can take the segments the lit bits left after it cannot.
    const auto usedShapes = static_cast<std::size_t>(std::popcount(used & ShapeSegments(kind_)));
    const bool dpFits = segments_ - usedShapes <= darkBits_ + (litBits_.size() - level - 1);
    std::array<std::pair<std::size_t, std::size_t>, kMaxCodeBits> choices{};
    std::size_t count = 0;
    for (std::size_t segment = 0; segment <= segments_; ++segment) {
      const int same = sameAs_[segment];
      if ((used & (1U << segment)) != 0 || (segment == segments_ && !dpFits) ||
          (same >= 0 && (used & (1U << static_cast<unsigned>(same))) == 0)) {
        continue;
      }
      ++steps_;
      Give(level, &codeColumns_[level * words_], segment);
      const auto [digits, others] = Misfits(level + 1);
      if (digits <= digitBudget_ && others <= best) {
        choices[count++] = {others, segment};
      }
    }
    std::stable_sort(choices.begin(), choices.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      if (choices[i].first > best) {
        break;
      }
      const std::size_t segment = choices[i].second;
      Give(level, &codeColumns_[level * words_], segment);
      leaf.segmentOfLit[level] = static_cast<std::uint8_t>(segment);
      Step(level + 1, used | (1U << segment), best, leaf, leaves, counted);
    }
  }

  // The segments no lit bit drives go to the dark bits, where a drawing that lights one dies.
  void Finish(std::uint32_t used, std::size_t& best, Leaf& leaf, std::vector<Leaf>& leaves,
              std::uint64_t& counted) {
    std::size_t unused = 0;
    const std::size_t level = litBits_.size();
    for (std::size_t s = 0; s < segments_; ++s) {
      if ((used & (1U << s)) != 0) {
        continue;
      }
      ++unused;
      for (std::size_t d = 0; d < drawingCount_; ++d) {
        const Word* column = SegmentColumn(d, s);
        Word* alive = Alive(level, d);
        for (std::size_t w = 0; w < words_; ++w) {
          alive[w] &= ~column[w];
        }
      }
    }
    if (unused > darkBits_) {
      return;
    }
    const auto [digits, others] = Misfits(level);
    if (digits > digitBudget_ || others > best) {
      return;
    }
    if (others < best) {
      best = others;
      leaves.clear();
      counted = 0;
    }
    // Each set of alike segments may take its bits in any order.
    std::uint64_t count = Arrangements({unused, darkBits_});
    for (std::size_t s = 0; s < segments_; ++s) {
      if (sameAs_[s] >= 0) {
        continue;
      }
      std::size_t members = 0;
      std::size_t given = 0;
      for (std::size_t t = s; t < segments_; ++t) {
        if (t == s || Alike(s, t)) {
          ++members;
          given += (used >> t) & 1U;
        }
      }
      count = Times(count, Arrangements({given, members}));
    }
    leaf.count = count;
    counted = counted + count < counted ? ~std::uint64_t{0} : counted + count;
    if (leaves.size() < kMaxLeaves) {
      leaves.push_back(leaf);
    }
  }

  DigitKind kind_;
  std::size_t segments_;
  Polarity polarity_;
  std::size_t words_;
  std::size_t drawingCount_ = 0;
  std::size_t digitBudget_ = 0;
  std::size_t darkBits_ = 0;
  std::size_t steps_ = 0;
  std::vector<std::size_t> litBits_;
  std::vector<Word> full_;
  std::vector<Word> digits_;
  // The places no font draws, which agree with anything.
  std::vector<Word> free_;
  std::vector<Word> codeColumns_;
  // For each drawing, a column for each segment and an empty one for dp.
  std::vector<Word> segmentColumns_;
  std::vector<Word> start_;
  std::vector<Word> stack_;
  std::vector<int> sameAs_;
};

}  // namespace
namespace {

int ClassOf(const std::vector<int>& sameAs, std::size_t segment) {
  auto s = static_cast<int>(segment);
  while (sameAs[static_cast<std::size_t>(s)] >= 0) {
    s = sameAs[static_cast<std::size_t>(s)];
  }
  return s;
}

// What a search's leaves need to become wirings.
struct Layout {
  DigitKind kind;
  std::size_t width;
  std::vector<std::size_t> litBits;
  std::vector<int> sameAs;
};

// Up to `limit` of the wirings a leaf stands for: alike segments in every order on their bits,
// the segments left over on the dark bits in every way. The first is the leaf's own order with
// the segments left over on the lowest dark bits.
std::vector<DigitWiring> WiringsOf(const Leaf& leaf, const Layout& shape, std::size_t limit) {
  const auto segments = static_cast<std::size_t>(shape.kind);
  std::vector<int> segmentAtBit(shape.width, kUnusedBit);
  std::vector<std::size_t> dark;
  for (std::size_t bit = 0; bit < shape.width; ++bit) {
    if (std::find(shape.litBits.begin(), shape.litBits.end(), bit) == shape.litBits.end()) {
      dark.push_back(bit);
    }
  }
  std::vector<DigitWiring> out;
  std::uint32_t used = 0;
  const auto placeLeftOver = [&](const auto& self, std::size_t from) -> void {
    if (out.size() >= limit) {
      return;
    }
    std::size_t s = from;
    while (s < segments && (used & (1U << s)) != 0) {
      ++s;
    }
    if (s == segments) {
      const std::vector<int> highestFirst(segmentAtBit.rbegin(), segmentAtBit.rend());
      if (const auto wiring = DigitWiring::FromBits(shape.kind, highestFirst)) {
        out.push_back(*wiring);
      }
      return;
    }
    used |= 1U << s;
    for (const std::size_t bit : dark) {
      if (segmentAtBit[bit] == kUnusedBit) {
        segmentAtBit[bit] = static_cast<int>(s);
        self(self, s + 1);
        segmentAtBit[bit] = kUnusedBit;
      }
    }
    used &= ~(1U << s);
  };
  const auto placeLit = [&](const auto& self, std::size_t level) -> void {
    if (out.size() >= limit) {
      return;
    }
    if (level == shape.litBits.size()) {
      placeLeftOver(placeLeftOver, 0);
      return;
    }
    const auto given = static_cast<std::size_t>(leaf.segmentOfLit[level]);
    const std::size_t bit = shape.litBits[level];
    for (std::size_t s = 0; s <= segments; ++s) {
      const bool alike = s == given || (s < segments && given < segments &&
                                        ClassOf(shape.sameAs, s) == ClassOf(shape.sameAs, given));
      if (!alike || (used & (1U << s)) != 0) {
        continue;
      }
      used |= 1U << s;
      segmentAtBit[bit] = static_cast<int>(s);
      self(self, level + 1);
      segmentAtBit[bit] = kUnusedBit;
      used &= ~(1U << s);
    }
  };
  placeLit(placeLit, 0);
  return out;
}

// The fit of a wiring: the font that leaves the fewest characters to draw otherwise, and those
// characters' shapes; nothing when the codes give a character two shapes.
std::optional<WideFit> FitOf(const DigitWiring& wiring, Polarity polarity,
                             std::span<const std::uint32_t> codes,
                             std::span<const char32_t> characters,
                             std::span<const DigitFont> fonts) {
  std::vector<DigitGlyph> lit(codes.size());
  for (std::size_t place = 0; place < codes.size(); ++place) {
    lit[place] = {characters[place],
                  wiring.Decode(WithCodePolarity(codes[place], wiring.CodeMask(), polarity))};
    for (std::size_t before = 0; before < place; ++before) {
      if (lit[before].character == lit[place].character && lit[before].shape != lit[place].shape) {
        return std::nullopt;
      }
    }
  }
  std::optional<WideFit> best;
  std::size_t bestCost = 0;
  for (const DigitFont& font : fonts) {
    WideFit fit{wiring, polarity, font.name(), std::nullopt, WiringSlip::None, {}};
    for (const DigitGlyph& glyph : lit) {
      const bool listed =
          std::any_of(fit.shapes.begin(), fit.shapes.end(),
                      [&](const DigitGlyph& g) { return g.character == glyph.character; });
      if (!listed && font.Shape(glyph.character) != glyph.shape) {
        fit.shapes.push_back(glyph);
      }
    }
    // Naming a font is one more option: the first font wins a tie.
    const std::size_t cost = fit.shapes.size() + (best ? 1 : 0);
    if (!best || cost < bestCost) {
      bestCost = cost;
      best = std::move(fit);
    }
  }
  if (best) {
    NameSlip(*best);
  }
  return best;
}

// What a character not in the table must do to narrow the fits down.
struct Split {
  enum class Kind : std::uint8_t { Lights, LightsOne, Differs } kind;
  std::size_t first;
  std::size_t second;
  // The fit whose font draws the character, and with Differs the other fit.
  std::size_t fit;
  std::size_t other;
};

// Picks, greedily, characters not in the table that meet the most of the splits, "0" to "9" and
// "A" to "Z" tried first.
std::vector<char32_t> TellApart(std::vector<Split> splits, const std::vector<WideFit>& fits,
                                std::span<const char32_t> characters,
                                std::span<const DigitFont> fonts) {
  std::vector<DigitFont> fontOf;
  fontOf.reserve(fits.size());
  for (const WideFit& fit : fits) {
    fontOf.push_back(*std::find_if(fonts.begin(), fonts.end(),
                                   [&](const DigitFont& f) { return f.name() == fit.font; }));
  }
  std::vector<char32_t> order;
  for (char32_t c = U'0'; c <= U'9'; ++c) {
    order.push_back(c);
  }
  for (char32_t c = U'A'; c <= U'Z'; ++c) {
    order.push_back(c);
  }
  for (const DigitGlyph& glyph : fonts.front().Glyphs()) {
    if (std::find(order.begin(), order.end(), glyph.character) == order.end()) {
      order.push_back(glyph.character);
    }
  }
  std::erase_if(order, [&](char32_t c) {
    return std::find(characters.begin(), characters.end(), c) != characters.end();
  });
  const auto meets = [&](char32_t c, const Split& split) {
    const auto shape = fontOf[split.fit].Shape(c);
    if (!shape) {
      return false;
    }
    const bool first = ((*shape >> split.first) & 1U) != 0;
    const bool second = ((*shape >> split.second) & 1U) != 0;
    switch (split.kind) {
      case Split::Kind::Lights:
        return first;
      case Split::Kind::LightsOne:
        return first != second;
      case Split::Kind::Differs:
        break;
    }
    const auto otherShape = fontOf[split.other].Shape(c);
    const WideFit& x = fits[split.fit];
    const WideFit& y = fits[split.other];
    return otherShape &&
           WithCodePolarity(x.wiring.Encode(*shape), x.wiring.CodeMask(), x.polarity) !=
               WithCodePolarity(y.wiring.Encode(*otherShape), y.wiring.CodeMask(), y.polarity);
  };
  std::vector<char32_t> chosen;
  while (!splits.empty()) {
    char32_t best = 0;
    std::size_t bestCount = 0;
    for (const char32_t c : order) {
      const auto count = static_cast<std::size_t>(std::count_if(
          splits.begin(), splits.end(), [&](const Split& split) { return meets(c, split); }));
      if (count > bestCount) {
        best = c;
        bestCount = count;
      }
    }
    if (bestCount == 0) {
      break;
    }
    chosen.push_back(best);
    std::erase_if(splits, [&](const Split& split) { return meets(best, split); });
  }
  return chosen;
}

// The splits that tell apart the wirings one leaf stands for: each segment left to the dark
// bits must be lit where there is a choice of bits, and of two segments that are alike or both
// left to the dark bits, one.
void SplitsOf(const Leaf& leaf, std::size_t darkBits, const Layout& shape, std::size_t fit,
              std::vector<Split>& splits) {
  const auto segments = static_cast<std::size_t>(shape.kind);
  std::uint32_t used = 0;
  for (std::size_t level = 0; level < shape.litBits.size(); ++level) {
    used |= 1U << static_cast<unsigned>(leaf.segmentOfLit[level]);
  }
  std::size_t unused = 0;
  for (std::size_t s = 0; s < segments; ++s) {
    unused += ((used >> s) & 1U) == 0 ? 1 : 0;
  }
  for (std::size_t s = 0; s < segments; ++s) {
    if (((used >> s) & 1U) == 0 && Arrangements({unused, darkBits}) > 1) {
      splits.push_back({Split::Kind::Lights, s, s, fit, fit});
    }
    for (std::size_t t = s + 1; t < segments; ++t) {
      const bool bothLeft = ((used >> s) & 1U) == 0 && ((used >> t) & 1U) == 0;
      if (bothLeft || ClassOf(shape.sameAs, s) == ClassOf(shape.sameAs, t)) {
        splits.push_back({Split::Kind::LightsOne, s, t, fit, fit});
      }
    }
  }
}

struct Found {
  std::vector<Leaf> leaves;
  std::vector<Layout> layouts;
  std::vector<std::size_t> darkBits;
  std::uint64_t count = 0;
  bool cut = false;
};

// How many digits, and how many other places, may fit none of their drawings.
struct Budget {
  std::size_t digits;
  std::size_t others;
};

Found Find(std::span<const std::uint32_t> codes, std::span<const char32_t> characters,
           std::span<const Drawings> drawings, DigitKind kind, std::size_t width, Budget budget) {
  Found found;
  std::size_t best = budget.others;
  std::vector<Leaf> leaves;
  for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
    Search search(codes, characters, drawings, kind, width, polarity);
    const std::size_t before = best;
    std::vector<Leaf> mine;
    const std::uint64_t count = search.Run(budget.digits, best, mine, 0);
    found.cut = found.cut || search.cut();
    if (mine.empty()) {
      continue;
    }
    if (best < before) {
      const bool cut = found.cut;
      found = Found{};
      found.cut = cut;
    }
    found.count = found.count + count < found.count ? ~std::uint64_t{0} : found.count + count;
    for (const Leaf& leaf : mine) {
      found.leaves.push_back(leaf);
      found.layouts.push_back({kind, width, search.litBits(), search.sameAs()});
      found.darkBits.push_back(search.darkBits());
    }
  }
  return found;
}

}  // namespace

WideDetection DetectWideWiring(std::span<const std::uint32_t> codes,
                               std::span<const char32_t> characters,
                               std::span<const DigitFont> fonts) {
  WideDetection detection;
  if (fonts.empty() || codes.empty() || codes.size() != characters.size()) {
    return detection;
  }
  const DigitKind kind = fonts.front().kind();
  const bool narrow =
      std::all_of(codes.begin(), codes.end(), [](std::uint32_t code) { return code <= 0xFFFFU; });
  const std::size_t width = narrow ? 16 : kMaxCodeBits;
  const std::vector<Drawings> drawings = DrawingsOf(characters, fonts);
  const auto digitCount =
      static_cast<std::size_t>(std::count_if(characters.begin(), characters.end(), IsDigit));
  // Without digits every character decides, so none may be drawn otherwise.
  const std::size_t otherBudget = digitCount == 0 ? 0 : codes.size() - digitCount;

  Found found = Find(codes, characters, drawings, kind, width, {0, otherBudget});
  if (found.leaves.empty() && digitCount > 1) {
    // One wrong digit: every fit leaves the same one out.
    Found without = Find(codes, characters, drawings, kind, width, {1, otherBudget});
    std::optional<std::size_t> wrong;
    bool one = !without.leaves.empty();
    for (std::size_t i = 0; i < without.leaves.size() && one; ++i) {
      const DigitWiring wiring = WiringsOf(without.leaves[i], without.layouts[i], 1).front();
      for (std::size_t place = 0; place < codes.size(); ++place) {
        if (!IsDigit(characters[place])) {
          continue;
        }
        const DigitMask lit = wiring.Decode(
            WithCodePolarity(codes[place], wiring.CodeMask(), without.leaves[i].polarity));
        const Drawings& ways = drawings[place];
        if (std::find(ways.shapes.begin(),
                      ways.shapes.begin() + static_cast<std::ptrdiff_t>(ways.count),
                      lit) == ways.shapes.begin() + static_cast<std::ptrdiff_t>(ways.count)) {
          one = !wrong || *wrong == place;
          wrong = place;
        }
      }
    }
    if (one && wrong) {
      found = std::move(without);
      detection.wrongEntry = wrong;
    }
  }

  // Each leaf's first wiring stands for it where the leaves are told apart.
  std::vector<WideFit> standing;
  std::vector<Split> splits;
  bool clashed = false;
  for (std::size_t i = 0; i < found.leaves.size(); ++i) {
    const std::size_t room = kMaxListedFits - std::min(kMaxListedFits, detection.fits.size());
    const std::vector<DigitWiring> wirings =
        WiringsOf(found.leaves[i], found.layouts[i], std::max<std::size_t>(room, 1));
    std::vector<WideFit> fits;
    for (const DigitWiring& wiring : wirings) {
      if (auto fit = FitOf(wiring, found.leaves[i].polarity, codes, characters, fonts)) {
        fits.push_back(std::move(*fit));
      }
    }
    if (fits.size() < wirings.size()) {
      // The codes give a character two shapes: what is alike in the drawings is not in the table.
      clashed = true;
      continue;
    }
    SplitsOf(found.leaves[i], found.darkBits[i], found.layouts[i], standing.size(), splits);
    standing.push_back(fits.front());
    detection.fitCount += found.leaves[i].count;
    for (std::size_t f = 0; f < fits.size() && f < room; ++f) {
      detection.fits.push_back(std::move(fits[f]));
    }
  }
  detection.countCut = found.cut;
  if (detection.fits.empty() && detection.countCut) {
    // Stopped before any way was found: nothing is known of the table.
    return detection;
  }
  if (detection.fits.empty()) {
    detection.wrongEntry.reset();
    detection.misfits = Misfits(codes, characters, fonts.front(), width);
    for (const DigitFont& font : fonts.subspan(1)) {
      auto other = Misfits(codes, characters, font, width);
      if (other.size() < detection.misfits.size()) {
        detection.misfits = std::move(other);
      }
    }
    return detection;
  }
  if (!clashed) {
    // Leaves beyond those kept are counted too.
    detection.fitCount = found.count;
  }
  if (detection.fitCount > 1 || detection.countCut) {
    for (std::size_t i = 0; i < standing.size(); ++i) {
      for (std::size_t j = i + 1; j < standing.size(); ++j) {
        splits.push_back({Split::Kind::Differs, 0, 0, i, j});
      }
    }
    detection.tellApart = TellApart(std::move(splits), standing, characters, fonts);
  }

  // A lower case that was never filled in: its codes light nothing under either polarity's idea
  // of nothing, which is all zeros or all ones of the width.
  const std::uint32_t ones = narrow ? 0xFFFFU : ~std::uint32_t{0};
  std::vector<std::size_t> empty;
  std::size_t lowerCount = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (IsLower(characters[i])) {
      ++lowerCount;
      if (codes[i] == 0 || codes[i] == ones) {
        empty.push_back(i);
      }
    }
  }
  if (empty.size() >= 2 && empty.size() * 2 >= lowerCount) {
    detection.emptyLowerCase = std::move(empty);
  }
  return detection;
}

}  // namespace segcode
