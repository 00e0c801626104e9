// The presets of every kind and the reading and writing of wirings of any kind as text.
#include "digit/digit_wiring.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "text/plain_text.h"

namespace segcode {
namespace {

// Each kind's first preset is its default. ht16k33 is the alphanumeric backpack's bit 0 = a ...
// bit 13 = m with dp in bit 14, linux the same without dp (bits 14 and 15 unused); m-a1 is bit 0 =
// a1 ... bit 15 = m, and dp-a1 the same with dp in bit 16 (17 bits).
constexpr std::array<DigitWiringPreset, 4> kPresets{{
    {"ht16k33", DigitKind::Fourteen, "-,dp,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a"},
    {"linux", DigitKind::Fourteen, "-,-,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a"},
    {"m-a1", DigitKind::Sixteen, "m,l,k,j,i,h,g2,g1,f,e,d2,d1,c,b,a2,a1"},
    {"dp-a1", DigitKind::Sixteen, "dp,m,l,k,j,i,h,g2,g1,f,e,d2,d1,c,b,a2,a1"},
}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

// The result is a view into the caller's text and lives no longer than that text does. Only spaces
// and tabs are dropped.
std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && space(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// A stored bit or segment, known not to be kUnusedBit, as an index.
std::size_t Index(std::int8_t stored) {
  return static_cast<std::size_t>(static_cast<std::uint8_t>(stored));
}

std::string PresetList(DigitKind kind) {
  std::string list;
  for (const DigitWiringPreset& preset : kPresets) {
    if (preset.kind == kind) {
      list += list.empty() ? "" : ", ";
      list += preset.name;
    }
  }
  return list;
}

std::string NameList(DigitKind kind, SegmentNames names) {
  std::string list;
  for (std::size_t i = 0; i < SegmentCount(kind); ++i) {
    list += list.empty() ? "" : ", ";
    list += SegmentName(kind, i, names);
  }
  return list;
}

// Reads a comma-separated list of names, lower case; presets are looked up by the caller.
Expected<DigitWiring> ParseNames(DigitKind kind, std::string_view lower, SegmentNames names) {
  using Result = Expected<DigitWiring>;
  const std::size_t count = SegmentCount(kind);
  std::vector<int> bits;
  std::vector<bool> seen(count, false);
  std::string twice;
  std::string_view rest = lower;
  while (true) {
    const std::size_t comma = rest.find(',');
    // With no comma left, substr takes all of the rest, so the last name follows the same path. A
    // trailing comma leaves an empty rest, which the next turn reports as an empty name.
    const std::string_view name = Trim(rest.substr(0, comma));
    if (name.empty()) {
      // Each accepted entry, "-" included, adds one element to `bits`, so its size plus one is the
      // position counted from 1: "a,,b" reports name 2.
      return Result::Failure("segment name " + std::to_string(bits.size() + 1) + " is empty");
    }
    if (name == "-") {
      bits.push_back(kUnusedBit);
    } else {
      const auto segment = SegmentIndexNamed(kind, name, names);
      if (!segment) {
        return Result::Failure(Quoted(name) + " is not a segment name (" + NameList(kind, names) +
                               ", or - for an unused bit)");
      }
      // A repeat does not end the reading, so that it can be reported together with the missing
      // names it often goes with. Only the first repeat is kept.
      if (seen[*segment] && twice.empty()) {
        twice = Quoted(name) + " is given twice";
      }
      seen[*segment] = true;
      bits.push_back(static_cast<int>(*segment));
    }
    if (comma == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(comma + 1);
  }
  // Checked after the loop, so an empty or unknown name is reported before the length, and the
  // length before repeats and missing names.
  if (bits.size() > kMaxCodeBits) {
    return Result::Failure(std::to_string(bits.size()) + " bits, more than " +
                           std::to_string(kMaxCodeBits));
  }
  std::string missing;
  std::size_t missingCount = 0;
  // The loop stops before dp, the last index: a wiring may leave the decimal point unconnected,
  // but no other segment.
  for (std::size_t i = 0; i < DpIndex(kind); ++i) {
    if (!seen[i]) {
      missing += missing.empty() ? "" : ", ";
      missing += Quoted(SegmentName(kind, i, names));
      ++missingCount;
    }
  }
  if (!twice.empty() || !missing.empty()) {
    std::string problem = twice;
    if (!missing.empty()) {
      problem += problem.empty() ? "" : ", ";
      problem += missing + (missingCount == 1 ? " is missing" : " are missing");
    }
    return Result::Failure(problem);
  }
  // The checks above cover every reason FromBits has to refuse a list, so a refusal here is a
  // mistake in the program and not in the user's text. That is why it throws instead of returning
  // a Failure.
  const auto wiring = DigitWiring::FromBits(kind, bits);
  if (!wiring) {
    throw std::logic_error("a checked list of segments made no wiring");
  }
  return *wiring;
}

// The presets' wirings, read once from their texts.
const std::vector<DigitWiring>& PresetWirings() {
  // Built on the first call and kept for the rest of the run. The order is that of kPresets, and
  // PresetName, DefaultDigitWiring and ParseDigitWiring rely on it when they use one index for
  // both lists.
  static const std::vector<DigitWiring> wirings = [] {
    std::vector<DigitWiring> all;
    for (const DigitWiringPreset& preset : kPresets) {
      // The preset texts are written in the kernel's names, so they are read that way whatever
      // scheme the user chose.
      const auto wiring = ParseNames(preset.kind, preset.segments, SegmentNames::Kernel);
      if (!wiring) {
        throw std::logic_error("a wide wiring preset is no wiring");
      }
      all.push_back(*wiring);
    }
    return all;
  }();
  return wirings;
}

// The kind's name in messages: "7 segments".
std::string KindName(DigitKind kind) {
  return std::to_string(static_cast<int>(kind)) + " segments";
}

}  // namespace

DigitWiring DigitWiring::FromSeven(const Wiring& wiring) {
  std::array<int, kSegmentCount> bits{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    // FromBits takes the highest bit first, so entry 0 is the segment at bit 7 and entry 7 the one
    // at bit 0.
    bits[i] = static_cast<int>(wiring.SegmentAtBit(kSegmentCount - 1 - i));
  }
  const auto digit = FromBits(DigitKind::Seven, bits);
  if (!digit) {
    throw std::logic_error("a seven-segment wiring made no wiring of eight bits");
  }
  return *digit;
}

Wiring DigitWiring::Seven() const {
  std::array<Segment, kSegmentCount> segments{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    segments[i] = static_cast<Segment>(Index(segmentAtBit_[kSegmentCount - 1 - i]));
  }
  // The kind is tested before FromSegments is called, so what the loop gathered from a wider digit
  // is dropped and the call ends in the throw. Callers must check the kind first, as PresetName
  // does.
  const auto wiring = kind_ == DigitKind::Seven ? Wiring::FromSegments(segments) : std::nullopt;
  if (!wiring) {
    throw std::logic_error("a wiring of " + KindName(kind_) + " asked for as seven segments");
  }
  return *wiring;
}

// Fills two tables that mirror each other: segmentAtBit_ gives the segment of a bit and bitOf_ the
// bit of a segment. Every method that changes a wiring must update both. The width counts unused
// bits too, so a list of 16 entries puts its first at bit 15 even when that entry is unused.
std::optional<DigitWiring> DigitWiring::FromBits(DigitKind kind,
                                                 std::span<const int> highestFirst) {
  if (highestFirst.empty() || highestFirst.size() > kMaxCodeBits) {
    return std::nullopt;
  }
  DigitWiring wiring;
  wiring.kind_ = kind;
  wiring.width_ = highestFirst.size();
  wiring.segmentAtBit_.fill(kUnusedBit);
  wiring.bitOf_.fill(kUnusedBit);
  for (std::size_t i = 0; i < highestFirst.size(); ++i) {
    const int segment = highestFirst[i];
    const auto bit = static_cast<std::int8_t>(highestFirst.size() - 1 - i);
    // Tested before the range check, so the marker is skipped instead of being judged as a segment
    // number.
    if (segment == kUnusedBit) {
      continue;
    }
    // The range tests come first because they guard the lookup in bitOf_. An entry already filled
    // there means the segment was given twice.
    if (segment < 0 || static_cast<std::size_t>(segment) >= SegmentCount(kind) ||
        wiring.bitOf_[static_cast<std::size_t>(segment)] != kUnusedBit) {
      return std::nullopt;
    }
    wiring.bitOf_[static_cast<std::size_t>(segment)] = bit;
    wiring.segmentAtBit_[Index(bit)] = static_cast<std::int8_t>(segment);
  }
  // Every segment but dp must have a bit.
  for (std::size_t segment = 0; segment < DpIndex(kind); ++segment) {
    if (wiring.bitOf_[segment] == kUnusedBit) {
      return std::nullopt;
    }
  }
  return wiring;
}

std::optional<std::size_t> DigitWiring::SegmentAtBit(std::size_t bit) const {
  // A bit beyond the width and an unused bit inside it give the same answer. The width test comes
  // first, which keeps the index in range.
  if (bit >= width_ || segmentAtBit_[bit] == kUnusedBit) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(segmentAtBit_[bit]);
}

std::optional<std::size_t> DigitWiring::BitOf(std::size_t segment) const {
  if (segment >= SegmentCount(kind_) || bitOf_[segment] == kUnusedBit) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(bitOf_[segment]);
}

// For fourteen and sixteen segments, ParseDigitWiring reads this text back to the same layout when
// given the same kind and naming scheme. The "-" entries keep the unused bits, and so the width.
std::string DigitWiring::Text(SegmentNames names) const {
  std::string text;
  for (std::size_t i = 0; i < width_; ++i) {
    const std::size_t bit = width_ - 1 - i;
    text += i == 0 ? "" : ",";
    const auto segment = SegmentAtBit(bit);
    text += segment ? SegmentName(kind_, *segment, names) : "-";
  }
  return text;
}

std::optional<std::string_view> DigitWiring::PresetName() const {
  if (kind_ == DigitKind::Seven) {
    return Seven().PresetName();
  }
  const auto& wirings = PresetWirings();
  for (std::size_t i = 0; i < kPresets.size(); ++i) {
    if (wirings[i] == *this) {
      return kPresets[i].name;
    }
  }
  return std::nullopt;
}

std::string DigitWiring::Name(SegmentNames names) const {
  // A preset's name is the same in both schemes, so `names` matters only when the segments are
  // spelled out.
  if (const auto preset = PresetName()) {
    return std::string(*preset);
  }
  return Text(names);
}

// Bit b moves to width - 1 - b. In ht16k33, 16 bits wide, a goes from bit 0 to bit 15 and dp from
// bit 14 to bit 1. Reversing twice gives the first wiring back.
DigitWiring DigitWiring::Reversed() const {
  DigitWiring reversed = *this;
  for (std::size_t bit = 0; bit < width_; ++bit) {
    // Reads from this object and not from the copy, whose low entries are already overwritten when
    // the upper half is reached.
    reversed.segmentAtBit_[bit] = segmentAtBit_[width_ - 1 - bit];
  }
  for (std::int8_t& bit : reversed.bitOf_) {
    if (bit != kUnusedBit) {
      bit = static_cast<std::int8_t>(width_ - 1 - static_cast<std::size_t>(bit));
    }
  }
  return reversed;
}

// The width stays the same and dp's bit becomes an unused one, so ht16k33 turns into the layout of
// linux. A wiring that has no dp comes back unchanged.
DigitWiring DigitWiring::WithoutDp() const {
  DigitWiring without = *this;
  std::int8_t& dp = without.bitOf_[DpIndex(kind_)];
  if (dp != kUnusedBit) {
    // `dp` is a reference into bitOf_, so the bit's entry must be cleared while `dp` still holds
    // the bit number.
    without.segmentAtBit_[Index(dp)] = kUnusedBit;
    dp = kUnusedBit;
  }
  return without;
}

// Both indexes must be below SegmentCount(kind_), as they are not checked. When just one of the
// segments has a bit, the other takes it over and the first is left without.
DigitWiring DigitWiring::Swapped(std::size_t first, std::size_t second) const {
  DigitWiring swapped = *this;
  std::swap(swapped.bitOf_[first], swapped.bitOf_[second]);
  // bitOf_ is already swapped here, so each bit involved gets its new segment and no old entry
  // remains.
  for (std::size_t segment : {first, second}) {
    if (swapped.bitOf_[segment] != kUnusedBit) {
      swapped.segmentAtBit_[Index(swapped.bitOf_[segment])] = static_cast<std::int8_t>(segment);
    }
  }
  return swapped;
}

std::span<const DigitWiringPreset> DigitWiringPresets() { return kPresets; }

// The reference is to an object that lives for the rest of the run. For the wide kinds the order
// of kPresets decides: ht16k33 for fourteen segments and m-a1 for sixteen.
const DigitWiring& DefaultDigitWiring(DigitKind kind) {
  static const DigitWiring seven = DigitWiring::FromSeven(DefaultWiring());
  if (kind == DigitKind::Seven) {
    return seven;
  }
  const auto first = static_cast<std::size_t>(
      std::find_if(kPresets.begin(), kPresets.end(),
                   [kind](const DigitWiringPreset& preset) { return preset.kind == kind; }) -
      kPresets.begin());
  if (first == kPresets.size()) {
    throw std::logic_error("a kind of digit without a wiring preset");
  }
  return PresetWirings()[first];
}

// Trims and lowers the text itself, so it takes raw input as well as text already prepared.
std::optional<DigitKind> PresetKind(std::string_view text) {
  const std::string lower = Lower(Trim(text));
  for (const WiringPreset& preset : WiringPresets()) {
    if (lower == preset.name) {
      return DigitKind::Seven;
    }
  }
  for (const DigitWiringPreset& preset : kPresets) {
    if (lower == preset.name) {
      return preset.kind;
    }
  }
  return std::nullopt;
}

Expected<DigitWiring> ParseDigitWiring(DigitKind kind, std::string_view text, SegmentNames names) {
  using Result = Expected<DigitWiring>;
  const std::string lower = Lower(Trim(text));
  // A preset of another kind is worded alike for every kind: the user named the wrong kind.
  const auto anotherKind = [&]() -> std::optional<Result> {
    const auto other = PresetKind(lower);
    if (!other || *other == kind) {
      return std::nullopt;
    }
    return Result::Failure(Quoted(Trim(text)) + " is a preset of another kind of digit (" +
                           KindName(*other) + ")");
  };
  if (kind == DigitKind::Seven) {
    // The seven-segment parser gets the text as typed. Its own error is replaced only when the
    // text names a wide preset, so "linux" is answered with the kind it belongs to.
    const Expected<Wiring> seven = ParseWiring(text);
    if (!seven) {
      return anotherKind().value_or(Result::Failure(seven.error()));
    }
    return DigitWiring::FromSeven(*seven);
  }
  const auto& wirings = PresetWirings();
  for (std::size_t i = 0; i < kPresets.size(); ++i) {
    // The kind must match too: a preset of another kind falls through to the message below.
    if (lower == kPresets[i].name && kPresets[i].kind == kind) {
      return wirings[i];
    }
  }
  // A wide digit needs at least 14 names, so text without a comma cannot be a list. It is answered
  // as a mistyped preset, not with a long row of missing segments.
  if (lower.find(',') == std::string::npos) {
    if (lower.empty()) {
      return Result::Failure("the wiring is empty: give a preset (" + PresetList(kind) +
                             ") or segment names, highest bit first");
    }
    if (auto other = anotherKind()) {
      return *std::move(other);
    }
    return Result::Failure(Quoted(Trim(text)) + " is neither a preset (" + PresetList(kind) +
                           ") nor comma-separated segment names");
  }
  return ParseNames(kind, lower, names);
}

}  // namespace segcode
