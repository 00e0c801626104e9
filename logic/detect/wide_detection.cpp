// Detection compares columns: for each bit of the codes, the set of table places where it is 1,
// and for each segment, the set of places whose shape lights it. A wiring fits when every bit
// drives the segment whose column equals its own and the bits that drive nothing are dark
// throughout. Equal columns form groups: a segment can go to any bit of its group, so the fits
// are counted and listed group by group instead of trying the 14! or 16! orders.
#include "detect/wide_detection.h"

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <stdexcept>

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

bool Empty(const Column& column) {
  return std::all_of(column.begin(), column.end(), [](Word w) { return w == 0; });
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

// The bits whose column equals each segment's, or nothing when some bit's column is no
// segment's or a group has fewer bits than segments, or more with bits lit.
std::optional<std::vector<std::vector<std::size_t>>> Candidates(const Columns& columns) {
  std::vector<std::vector<std::size_t>> candidates(columns.segments.size());
  std::vector<bool> claimed(columns.width, false);
  for (std::size_t s = 0; s < columns.segments.size(); ++s) {
    for (std::size_t b = 0; b < columns.width; ++b) {
      if (columns.bits[b] == columns.segments[s]) {
        candidates[s].push_back(b);
        claimed[b] = true;
      }
    }
  }
  for (std::size_t b = 0; b < columns.width; ++b) {
    if (!claimed[b] && !Empty(columns.bits[b])) {
      return std::nullopt;
    }
  }
  // Segments with equal columns share their candidates: the group needs as many bits.
  std::map<std::vector<std::size_t>, std::size_t> groups;
  for (const auto& bits : candidates) {
    ++groups[bits];
  }
  // A group of lit columns needs exactly as many: a bit left over would be lit in the table yet
  // drive nothing. Bits that are dark throughout may drive nothing.
  for (const auto& [bits, segmentCount] : groups) {
    if (bits.size() < segmentCount ||
        (bits.size() > segmentCount && !Empty(columns.bits[bits.front()]))) {
      return std::nullopt;
    }
  }
  return candidates;
}

std::size_t CountFits(const std::vector<std::vector<std::size_t>>& candidates) {
  std::map<std::vector<std::size_t>, std::size_t> groups;
  for (const auto& bits : candidates) {
    ++groups[bits];
  }
  std::size_t count = 1;
  for (const auto& [bits, segmentCount] : groups) {
    for (std::size_t i = 0; i < segmentCount; ++i) {
      count *= bits.size() - i;
    }
  }
  return count;
}

// Lists up to `limit` wirings that give each segment a different one of its candidates.
void ListFits(DigitKind kind, std::size_t width,
              const std::vector<std::vector<std::size_t>>& candidates, std::size_t segment,
              std::vector<int>& segmentAtBit, std::vector<DigitWiring>& out, std::size_t limit) {
  if (out.size() >= limit) {
    return;
  }
  if (segment == candidates.size()) {
    std::vector<int> highestFirst(segmentAtBit.rbegin(), segmentAtBit.rend());
    if (const auto wiring = DigitWiring::FromBits(kind, highestFirst)) {
      out.push_back(*wiring);
    }
    return;
  }
  for (const std::size_t bit : candidates[segment]) {
    if (segmentAtBit[bit] != kUnusedBit) {
      continue;
    }
    segmentAtBit[bit] = static_cast<int>(segment);
    ListFits(kind, width, candidates, segment + 1, segmentAtBit, out, limit);
    segmentAtBit[bit] = kUnusedBit;
  }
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

// The characters that tell the fits apart: for each pair of segments that share a group, one
// character of the font lighting exactly one of them, "0" to "9" and "A" to "Z" tried first.
std::vector<char32_t> TellApart(const DigitFont& font,
                                const std::vector<std::vector<std::size_t>>& candidates,
                                std::span<const char32_t> characters) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t s = 0; s < candidates.size(); ++s) {
    for (std::size_t t = s + 1; t < candidates.size(); ++t) {
      if (candidates[s] == candidates[t]) {
        pairs.emplace_back(s, t);
      }
    }
  }
  // A segment alone in a group with spare bits is told apart by any character that lights it.
  for (std::size_t s = 0; s < candidates.size(); ++s) {
    if (candidates[s].size() > 1 &&
        std::count(candidates.begin(), candidates.end(), candidates[s]) == 1) {
      pairs.emplace_back(s, s);
    }
  }
  std::vector<char32_t> order;
  for (char32_t c = U'0'; c <= U'9'; ++c) {
    order.push_back(c);
  }
  for (char32_t c = U'A'; c <= U'Z'; ++c) {
    order.push_back(c);
  }
  for (const DigitGlyph& glyph : font.Glyphs()) {
    if (std::find(order.begin(), order.end(), glyph.character) == order.end()) {
      order.push_back(glyph.character);
    }
  }
  std::vector<char32_t> chosen;
  while (!pairs.empty()) {
    char32_t best = 0;
    std::size_t bestCount = 0;
    for (const char32_t c : order) {
      if (std::find(characters.begin(), characters.end(), c) != characters.end()) {
        continue;
      }
      const auto shape = font.Shape(c);
      if (!shape) {
        continue;
      }
      const auto splits = [&](const std::pair<std::size_t, std::size_t>& p) {
        const bool first = ((*shape >> p.first) & 1U) != 0;
        const bool second = ((*shape >> p.second) & 1U) != 0;
        return p.first == p.second ? first : first != second;
      };
      const auto count =
          static_cast<std::size_t>(std::count_if(pairs.begin(), pairs.end(), splits));
      if (count > bestCount) {
        best = c;
        bestCount = count;
      }
    }
    if (bestCount == 0) {
      break;
    }
    chosen.push_back(best);
    const std::optional<DigitMask> bestShape = font.Shape(best);
    if (!bestShape) {
      throw std::logic_error("a chosen character without its shape");
    }
    const DigitMask shape = *bestShape;
    std::erase_if(pairs, [shape](const std::pair<std::size_t, std::size_t>& p) {
      const bool first = ((shape >> p.first) & 1U) != 0;
      const bool second = ((shape >> p.second) & 1U) != 0;
      return p.first == p.second ? first : first != second;
    });
  }
  return chosen;
}

