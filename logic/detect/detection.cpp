// Detection works on columns rather than on wirings: for each bit of the codes, the set of table
// places where it is 1, and for each segment, the set of places whose shape lights it. A wiring
// fits when every bit's column equals the column of the segment it drives, so the search gives
// the bits their segments one at a time and drops a choice as soon as one column disagrees. A
// table of digits leaves one choice per bit, and the search visits a few dozen states instead of
// the 40320 orders.
//
// Only the digits decide: real fonts draw letters in many ways, and a table's letters are then
// read under the wiring its digits give and answered with the typeface and shapes that draw them.
#include "detect/detection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "text/plain_text.h"

namespace segcode {
namespace {

// A set of table places, 64 to a word.
using Word = std::uint64_t;

// The digit variants as bits: each tail on its own, as some tables draw one without the other.
constexpr unsigned kSixWithoutTail = 1;
constexpr unsigned kNineWithoutTail = 2;
constexpr unsigned kHookedSeven = 4;
constexpr unsigned kVariantCount = 8;

struct VariedDigit {
  char32_t digit;
  unsigned variant;
};
constexpr std::array<VariedDigit, 3> kVariedDigits{
    {{U'6', kSixWithoutTail}, {U'9', kNineWithoutTail}, {U'7', kHookedSeven}}};

constexpr std::array<Typeface, 3> kTypefaceOrder{Typeface::Segcode, Typeface::Linux,
                                                 Typeface::LinuxLowerCase};

// The drawings a place may agree with: our font's, its other case's, Linux's two. A place with
// none agrees with anything, so that a character no font has says nothing about the wiring.
constexpr std::size_t kDrawings = 4;
constexpr std::uint16_t kNoDrawing = 0x100;
using Drawings = std::array<std::uint16_t, kDrawings>;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

ShapeVariants VariantsOf(unsigned variant) {
  return {(variant & kSixWithoutTail) != 0 && (variant & kNineWithoutTail) != 0,
          (variant & kHookedSeven) != 0};
}

const Font& Tailless() {
  static const Font tailless(ShapeVariants{true, false});
  return tailless;
}

// The single tail a variant leaves off, which no option but a shape draws.
std::vector<Glyph> SingleTail(unsigned variant) {
  const Font& tailless = Tailless();
  const bool six = (variant & kSixWithoutTail) != 0;
  const bool nine = (variant & kNineWithoutTail) != 0;
  if (six == nine) {
    return {};
  }
  const char32_t digit = six ? U'6' : U'9';
  const std::optional<SegmentMask> shape = tailless.Shape(digit);
  if (!shape) {
    throw std::logic_error("the font without tails has no shape for 6 or 9");
  }
  return {Glyph{digit, *shape}};
}

unsigned VariantOf(const TableFit& fit) {
  unsigned variant = fit.variants.noTails ? kSixWithoutTail | kNineWithoutTail : 0U;
  variant |= fit.variants.hookedSeven ? kHookedSeven : 0U;
  const Font& tailless = Tailless();
  for (const Glyph& glyph : fit.shapes) {
    if (glyph.character == U'6' && glyph.shape == tailless.Shape(U'6')) {
      variant |= kSixWithoutTail;
    } else if (glyph.character == U'9' && glyph.shape == tailless.Shape(U'9')) {
      variant |= kNineWithoutTail;
    }
  }
  return variant;
}

// The fonts of every variant and typeface, made when first asked for.
class Fonts {
public:
  const Font& Of(unsigned variant, Typeface typeface) {
    std::optional<Font>& font =
        fonts_[variant * kTypefaceOrder.size() + static_cast<std::size_t>(typeface)];
    if (!font) {
      font.emplace(VariantsOf(variant), typeface, SingleTail(variant));
    }
    return *font;
  }

private:
  std::array<std::optional<Font>, kVariantCount * kTypefaceOrder.size()> fonts_;
};

// The columns of one polarity and one point mode. A place stays possible while any of its
// drawings agrees with every bit given a segment so far. The digits with a variant have it as
// their second drawing, so one search finds the wirings of every variant, and the drawing a
// wiring leaves to those digits says which variant it is.
class Search {
public:
  Search(std::span<const std::uint8_t> codes, std::span<const char32_t> characters,
         std::span<const Drawings> drawings, Polarity polarity, PointMode point)
      : polarity_(polarity),
        point_(point),
        words_((codes.size() + 63) / 64),
        columns_((1 + kDrawings) * kSegmentCount * words_),
        full_(words_),
        free_(words_),
        start_(kDrawings * words_),
        stack_(kDrawings * (kSegmentCount + 1) * words_),
        varied_(kVariedDigits.size() * words_) {
    for (std::size_t place = 0; place < codes.size(); ++place) {
      const Word bit = Word{1} << (place % 64);
      const std::size_t word = place / 64;
      full_[word] |= bit;
      const std::uint8_t code = WithPolarity(codes[place], polarity);
      for (std::size_t i = 0; i < kSegmentCount; ++i) {
        if (((code >> i) & 1U) != 0) {
          Column(0, i)[word] |= bit;
        }
      }
      bool any = false;
      for (std::size_t d = 0; d < kDrawings; ++d) {
        const std::uint16_t shape = drawings[place][d];
        if (shape == kNoDrawing) {
          continue;
        }
        any = true;
        drawingCount_ = std::max(drawingCount_, d + 1);
        start_[d * words_ + word] |= bit;
        const SegmentMask lit = WithPointMode(static_cast<SegmentMask>(shape), point);
        for (std::size_t i = 0; i < kSegmentCount; ++i) {
          if (((lit >> i) & 1U) != 0) {
            Column(1 + d, i)[word] |= bit;
          }
        }
      }
      if (!any) {
        free_[word] |= bit;
      }
      for (std::size_t v = 0; v < kVariedDigits.size(); ++v) {
        if (characters[place] == kVariedDigits[v].digit) {
          varied_[v * words_ + word] |= bit;
        }
      }
    }
  }

