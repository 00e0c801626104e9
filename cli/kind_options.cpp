// Adding and reading the options of the kind of digit.
#include "kind_options.h"

#include <array>
#include <vector>

#include "choice.h"
#include "digit/digit_wiring.h"
#include "digit/wiring.h"
#include "display_options.h"
#include "failure.h"
#include "font/font.h"
#include "option_set.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// --byte-order: whether raw wide codes go out big-endian.
constexpr std::array<Choice<bool>, 2> kByteOrders{{
    {"little", false, "as the HT16K33 takes them"},
    {"big", true, ""},
}};

// The kinds of digit with more than seven segments.
std::vector<DigitKindName> WideKinds() {
  // Filtered from DigitKinds(), so the help and the refusals built from this list name the same
  // wide kinds in the same order.
  std::vector<DigitKindName> kinds;
  for (const DigitKindName& kind : DigitKinds()) {
    if (kind.kind != DigitKind::Seven) {
      kinds.push_back(kind);
    }
  }
  return kinds;
}

}  // namespace

// Only binds the options to the fields of `kind`, which must still exist when the command line is
// parsed. The words are judged later, by ResolveKind, NamesOf and BigEndian.
void AddKindOptions(OptionSet& options, KindOptions& kind, bool byteOrder,
                    std::optional<std::string>* font, const std::string& fontHelp) {
  options.Value("--segments", kind.segments,
                "Segments of a digit: " + HelpList(DigitKinds()) + "; a wide wiring implies it",
                "SEGMENTS", Words(DigitKinds()));
  options.Value("--names", kind.names,
                "Names of " + WordList(WideKinds(), ", ", " and ") +
                    " segments: " + HelpList(SegmentNamings()),
                "NAMING", Words(SegmentNamings()));
  // CLI11 throws when one command gets the same option name twice, so a command that already has
  // --font must pass null here.
  if (font != nullptr) {
    options.Value("--font", *font, fontHelp, kFontValue, Words(Typefaces()));
  }
  if (byteOrder) {
    options.Value("--byte-order", kind.byteOrder,
                  "Byte order of wide raw codes: " + HelpList(kByteOrders, {.afterDefault = ", "}),
                  "ORDER", Words(kByteOrders));
  }
}

SegmentNames NamesOf(const KindOptions& options) {
  if (!options.names) {
    return SegmentNames::Kernel;
  }
  if (const auto names = SegmentNamesNamed(*options.names)) {
    return *names;
  }
  RefuseWord("--names", *options.names, "a naming", WordList(SegmentNamings()));
}

bool BigEndian(const KindOptions& options) {
  if (!options.byteOrder) {
    return false;
  }
  // The condition asks whether the word was found, not which order it means: "little" gives an
  // optional that holds false, and still returns here.
  if (const auto big = ChoiceNamed(kByteOrders, *options.byteOrder)) {
    return *big;
  }
  RefuseWord("--byte-order", *options.byteOrder, "a byte order", WordList(kByteOrders));
}

// A --segments that is given decides alone, and the wirings are then not looked at. Otherwise they
// are read in order, each wide one replacing the answer so far, and what is still undecided at the
// end counts as seven.
DigitKind ResolveKind(const KindOptions& options,
                      std::initializer_list<const std::optional<std::string>*> wirings) {
  std::optional<DigitKind> kind;
  if (options.segments) {
    kind = DigitKindNamed(*options.segments);
    if (!kind) {
      RefuseWord("--segments", *options.segments, "a kind of digit", WordList(DigitKinds()));
    }
  } else {
    for (const std::optional<std::string>* wiring : wirings) {
      // An entry may be a null pointer or an option that was not given; neither says anything
      // about the kind.
      if (wiring == nullptr || !*wiring) {
        continue;
      }
      // Seven segments are the default; a wiring that is another kind's says which.
      if (const auto implied = PresetKind(**wiring)) {
        // A seven-segment preset leaves the answer so far alone: after a sixteen-segment wiring it
        // still gives Sixteen, where a fourteen-segment preset would change it to Fourteen.
        kind = *implied == DigitKind::Seven ? kind : implied;
      } else if ((*wiring)->find(',') != std::string::npos && !ParseWiring(**wiring).ok()) {
        // A list of names that is no seven-segment wiring: the kind whose names it uses.
        const SegmentNames names = NamesOf(options);
        // Sixteen is tried first, so a list that parses as both kinds counts as Sixteen. One that
        // parses as neither leaves `kind` as it was.
        if (ParseDigitWiring(DigitKind::Sixteen, **wiring, names).ok()) {
          kind = DigitKind::Sixteen;
        } else if (ParseDigitWiring(DigitKind::Fourteen, **wiring, names).ok()) {
          kind = DigitKind::Fourteen;
        }
      }
    }
  }
  // Reached with --segments for seven as well as with nothing decided, so --names or --byte-order
  // without a wide kind is refused even when its own word is valid.
  if (kind.value_or(DigitKind::Seven) == DigitKind::Seven) {
    const std::string wideKinds = WordList(WideKinds(), ", ", " or ");
    if (options.names) {
      throw UsageError("--names " + Quoted(*options.names) +
                       ": seven segments have one naming; give --segments " + wideKinds);
    }
    if (options.byteOrder) {
      throw UsageError("--byte-order " + Quoted(*options.byteOrder) +
                       ": seven-segment codes are one byte; give --segments " + wideKinds);
    }
    return DigitKind::Seven;
  }
  // Never empty here, since an empty kind counted as seven above.
  return *kind;
}

}  // namespace segcode::cli
