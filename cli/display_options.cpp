// Checking the shared options.
#include "display_options.h"
#include "quoting.h"

#include "failure.h"
#include "formats.h"

namespace segcode::cli {

Display Resolve(const DisplayOptions& options) {
  const Expected<Wiring> wiring = ParseWiring(options.wiring);
  if (!wiring) {
    throw UsageError("--wiring " + QuotedText(options.wiring) + ": " + wiring.error());
  }
  return {*wiring, options.anode ? Polarity::CommonAnode : Polarity::CommonCathode,
          ShapeVariants{options.noTails, options.hookedSeven},
          Mounting{options.rotate, options.mirror, options.reverse}};
}

std::string Quoted(char32_t character) {
  const std::string label = character == U' ' ? " " : CharacterLabel(character);
  return label.starts_with("U+") ? label : "'" + label + "'";
}

}  // namespace segcode::cli
