// Checking the shared options.
#include "display_options.h"

#include "failure.h"
#include "plain_text.h"

namespace segcode::cli {

Wiring ResolveWiring(const std::string& text, std::string_view option) {
  const Expected<Wiring> wiring = ParseWiring(text);
  if (!wiring) {
    throw UsageError(std::string(option) + " " + Quoted(text) + ": " + wiring.error());
  }
  return *wiring;
}

Display Resolve(const DisplayOptions& options) {
  return {ResolveWiring(options.wiring, "--wiring"),
          options.anode ? Polarity::CommonAnode : Polarity::CommonCathode,
          ShapeVariants{options.noTails, options.hookedSeven},
          Mounting{options.rotate, options.mirror, options.reverse}};
}

}  // namespace segcode::cli