  [[nodiscard]] Polarity polarity() const { return polarity_; }
  [[nodiscard]] PointMode point() const { return point_; }

  // Calls `onFit(segmentAtBit, variant, misfits)` for each wiring under which at most `budget`
  // places fit none of their drawings; `misfits` holds those places. Stops when it returns
  // false, and then returns false.
  template <typename OnFit>
  bool Run(std::size_t budget, OnFit&& onFit) {
    std::copy(start_.begin(), start_.end(), Alive(0, 0));
    std::array<Segment, kSegmentCount> segmentAtBit{};
    return Step(0, 0, budget, segmentAtBit, onFit);
  }

private:
  Word* Column(std::size_t kind, std::size_t index) {
    return &columns_[(kind * kSegmentCount + index) * words_];
  }
  Word* Alive(std::size_t level, std::size_t drawing) {
    return &stack_[(level * kDrawings + drawing) * words_];
  }

  // Level L gives bit 7 - L its segment; `used` holds the segments already given. A place that
  // fits none of its drawings stays so, so the count of such places only grows along a path.
  template <typename OnFit>
  bool Step(std::size_t level, unsigned used, std::size_t budget,
            std::array<Segment, kSegmentCount>& segmentAtBit, OnFit& onFit) {
    if (level == kSegmentCount) {
      return Leaf(segmentAtBit, onFit);
    }
    const std::size_t bit = kSegmentCount - 1 - level;
    const Word* code = Column(0, bit);
    for (std::size_t segment = 0; segment < kSegmentCount; ++segment) {
      if ((used & (1U << segment)) != 0) {
        continue;
      }
      std::size_t misfits = 0;
      for (std::size_t w = 0; w < words_ && misfits <= budget; ++w) {
        Word alive = free_[w];
        for (std::size_t d = 0; d < drawingCount_; ++d) {
          const Word next = Alive(level, d)[w] & ~(code[w] ^ Column(1 + d, segment)[w]);
          Alive(level + 1, d)[w] = next;
          alive |= next;
        }
        misfits += static_cast<std::size_t>(std::popcount(full_[w] & ~alive));
      }
      if (misfits > budget) {
        continue;
      }
      segmentAtBit[bit] = static_cast<Segment>(segment);
      if (!Step(level + 1, used | (1U << segment), budget, segmentAtBit, onFit)) {
        return false;
      }
    }
    return true;
  }

  template <typename OnFit>
  bool Leaf(const std::array<Segment, kSegmentCount>& segmentAtBit, OnFit& onFit) {
    std::vector<std::size_t> misfits;
    unsigned variant = 0;
    for (std::size_t w = 0; w < words_; ++w) {
      Word alive = free_[w];
      for (std::size_t d = 0; d < drawingCount_; ++d) {
        alive |= Alive(kSegmentCount, d)[w];
      }
      for (Word set = full_[w] & ~alive; set != 0; set &= set - 1) {
        misfits.push_back(w * 64 + static_cast<std::size_t>(std::countr_zero(set)));
      }
      if (drawingCount_ > 1) {
        // A varied digit drawn only as its variant.
        const Word variantOnly = Alive(kSegmentCount, 1)[w] & ~Alive(kSegmentCount, 0)[w];
        for (std::size_t v = 0; v < kVariedDigits.size(); ++v) {
          if ((varied_[v * words_ + w] & variantOnly) != 0) {
            variant |= kVariedDigits[v].variant;
          }
        }
      }
    }
    return onFit(segmentAtBit, variant, std::move(misfits));
  }

