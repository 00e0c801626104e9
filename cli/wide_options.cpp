// Adding and reading the options of wide digits.
#include "wide_options.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "choice.h"
#include "digit/wide_wiring.h"
#include "digit/wiring.h"
#include "display_options.h"
#include "failure.h"
#include "font/font.h"
#include "font/wide_font.h"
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
  std::vector<DigitKindName> kinds;
  for (const DigitKindName& kind : DigitKinds()) {
    if (kind.kind != DigitKind::Seven) {
      kinds.push_back(kind);
    }
  }
  return kinds;
}

// Asks by name whether a kind offers a font, since the entry collected for one kind stands for the
// fonts of the same name in the others.
bool HasFont(DigitKind kind, std::string_view name) {
  const auto fonts = WideFont::Names(kind);
  return std::any_of(fonts.begin(), fonts.end(),
                     [name](const WideFontName& font) { return font.name == name; });
}

}  // namespace

// Gathers the fonts of the wide kinds into one list, each name once, then writes them as a phrase,
// naming the kinds only for a font that some of them lack.
std::string WideFontHelp() {
  const std::vector<DigitKindName> kinds = WideKinds();
  std::vector<WideFontName> fonts;
  for (const DigitKindName& kind : kinds) {
    for (const WideFontName& font : WideFont::Names(kind.kind)) {
      // The first entry with a name wins, so its help text is the one shown, and the order of the
      // kinds and their fonts sets the order of the phrase.
      if (std::none_of(fonts.begin(), fonts.end(),
                       [&font](const WideFontName& seen) { return seen.name == font.name; })) {
        fonts.push_back(font);
      }
    }
  }
  std::string help = "Font of " + WordList(kinds, ", ", " and ") + " segments: ";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const WideFontName& font = fonts[i];
    // The first font collected is the one marked as the default, so reordering the fonts of the
    // first wide kind changes what the help claims.
    if (i == 0) {
      help += DefaultMarked(font.name);
      continue;
    }
    const bool last = i + 1 == fonts.size();
    help += last ? " or" : ",";
    std::vector<DigitKindName> having;
    std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(having),
                 [&font](const DigitKindName& kind) { return HasFont(kind.kind, font.name); });
    // With kinds 14 and 16, a last font that only 14 has gives " or" + ", for 14" + "," and then
    // its name. A font before the last already has its comma from the line above, hence the " for
    // " without one.
    if (having.size() != kinds.size()) {
      help += (last ? ", for " : " for ") + WordList(having, ", ", " and ") + ",";
    }
    help += " " + std::string(font.name) +
            (font.help.empty() ? "" : " (" + std::string(font.help) + ")");
  }
  return help;
}

void AddWideOptions(OptionSet& options, WideOptions& wide, bool byteOrder, bool font) {
  options.Value("--segments", wide.segments,
                "Segments of a digit: " + HelpList(DigitKinds()) + "; a wide wiring implies it",
                "SEGMENTS", Words(DigitKinds()));
  options.Value("--names", wide.names,
                "Names of " + WordList(WideKinds(), ", ", " and ") +
                    " segments: " + HelpList(SegmentNamings()),
                "NAMING", Words(SegmentNamings()));
  if (font) {
    options.Value("--font", wide.font, WideFontHelp(), kFontValue, Words(Typefaces()));
  }
  if (byteOrder) {
    options.Value("--byte-order", wide.byteOrder,
                  "Byte order of wide raw codes: " + HelpList(kByteOrders, {.afterDefault = ", "}),
                  "ORDER", Words(kByteOrders));
  }
}

// Without --names the kernel's naming applies, so a null option is never an error.
SegmentNames NamesOf(const WideOptions& wide) {
  if (!wide.names) {
    return SegmentNames::Kernel;
  }
  if (const auto names = SegmentNamesNamed(*wide.names)) {
    return *names;
  }
  RefuseWord("--names", *wide.names, "a naming", WordList(SegmentNamings()));
}

bool BigEndian(const WideOptions& wide) {
  if (!wide.byteOrder) {
    return false;
  }
  // The condition tests whether the word was found, not its value: "little" is a match that holds
  // false.
  if (const auto big = ChoiceNamed(kByteOrders, *wide.byteOrder)) {
    return *big;
  }
  RefuseWord("--byte-order", *wide.byteOrder, "a byte order", WordList(kByteOrders));
}

// An explicit --segments settles the kind and the wirings are not consulted; otherwise each wiring
// may imply one, and a later one that does replaces an earlier one.
DigitKind ResolveKind(const WideOptions& wide, std::initializer_list<const std::string*> wirings) {
  std::optional<DigitKind> kind;
  if (wide.segments) {
    kind = DigitKindNamed(*wide.segments);
    if (!kind) {
      RefuseWord("--segments", *wide.segments, "a kind of digit", WordList(DigitKinds()));
    }
  } else {
    for (const std::string* wiring : wirings) {
      // Callers may pass null for a wiring, which then implies nothing.
      if (wiring == nullptr) {
        continue;
      }
      if (const auto implied = WidePresetKind(*wiring)) {
        kind = implied;
      } else if (wiring->find(',') != std::string::npos && !ParseWiring(*wiring).ok()) {
        // A list of names that is no seven-segment wiring: the kind whose names it uses.
        const SegmentNames names = NamesOf(wide);
        // Sixteen is tried first, so a list that parses for both kinds counts as sixteen. A list
        // that parses for neither leaves the kind as it was.
        if (ParseWideWiring(DigitKind::Sixteen, *wiring, names).ok()) {
          kind = DigitKind::Sixteen;
        } else if (ParseWideWiring(DigitKind::Fourteen, *wiring, names).ok()) {
          kind = DigitKind::Fourteen;
        }
      }
    }
  }
  // Reached with an explicit 7 as well as with nothing implied, so options for wide digits are
  // refused in both cases; the first one found is reported.
  if (kind.value_or(DigitKind::Seven) == DigitKind::Seven) {
    const std::string wideKinds = WordList(WideKinds(), ", ", " or ");
    if (wide.names) {
      throw UsageError("--names " + Quoted(*wide.names) +
                       ": seven segments have one naming; give --segments " + wideKinds);
    }
    if (wide.byteOrder) {
      throw UsageError("--byte-order " + Quoted(*wide.byteOrder) +
                       ": seven-segment codes are one byte; give --segments " + wideKinds);
    }
    if (wide.map) {
      throw UsageError("--map: a map_seg14 file is for --segments 14");
    }
    if (wide.font) {
      throw UsageError("--font " + Quoted(*wide.font) + ": a font of " + wideKinds +
                       " segments; give --segments");
    }
    return DigitKind::Seven;
  }
  // Never empty here, because an unset kind counted as seven above and has returned.
  return *kind;
}

}  // namespace segcode::cli
