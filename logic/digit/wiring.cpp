// The wiring presets and the reading and writing of wirings as text.
#include "digit/wiring.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "text/plain_text.h"

namespace segcode {
namespace {

using S = Segment;

// The array runs from bit 7 down, so index i lands on bit 7 - i: S::A stands last in the first
// preset and drives bit 0, but first in the second, where it drives bit 7.
constexpr Wiring Make(const std::array<Segment, 8>& bit7First) {
  const std::optional<Wiring> wiring = Wiring::FromSegments(bit7First);
  if (!wiring) {
    // Reached only while compiling, where it stops the build: a preset is not a wiring.
    throw std::logic_error("a wiring preset names a segment twice");
  }
  return *wiring;
}

// The window's two orders come first and under the window's own order texts: dp-a (the default)
// and a-dp; then the MAX7219's no-decode order, dp a b ... g.
constexpr std::array<WiringPreset, 3> kPresets{{
    {kOrderDpA, Make({S::Dp, S::G, S::F, S::E, S::D, S::C, S::B, S::A})},
    {kOrderADp, Make({S::A, S::B, S::C, S::D, S::E, S::F, S::G, S::Dp})},
    {"max7219", Make({S::Dp, S::A, S::B, S::C, S::D, S::E, S::F, S::G})},
}};

// Strips spaces and tabs only, so a line break stays. The result is a view into the caller's
// characters and must not outlive them; blank text gives an empty view.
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

// The comparison is exact, so the caller lowers the text first, as ParseWiring does.
std::optional<Segment> SegmentNamed(std::string_view lowerName) {
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    const auto segment = static_cast<Segment>(i);
    if (SegmentName(segment) == lowerName) {
      return segment;
    }
  }
  return std::nullopt;
}

// Built from kPresets, so the error messages of ParseWiring follow when a preset is added.
std::string PresetList() {
  std::string list;
  for (const WiringPreset& preset : kPresets) {
    list += list.empty() ? "" : ", ";
    list += preset.name;
  }
  return list;
}

}  // namespace

SegmentMask MaskOf(const SegmentFlags& flags) {
  unsigned mask = 0;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    // Each flag is reduced to 0 or 1 before the shift; a flag of 2 shifted as it is would set the
    // next segment's bit. Flags 0 and 2 non-zero give 1 + 4 = 0x05.
    mask |= (flags[i] != 0 ? 1U : 0U) << i;
  }
  return static_cast<SegmentMask>(mask);
}

SegmentFlags FlagsOf(SegmentMask mask) {
  SegmentFlags flags{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    flags[i] = static_cast<std::uint8_t>((mask >> i) & 1U);
  }
  return flags;
}

std::string Wiring::Text() const {
  std::string text;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    text += i == 0 ? "" : ",";
    // i = 0 reads bit 7, the order ParseWiring expects, so the text reads back as the same wiring.
    text += SegmentName(segmentAtBit_[kSegmentCount - 1 - i]);
  }
  return text;
}

std::optional<std::string_view> Wiring::PresetName() const {
  for (const WiringPreset& preset : kPresets) {
    // Equality compares both arrays of the wiring, but each is the inverse of the other, so it
    // comes down to the same order of segments. The presets' orders differ, so at most one
    // matches.
    if (preset.wiring == *this) {
      return preset.name;
    }
  }
  return std::nullopt;
}

std::string Wiring::Name() const {
  if (const auto preset = PresetName()) {
    return std::string(*preset);
  }
  return Text();
}

std::span<const WiringPreset> WiringPresets() { return kPresets; }

// Depends on dp-a standing first in kPresets; reordering the table changes the default.
const Wiring& DefaultWiring() { return kPresets[0].wiring; }

Expected<Wiring> ParseWiring(std::string_view text) {
  // This string owns the characters that `rest` and the names below are views of, so it has to
  // live until the parse ends.
  const std::string lower = LowerAscii(Trim(text));
  for (const WiringPreset& preset : kPresets) {
    if (lower == preset.name) {
      return preset.wiring;
    }
  }
  // No preset matched and there is no list to split, so the three mistakes possible here get their
  // own messages: nothing given, a single valid segment name, or an unknown word.
  if (lower.find(',') == std::string::npos) {
    if (lower.empty()) {
      return Expected<Wiring>::Failure("the wiring is empty: give a preset (" + PresetList() +
                                       ") or eight segment names, bit 7 first");
    }
    if (SegmentNamed(lower)) {
      return Expected<Wiring>::Failure("1 segment name, not 8");
    }
    return Expected<Wiring>::Failure(Quoted(Trim(text)) + " is neither a preset (" + PresetList() +
                                     ") nor eight comma-separated segment names");
  }

  std::array<Segment, kSegmentCount> segments{};
  std::array<bool, kSegmentCount> seen{};
  std::optional<Segment> twice;
  std::size_t count = 0;
  std::string_view rest = lower;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a further comma the position is npos and substr takes all that is left, which is the
    // last name.
    const std::string_view name = Trim(rest.substr(0, comma));
    ++count;
    // A trailing comma ends up here too: "a," leaves an empty rest, reported as segment name 2.
    if (name.empty()) {
      return Expected<Wiring>::Failure("segment name " + std::to_string(count) + " is empty");
    }
    const auto segment = SegmentNamed(name);
    if (!segment) {
      return Expected<Wiring>::Failure(Quoted(name) +
                                       " is not a segment name (a, b, c, d, e, f, g, dp)");
    }
    const auto index = static_cast<std::size_t>(*segment);
    // Only the first repeated name is kept for the message; reading goes on so that the count and
    // the missing names are complete.
    if (seen[index] && !twice) {
      twice = segment;
    }
    seen[index] = true;
    // The count runs past eight so that the error can give the real number, but only the first
    // eight names fit the array.
    if (count <= kSegmentCount) {
      segments[count - 1] = *segment;
    }
    if (comma == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(comma + 1);
  }

  std::string missing;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    if (!seen[i]) {
      missing += missing.empty() ? "" : ", ";
      missing += Quoted(SegmentName(static_cast<Segment>(i)));
    }
  }
  std::string problem;
  if (twice) {
    problem = Quoted(SegmentName(*twice)) + " is given twice";
  }
  if (!missing.empty()) {
    problem += problem.empty() ? "" : ", ";
    // A comma in the list means at least two names, which decides between "is" and "are".
    problem += missing + (missing.find(',') == std::string::npos ? " is missing" : " are missing");
  }
  // A wrong count leads the message and the other problems follow it: "a,a,b" gives 3 names, a
  // given twice and the six from c to dp missing.
  if (count != kSegmentCount) {
    return Expected<Wiring>::Failure(std::to_string(count) + " segment names, not 8" +
                                     (problem.empty() ? "" : ": " + problem));
  }
  if (!problem.empty()) {
    return Expected<Wiring>::Failure(problem);
  }
  const std::optional<Wiring> wiring = Wiring::FromSegments(segments);
  // Eight names with none missing must be each segment once, so FromSegments cannot refuse them;
  // this would be a programming error, not a mistake in the input.
  if (!wiring) {
    throw std::logic_error("eight different segments made no wiring");
  }
  return *wiring;
}

}  // namespace segcode
