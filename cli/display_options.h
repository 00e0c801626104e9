// The options every command shares: the wiring, the polarity and the shape variants, as given on
// the command line and as checked values.
#pragma once

#include <string>
#include <string_view>

#include "font.h"
#include "mounting.h"
#include "segment_code.h"
#include "wiring.h"

namespace segcode::cli {

/// The shared options as the command line gives them.
struct DisplayOptions {
  std::string wiring{kOrderDpA};
  bool anode = false;
  bool noTails = false;
  bool hookedSeven = false;
  bool rotate = false;
  bool mirror = false;
  bool reverse = false;
};

/// The shared options checked.
struct Display {
  Wiring wiring;
  Polarity polarity;
  ShapeVariants variants;
  Mounting mounting;
};

/// Checks the options; throws UsageError naming --wiring when the wiring is wrong.
Display Resolve(const DisplayOptions& options);

/// Reads the wiring `text` given with `option`; throws UsageError naming the option.
Wiring ResolveWiring(const std::string& text, std::string_view option);

}  // namespace segcode::cli