  Polarity polarity_;
  PointMode point_;
  std::size_t words_;
  // The drawings any place has: one for digits without variants.
  std::size_t drawingCount_ = 0;
  // The code bits' columns, then eight columns for each drawing.
  std::vector<Word> columns_;
  std::vector<Word> full_;
  // The places that agree with anything.
  std::vector<Word> free_;
  // The places that have each drawing.
  std::vector<Word> start_;
  // The places still possible after each level, for each drawing.
  std::vector<Word> stack_;
  // The places of each varied digit.
  std::vector<Word> varied_;
};

Wiring WiringOf(const std::array<Segment, kSegmentCount>& segmentAtBit) {
  std::array<Segment, kSegmentCount> bit7First{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    bit7First[i] = segmentAtBit[kSegmentCount - 1 - i];
  }
  const std::optional<Wiring> wiring = Wiring::FromSegments(bit7First);
  if (!wiring) {
    throw std::logic_error("the search gave one segment to two bits");
  }
  return *wiring;
}

// A fit before its letters are read: what the search gives.
struct Candidate {
  Wiring wiring;
  Polarity polarity;
  unsigned variant;
  PointMode point;
};

// The table the detection works on, and what it needs to know about it.
class Table {
public:
  Table(std::span<const std::uint8_t> codes, std::span<const char32_t> characters)
      : codes_(codes), characters_(characters) {
    for (std::size_t place = 0; place < characters.size(); ++place) {
      if (IsDigit(characters[place])) {
        digits_.push_back(place);
      }
    }
  }

  [[nodiscard]] std::span<const std::uint8_t> codes() const { return codes_; }
  [[nodiscard]] std::span<const char32_t> characters() const { return characters_; }
  [[nodiscard]] const std::vector<std::size_t>& digits() const { return digits_; }

  // The searches over `places`: with `agreeing`, every drawing of every font counts; otherwise
  // only the digits' own.
  std::vector<Search> Searches(std::span<const std::size_t> places, bool agreeing, PointMode point,
                               Fonts& fonts) const {
    std::vector<std::uint8_t> codes;
    std::u32string characters;
    std::vector<Drawings> drawings;
    codes.reserve(places.size());
    drawings.reserve(places.size());
    for (const std::size_t place : places) {
      codes.push_back(codes_[place]);
      characters.push_back(characters_[place]);
      drawings.push_back(DrawingsOf(characters_[place], agreeing, fonts));
    }
    std::vector<Search> searches;
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      searches.emplace_back(codes, characters, drawings, polarity, point);
    }
    return searches;
  }

private:
  static Drawings DrawingsOf(char32_t c, bool agreeing, Fonts& fonts) {
    Drawings drawings;
    drawings.fill(kNoDrawing);
    const auto add = [&drawings](std::optional<SegmentMask> shape) {
      if (!shape) {
        return;
      }
      for (std::uint16_t& drawing : drawings) {
        if (drawing == *shape) {
          return;
        }
        if (drawing == kNoDrawing) {
          drawing = *shape;
          return;
        }
      }
    };
    const Font& own = fonts.Of(0, Typeface::Segcode);
    add(own.Shape(c));
    if (IsDigit(c)) {
      // Every variant at once: the digits they change have no other second drawing.
      add(fonts.Of(kVariantCount - 1, Typeface::Segcode).Shape(c));
    } else if (agreeing) {
      if (const auto other = OtherAsciiCase(c)) {
        add(own.Shape(*other));
      }
      add(fonts.Of(0, Typeface::Linux).Shape(c));
      add(fonts.Of(0, Typeface::LinuxLowerCase).Shape(c));
    }
    return drawings;
  }

