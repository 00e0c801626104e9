// Detection works on columns rather than on wirings: for each bit of the codes, the set of table
// places where it is 1, and for each segment, the set of places whose shape lights it. A wiring
// fits when every bit's column equals the column of the segment it drives, so the search gives
// the bits their segments one at a time and drops a choice as soon as one column disagrees. A
// table of digits leaves one choice per bit, and the search visits a few dozen states instead of
// the 40320 orders.
#include "detection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "plain_text.h"

namespace segcode {
namespace {

// A set of table places, 64 to a word.
using Word = std::uint64_t;

constexpr std::size_t kVariantCount = 4;

ShapeVariants VariantsOf(std::size_t index) {
  return ShapeVariants{(index & 1U) != 0, (index & 2U) != 0};
}

std::size_t IndexOf(const ShapeVariants& variants) {
  return (variants.noTails ? 1U : 0U) | (variants.hookedSeven ? 2U : 0U);
}

// A character's own shape and its other case's, or the same shape twice when it has no other.
using Drawings = std::array<SegmentMask, 2>;

// The columns of one polarity and one set of variants. Each character has two drawings, its own
// and its other case's (the same shape again when there is no other one), so a place stays
// possible while either drawing agrees with every bit given a segment so far.
class Search {
public:
  Search(std::span<const std::uint8_t> codes, std::span<const Drawings> drawings, Polarity polarity,
         const ShapeVariants& variants)
      : polarity_(polarity),
        variants_(variants),
        words_((codes.size() + 63) / 64),
        columns_(3 * kSegmentCount * words_),
        full_(words_),
        stack_(2 * (kSegmentCount + 1) * words_),
        other_(words_) {
    for (std::size_t place = 0; place < codes.size(); ++place) {
      const Word bit = Word{1} << (place % 64);
      const std::size_t word = place / 64;
      full_[word] |= bit;
      const std::uint8_t code = WithPolarity(codes[place], polarity);
      for (std::size_t i = 0; i < kSegmentCount; ++i) {
        if (((code >> i) & 1U) != 0) {
          Column(0, i)[word] |= bit;
        }
        for (std::size_t drawing = 0; drawing < 2; ++drawing) {
          if (((drawings[place][drawing] >> i) & 1U) != 0) {
            Column(1 + drawing, i)[word] |= bit;
          }
        }
      }
      if (drawings[place][0] != drawings[place][1]) {
        other_[word] |= bit;
      }
    }
  }

  [[nodiscard]] Polarity polarity() const { return polarity_; }
  [[nodiscard]] const ShapeVariants& variants() const { return variants_; }

  // Calls `onFit(segmentAtBit, otherCase, misfits)` for each wiring under which at most
  // `budget` places fit neither drawing; `misfits` holds those places. Stops when it returns
  // false, and then returns false.
  template <typename OnFit>
  bool Run(std::size_t budget, OnFit&& onFit) {
    std::copy(full_.begin(), full_.end(), Alive(0, 0));
    std::copy(full_.begin(), full_.end(), Alive(0, 1));
    std::array<Segment, kSegmentCount> segmentAtBit{};
    return Step(0, 0, budget, segmentAtBit, onFit);
  }

private:
  Word* Column(std::size_t kind, std::size_t index) {
    return &columns_[(kind * kSegmentCount + index) * words_];
  }
  Word* Alive(std::size_t level, std::size_t drawing) {
    return &stack_[(level * 2 + drawing) * words_];
  }

  // Level L gives bit 7 - L its segment; `used` holds the segments already given. A place that
  // fits neither drawing stays so, so the count of such places only grows along a path.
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
      const Word* own = Column(1, segment);
      const Word* other = Column(2, segment);
      const Word* ownAlive = Alive(level, 0);
      const Word* otherAlive = Alive(level, 1);
      Word* nextOwn = Alive(level + 1, 0);
      Word* nextOther = Alive(level + 1, 1);
      std::size_t misfits = 0;
      for (std::size_t w = 0; w < words_ && misfits <= budget; ++w) {
        nextOwn[w] = ownAlive[w] & ~(code[w] ^ own[w]);
        nextOther[w] = otherAlive[w] & ~(code[w] ^ other[w]);
        misfits += static_cast<std::size_t>(std::popcount(full_[w] & ~(nextOwn[w] | nextOther[w])));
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
    // A place that fits only its other drawing is a letter drawn in its other case.
    std::vector<std::size_t> otherCase;
    std::vector<std::size_t> misfits;
    const Word* ownAlive = Alive(kSegmentCount, 0);
    const Word* otherAlive = Alive(kSegmentCount, 1);
    const auto collect = [](Word set, std::size_t w, std::vector<std::size_t>& places) {
      while (set != 0) {
        places.push_back(w * 64 + static_cast<std::size_t>(std::countr_zero(set)));
        set &= set - 1;
      }
    };
    for (std::size_t w = 0; w < words_; ++w) {
      collect(other_[w] & ~ownAlive[w] & otherAlive[w], w, otherCase);
      collect(full_[w] & ~(ownAlive[w] | otherAlive[w]), w, misfits);
    }
    return onFit(segmentAtBit, std::move(otherCase), std::move(misfits));
  }