struct Attempt {
  std::vector<WideFit> fits;
  std::size_t fitCount = 0;
  std::vector<char32_t> tellApart;
};

// Every fit of the places in `keep`, over all fonts and both polarities.
Attempt TryAll(std::span<const std::uint32_t> codes, std::span<const char32_t> characters,
               std::span<const DigitFont> fonts, std::size_t width, const std::vector<bool>& keep) {
  Attempt attempt;
  for (const DigitFont& font : fonts) {
    std::vector<DigitMask> shapes(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
      shapes[i] = font.Shape(characters[i]).value_or(0);
    }
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      const Columns columns = MakeColumns(codes, font.kind(), shapes, width, polarity, keep);
      const auto candidates = Candidates(columns);
      if (!candidates) {
        continue;
      }
      attempt.fitCount += CountFits(*candidates);
      std::vector<DigitWiring> wirings;
      std::vector<int> segmentAtBit(width, kUnusedBit);
      ListFits(font.kind(), width, *candidates, 0, segmentAtBit, wirings,
               kMaxListedFits - std::min(kMaxListedFits, attempt.fits.size()));
      for (const DigitWiring& wiring : wirings) {
        WideFit fit{wiring, polarity, font.name(), std::nullopt, WiringSlip::None};
        NameSlip(fit);
        attempt.fits.push_back(fit);
      }
      if (CountFits(*candidates) > 1 && attempt.tellApart.empty()) {
        attempt.tellApart = TellApart(font, *candidates, characters);
      }
    }
  }
  if (attempt.fitCount <= 1) {
    attempt.tellApart.clear();
  }
  return attempt;
}

bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }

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

}  // namespace

WideDetection DetectWideWiring(std::span<const std::uint32_t> codes,
                               std::span<const char32_t> characters,
                               std::span<const DigitFont> fonts) {
  WideDetection detection;
  if (fonts.empty() || codes.empty()) {
    return detection;
  }
  const bool narrow =
      std::all_of(codes.begin(), codes.end(), [](std::uint32_t code) { return code <= 0xFFFFU; });
  const std::size_t width = narrow ? 16 : kMaxCodeBits;
  const auto take = [&detection](Attempt attempt) {
    detection.fits = std::move(attempt.fits);
    detection.fitCount = attempt.fitCount;
    detection.tellApart = std::move(attempt.tellApart);
  };
  std::vector<bool> keep(codes.size(), true);
  Attempt attempt = TryAll(codes, characters, fonts, width, keep);
  if (attempt.fitCount > 0) {
    take(std::move(attempt));
    return detection;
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
    for (const std::size_t place : empty) {
      keep[place] = false;
    }
    attempt = TryAll(codes, characters, fonts, width, keep);
    if (attempt.fitCount > 0) {
      take(std::move(attempt));
      detection.emptyLowerCase = std::move(empty);
      return detection;
    }
    keep.assign(codes.size(), true);
  }

  // One wrong entry: leaving exactly one place out gives a fit.
  std::optional<std::size_t> wrong;
  std::size_t wrongCount = 0;
  Attempt wrongAttempt;
  for (std::size_t i = 0; i < codes.size() && wrongCount < 2; ++i) {
    keep[i] = false;
    Attempt without = TryAll(codes, characters, fonts, width, keep);
    keep[i] = true;
    if (without.fitCount > 0) {
      ++wrongCount;
      wrong = i;
      wrongAttempt = std::move(without);
    }
  }
  if (wrongCount == 1) {
    take(std::move(wrongAttempt));
    detection.wrongEntry = wrong;
    return detection;
  }

  detection.misfits = Misfits(codes, characters, fonts.front(), width);
  for (const DigitFont& font : fonts.subspan(1)) {
    auto other = Misfits(codes, characters, font, width);
    if (other.size() < detection.misfits.size()) {
      detection.misfits = std::move(other);
    }
  }
  return detection;
}

}  // namespace segcode