  std::span<const std::uint8_t> codes_;
  std::span<const char32_t> characters_;
  std::vector<std::size_t> digits_;
};

std::vector<Candidate> Fits(std::vector<Search>& searches) {
  std::vector<Candidate> fits;
  for (Search& search : searches) {
    search.Run(0, [&](const std::array<Segment, kSegmentCount>& segmentAtBit, unsigned variant,
                      const std::vector<std::size_t>&) {
      fits.push_back({WiringOf(segmentAtBit), search.polarity(), variant, search.point()});
      return true;
    });
  }
  return fits;
}

TableFit FitOf(const Candidate& candidate) {
  return {candidate.wiring,
          candidate.polarity,
          VariantsOf(candidate.variant),
          {},
          Typeface::Segcode,
          SingleTail(candidate.variant),
          candidate.point};
}

// A candidate with its letters read: the typeface and shapes, or the places whose codes give a
// character a second shape.
struct Reading {
  TableFit fit;
  std::vector<std::size_t> clashes;
};

Reading Read(const Candidate& candidate, const Table& table, Fonts& fonts) {
  const std::span<const std::uint8_t> codes = table.codes();
  const std::span<const char32_t> characters = table.characters();
  Reading reading{FitOf(candidate), {}};
  TableFit& fit = reading.fit;

  std::vector<SegmentMask> lit(codes.size());
  for (std::size_t place = 0; place < codes.size(); ++place) {
    const SegmentMask seen =
        candidate.wiring.Decode(WithPolarity(codes[place], candidate.polarity));
    // With dp lit in every code, the shapes are what is left.
    lit[place] = candidate.point == PointMode::On ? WithPointMode(seen, PointMode::Off) : seen;
  }

  // Each character's shapes, and how many places give each.
  std::map<char32_t, std::map<SegmentMask, std::size_t>> shapesOf;
  for (std::size_t place = 0; place < codes.size(); ++place) {
    ++shapesOf[characters[place]][lit[place]];
  }
  const Font& ours = fonts.Of(candidate.variant, Typeface::Segcode);
  std::map<char32_t, SegmentMask> chosen;
  for (const auto& [character, shapes] : shapesOf) {
    // The shape most places give, our font's where that is a tie, stands; the others clash.
    auto best = shapes.begin();
    for (auto it = shapes.begin(); it != shapes.end(); ++it) {
      if (it->second > best->second ||
          (it->second == best->second && ours.Shape(character) == it->first)) {
        best = it;
      }
    }
    chosen[character] = best->first;
  }
  for (std::size_t place = 0; place < codes.size(); ++place) {
    if (lit[place] != chosen[characters[place]]) {
      reading.clashes.push_back(place);
    }
  }

  std::size_t bestCost = 0;
  bool first = true;
  for (const Typeface typeface : kTypefaceOrder) {
    if (!first && bestCost == fit.shapes.size() &&
        bestCost == SingleTail(candidate.variant).size()) {
      // Nothing but a tail is drawn otherwise in our font: no other can do better.
      break;
    }
    const Font& font = fonts.Of(candidate.variant, typeface);
    std::vector<Glyph> shapes = SingleTail(candidate.variant);
    for (std::size_t place = 0; place < codes.size(); ++place) {
      const char32_t c = characters[place];
      const SegmentMask shape = chosen[c];
      if (font.Shape(c) == shape ||
          std::any_of(shapes.begin(), shapes.end(),
                      [c](const Glyph& glyph) { return glyph.character == c; })) {
        continue;
      }
      shapes.push_back({c, shape});
    }
    // An option for the font counts as one more, so our font wins a tie.
    const std::size_t cost = shapes.size() + (typeface == Typeface::Segcode ? 0 : 1);
    if (first || cost < bestCost) {
      first = false;
      bestCost = cost;
      fit.typeface = typeface;
      fit.shapes = std::move(shapes);
    }
  }

  for (std::size_t place = 0; place < codes.size(); ++place) {
    const char32_t c = characters[place];
    const auto other = OtherAsciiCase(c);
    if (other && ours.Shape(c) != lit[place] && ours.Shape(*other) == lit[place]) {
      fit.otherCase.push_back(place);
    }
  }
  return reading;
}

// Picks, greedily, characters whose codes split the fits into ever more groups, until every fit
// stands alone or no character splits further. The rest of 0 to F comes first: those are the
// codes a table most likely has and left out.
std::vector<char32_t> TellApart(const std::vector<TableFit>& fits,
                                std::span<const char32_t> characters, Fonts& fonts) {
  std::vector<char32_t> candidates;
  const auto consider = [&](char32_t c) {
    if (std::find(characters.begin(), characters.end(), c) == characters.end() &&
        std::find(candidates.begin(), candidates.end(), c) == candidates.end()) {
      candidates.push_back(c);
    }
  };
  for (const char c : kHexCharacters) {
    consider(static_cast<char32_t>(c));
  }
  const std::size_t hexCount = candidates.size();
  for (const Glyph& glyph : fonts.Of(0, Typeface::Segcode).Glyphs()) {
    consider(glyph.character);
  }

  // Each candidate's codes under every fit, worked out when the candidate is first weighed: 0 to
  // F usually tell the fits apart, and the rest of the font is then never encoded.
  const std::size_t count = candidates.size();
  std::vector<std::uint8_t> codes(count * fits.size());
  std::vector<bool> encoded(count, false);
  std::vector<unsigned> variants(fits.size());
  for (std::size_t f = 0; f < fits.size(); ++f) {
    variants[f] = VariantOf(fits[f]);
  }
  const auto codesOf = [&](std::size_t k) {
    std::uint8_t* const column = &codes[k * fits.size()];
    if (!encoded[k]) {
      encoded[k] = true;
      for (std::size_t f = 0; f < fits.size(); ++f) {
        const TableFit& fit = fits[f];
        const SegmentMask shape =
            fonts.Of(variants[f], fit.typeface).Shape(candidates[k]).value_or(0);
        column[f] = WithPolarity(fit.wiring.Encode(WithPointMode(shape, fit.point)), fit.polarity);
      }
    }
    return column;
  };

  // The fits in an order that keeps each group together; `ends` marks where each group ends.
  std::vector<std::size_t> order(fits.size());
  for (std::size_t f = 0; f < order.size(); ++f) {
    order[f] = f;
  }
  std::vector<std::size_t> ends{fits.size()};
  std::vector<bool> chosen(count, false);
  for (const std::size_t limit : {hexCount, count}) {
    while (ends.size() < fits.size()) {
      std::size_t best = count;
      std::size_t bestGroups = ends.size();
      for (std::size_t k = 0; k < limit; ++k) {
        if (chosen[k]) {
          continue;
        }
        const std::uint8_t* const code = codesOf(k);
        std::size_t groups = 0;
        std::size_t start = 0;
        for (const std::size_t end : ends) {
          if (end - start == 1) {
            // A fit alone stays alone.
            ++groups;
            start = end;
            continue;
          }
          std::bitset<256> seen;
          for (std::size_t j = start; j < end; ++j) {
            seen.set(code[order[j]]);
          }
          groups += seen.count();
          start = end;
        }
        if (groups > bestGroups) {
          best = k;
          bestGroups = groups;
        }
      }
      if (best == count) {
        break;
      }
      chosen[best] = true;
      std::vector<std::size_t> newEnds;
      std::size_t start = 0;
      const std::uint8_t* const column = codesOf(best);
      const auto code = [column](std::size_t f) { return column[f]; };
      for (const std::size_t end : ends) {
        const auto first = order.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = order.begin() + static_cast<std::ptrdiff_t>(end);
        std::stable_sort(first, last,
                         [&](std::size_t x, std::size_t y) { return code(x) < code(y); });
        for (std::size_t j = start + 1; j < end; ++j) {
          if (code(order[j]) != code(order[j - 1])) {
            newEnds.push_back(j);
          }
        }
        newEnds.push_back(end);
        start = end;
      }
      ends = std::move(newEnds);
    }
  }

  std::vector<char32_t> tellApart;
  for (std::size_t k = 0; k < count; ++k) {
    if (chosen[k]) {
      tellApart.push_back(candidates[k]);
    }
  }
  return tellApart;
}

// The fits of `places` alone: the digits' own when there are digits, every font's otherwise. A
// table whose every code lights dp is tried only when no fit leaves dp to the shapes, since a
// short table could be read either way.
std::vector<Candidate> FitsOf(const Table& table, std::span<const std::size_t> places,
                              bool agreeing, Fonts& fonts) {
  for (const PointMode point : {PointMode::AsDrawn, PointMode::On}) {
    std::vector<Search> searches = table.Searches(places, agreeing, point, fonts);
    std::vector<Candidate> fits = Fits(searches);
    if (!fits.empty()) {
      return fits;
    }
  }
  return {};
}

// The smallest sets of misfits, mapped back to table places, for up to two codes left out.
std::vector<std::vector<std::size_t>> LeaveOut(const Table& table,
                                               std::span<const std::size_t> places, bool agreeing,
                                               Fonts& fonts) {
  std::vector<std::vector<std::size_t>> leaveOut;
  const std::size_t n = places.size();
  for (std::size_t budget = 1; budget <= 2 && budget < n && leaveOut.empty(); ++budget) {
    std::set<std::vector<std::size_t>> sets;
    for (const PointMode point : {PointMode::AsDrawn, PointMode::On}) {
      std::vector<Search> searches = table.Searches(places, agreeing, point, fonts);
      for (Search& search : searches) {
        search.Run(budget, [&](const auto&, unsigned, const std::vector<std::size_t>& misfits) {
          std::vector<std::size_t> set;
          set.reserve(misfits.size());
          for (const std::size_t i : misfits) {
            set.push_back(places[i]);
          }
          sets.insert(std::move(set));
          return true;
        });
      }
    }
    leaveOut.assign(sets.begin(), sets.end());
  }
  return leaveOut;
}

std::vector<std::size_t> AllPlaces(std::size_t count) {
  std::vector<std::size_t> places(count);
  for (std::size_t i = 0; i < count; ++i) {
    places[i] = i;
  }
  return places;
}

// Two tables one after the other: the digits up to the first digit given again fit one wiring,
// the rest another.
void FindMixed(const Table& table, Fonts& fonts, Detection& detection) {
  const std::vector<std::size_t>& digits = table.digits();
  std::set<char32_t> seen;
  std::size_t split = digits.size();
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (!seen.insert(table.characters()[digits[i]]).second) {
      split = i;
      break;
    }
  }
  if (split == digits.size()) {
    return;
  }
  const std::span<const std::size_t> first(digits.data(), split);
  const std::span<const std::size_t> second(digits.data() + split, digits.size() - split);
  const std::vector<Candidate> one = FitsOf(table, first, false, fonts);
  const std::vector<Candidate> two = FitsOf(table, second, false, fonts);
  if (one.empty() || two.empty()) {
    return;
  }
  for (const Candidate& candidate : {one.front(), two.front()}) {
    detection.mixed.push_back(FitOf(candidate));
  }
  detection.mixedFrom = digits[split];
}

}  // namespace