  Polarity polarity_;
  ShapeVariants variants_;
  std::size_t words_;
  // Three groups of eight columns: the code bits, the own drawings' segments, the other drawings'.
  std::vector<Word> columns_;
  std::vector<Word> full_;
  // The places still possible after each level, for each of the two drawings.
  std::vector<Word> stack_;
  // The places whose other case has a shape of its own.
  std::vector<Word> other_;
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

// Picks, greedily, characters whose codes split the fits into ever more groups, until every fit
// stands alone or no character splits further. The rest of 0 to F comes first: those are the
// codes a table most likely has and left out.
std::vector<char32_t> TellApart(const std::vector<TableFit>& fits,
                                std::span<const char32_t> characters,
                                const std::array<Font, kVariantCount>& fonts) {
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
  for (const Glyph& glyph : fonts[0].Glyphs()) {
    consider(glyph.character);
  }

  // Each candidate's codes under every fit, worked out when the candidate is first weighed: 0 to
  // F usually tell the fits apart, and the rest of the font is then never encoded.
  const std::size_t count = candidates.size();
  std::vector<std::uint8_t> codes(count * fits.size());
  std::vector<bool> encoded(count, false);
  const auto codesOf = [&](std::size_t k) {
    std::uint8_t* const column = &codes[k * fits.size()];
    if (!encoded[k]) {
      encoded[k] = true;
      for (std::size_t f = 0; f < fits.size(); ++f) {
        const SegmentMask shape = fonts[IndexOf(fits[f].variants)].Shape(candidates[k]).value_or(0);
        column[f] = WithPolarity(fits[f].wiring.Encode(shape), fits[f].polarity);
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

}  // namespace

Detection DetectWiring(std::span<const std::uint8_t> codes, std::span<const char32_t> characters) {
  Detection detection;
  if (codes.empty() || codes.size() != characters.size()) {
    return detection;
  }
  const std::array<Font, kVariantCount> fonts{Font(VariantsOf(0)), Font(VariantsOf(1)),
                                              Font(VariantsOf(2)), Font(VariantsOf(3))};
  const auto shows = [&](char32_t c) {
    return std::find(characters.begin(), characters.end(), c) != characters.end();
  };
  // A variant that changes no character of the table is not tried, so it is never reported.
  const bool tails = shows(U'6') || shows(U'9');
  const bool seven = shows(U'7');

  std::vector<Search> searches;
  std::vector<Drawings> drawings(characters.size());
  for (std::size_t v = 0; v < kVariantCount; ++v) {
    const ShapeVariants variants = VariantsOf(v);
    if ((variants.noTails && !tails) || (variants.hookedSeven && !seven)) {
      continue;
    }
    for (std::size_t place = 0; place < characters.size(); ++place) {
      const auto shape = fonts[v].Shape(characters[place]);
      if (!shape) {
        return detection;
      }
      const auto otherCase = OtherAsciiCase(characters[place]);
      drawings[place] = {*shape, otherCase ? fonts[v].Shape(*otherCase).value_or(*shape) : *shape};
    }
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      searches.emplace_back(codes, drawings, polarity, variants);
    }
  }

  for (Search& search : searches) {
    search.Run(0, [&](const std::array<Segment, kSegmentCount>& segmentAtBit,
                      std::vector<std::size_t> otherCase, const std::vector<std::size_t>&) {
      detection.fits.push_back(
          {WiringOf(segmentAtBit), search.polarity(), search.variants(), std::move(otherCase)});
      return true;
    });
  }

  if (detection.fits.size() > 1) {
    detection.tellApart = TellApart(detection.fits, characters, fonts);
    return detection;
  }
  if (!detection.fits.empty()) {
    return detection;
  }

  // One search per budget finds every wiring that fits all but one code, then all but two; a set
  // of misfits is named once, however many wirings leave it.
  const std::size_t n = codes.size();
  for (std::size_t budget = 1; budget <= 2 && budget < n && detection.leaveOut.empty(); ++budget) {
    std::set<std::vector<std::size_t>> sets;
    for (Search& search : searches) {
      search.Run(budget, [&](const auto&, const auto&, std::vector<std::size_t> misfits) {
        sets.insert(std::move(misfits));
        return true;
      });
    }
    detection.leaveOut.assign(sets.begin(), sets.end());
  }
  return detection;
}

}  // namespace segcode
