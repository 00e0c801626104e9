// The segment names of every digit kind, written once.
#include "digit/digit_kind.h"

#include <array>
#include <cctype>

namespace segcode {
namespace {

// Turns segment indexes into names and names into indexes, using one table per kind of digit and
// naming scheme. A name's place in its table is the segment's index and also its bit in a
// DigitMask, so reordering a table changes what masks mean. NamesOf picks the table, and the name,
// index and list functions all go through it, so they agree on the order. Two more tables hold the
// words for kinds and schemes, searched by text. All tables are constants, so the views and spans
// handed out stay valid for the whole run.
constexpr std::array<std::string_view, 8> kSeven{"a", "b", "c", "d", "e", "f", "g", "dp"};
constexpr std::array<std::string_view, 15> kFourteen{"a", "b", "c", "d", "e", "f", "g1", "g2",
                                                     "h", "i", "j", "k", "l", "m", "dp"};
// The last diagonals shift by one letter: "j" is index 9 here but 10 in kFourteen, so a name read
// in the wrong scheme can give another segment without an error.
constexpr std::array<std::string_view, 15> kFourteenAdafruit{
    "a", "b", "c", "d", "e", "f", "g1", "g2", "h", "j", "k", "l", "m", "n", "dp"};
constexpr std::array<std::string_view, 17> kSixteen{
    "a1", "a2", "b", "c", "d1", "d2", "e", "f", "g1", "g2", "h", "i", "j", "k", "l", "m", "dp"};
constexpr std::array<std::string_view, 17> kSixteenAdafruit{
    "a1", "a2", "b", "c", "d1", "d2", "e", "f", "g1", "g2", "h", "j", "k", "l", "m", "n", "dp"};

constexpr std::array<DigitKindName, 3> kKinds{{
    {"7", DigitKind::Seven},
    {"14", DigitKind::Fourteen},
    {"16", DigitKind::Sixteen},
}};

constexpr std::array<SegmentNaming, 2> kNamings{{
    {"kernel", SegmentNames::Kernel, "h i j k l m"},
    {"adafruit", SegmentNames::Adafruit, "H J K L M N"},
}};

std::span<const std::string_view> NamesOf(DigitKind kind, SegmentNames names) {
  const bool adafruit = names == SegmentNames::Adafruit;
  switch (kind) {
    case DigitKind::Seven:
      return kSeven;
    case DigitKind::Fourteen:
      return adafruit ? std::span<const std::string_view>(kFourteenAdafruit) : kFourteen;
    case DigitKind::Sixteen:
      return adafruit ? std::span<const std::string_view>(kSixteenAdafruit) : kSixteen;
  }
  // Reached only by a value that is none of the enumerators.
  return kSeven;
}

// Only `a` is folded, so `lower` must already be in lower case, as the table entries are.
bool SameName(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

// `index` is not checked: it must be below SegmentCount(kind).
std::string_view SegmentName(DigitKind kind, std::size_t index, SegmentNames names) {
  return NamesOf(kind, names)[index];
}

std::optional<std::size_t> SegmentIndexNamed(DigitKind kind, std::string_view name,
                                             SegmentNames names) {
  const auto all = NamesOf(kind, names);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (SameName(name, all[i])) {
      return i;
    }
  }
  return std::nullopt;
}

std::string SegmentList(DigitKind kind, DigitMask mask, SegmentNames names) {
  std::string list;
  // Mask bits above dp are ignored. For fourteen segments, mask 0x43 has bits 0, 1 and 6 set and
  // gives "a b g1".
  for (std::size_t i = 0; i < SegmentCount(kind); ++i) {
    if (((mask >> i) & 1U) != 0) {
      list += list.empty() ? "" : " ";
      list += SegmentName(kind, i, names);
    }
  }
  return list;
}

std::span<const DigitKindName> DigitKinds() { return kKinds; }

std::optional<DigitKind> DigitKindNamed(std::string_view text) {
  for (const DigitKindName& entry : kKinds) {
    if (entry.name == text) {
      return entry.kind;
    }
  }
  return std::nullopt;
}

std::span<const SegmentNaming> SegmentNamings() { return kNamings; }

std::optional<SegmentNames> SegmentNamesNamed(std::string_view text) {
  for (const SegmentNaming& entry : kNamings) {
    if (SameName(text, entry.name)) {
      return entry.names;
    }
  }
  return std::nullopt;
}

}  // namespace segcode