Font FontOf(const TableFit& fit) { return Font(fit.variants, fit.typeface, fit.shapes); }

std::vector<std::uint8_t> TableCodes(const TableFit& fit, std::span<const char32_t> characters) {
  const Font font = FontOf(fit);
  std::vector<std::uint8_t> codes;
  codes.reserve(characters.size());
  for (const char32_t c : characters) {
    const SegmentMask shape = WithPointMode(font.Shape(c).value_or(0), fit.point);
    codes.push_back(WithPolarity(fit.wiring.Encode(shape), fit.polarity));
  }
  return codes;
}

Detection DetectWiring(std::span<const std::uint8_t> codes, std::span<const char32_t> characters) {
  Detection detection;
  if (codes.empty() || codes.size() != characters.size()) {
    return detection;
  }
  Fonts fonts;
  const Table table(codes, characters);
  const std::vector<std::size_t> all = AllPlaces(codes.size());
  const std::vector<std::size_t>& digits = table.digits();

  std::vector<Candidate> candidates;
  if (!digits.empty()) {
    candidates = FitsOf(table, digits, false, fonts);
    if (candidates.size() > 1) {
      // Too few digits to decide: the characters that agree with a font narrow them down.
      std::vector<Candidate> agreeing = FitsOf(table, all, true, fonts);
      if (!agreeing.empty()) {
        candidates = std::move(agreeing);
      }
    }
  } else {
    candidates = FitsOf(table, all, true, fonts);
  }

  std::vector<std::size_t> clashes;
  for (const Candidate& candidate : candidates) {
    Reading reading = Read(candidate, table, fonts);
    if (reading.clashes.empty()) {
      detection.fits.push_back(std::move(reading.fit));
    } else if (clashes.empty()) {
      clashes = std::move(reading.clashes);
    }
  }
  if (detection.fits.size() > 1) {
    detection.tellApart = TellApart(detection.fits, characters, fonts);
    return detection;
  }
  if (!detection.fits.empty()) {
    return detection;
  }
  if (!clashes.empty()) {
    detection.leaveOut.push_back(std::move(clashes));
    return detection;
  }

  // One search per budget finds every wiring that fits all but one code, then all but two; a set
  // of misfits is named once, however many wirings leave it.
  detection.leaveOut =
      digits.empty() ? LeaveOut(table, all, true, fonts) : LeaveOut(table, digits, false, fonts);
  if (detection.leaveOut.empty() && !digits.empty()) {
    FindMixed(table, fonts, detection);
  }
  return detection;
}

}  // namespace segcode
