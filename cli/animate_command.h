// segcode-cli animate: frames over time for a board, a marquee or a made animation, written as
// they are made so that any number of them takes the same memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board_options.h"
#include "display_options.h"
#include "option_set.h"
#include "output.h"

namespace segcode::cli {

struct AnimateOptions {
  BoardOptions board;
  DisplayOptions display;
  bool fontGiven = false;
  /// The board's LEDs from the first, held in every frame: "1" lit, "0" dark.
  std::optional<std::string> leds;
  /// The marquee's text; "-" reads standard input.
  std::optional<std::string> scroll;
  bool spinner = false;
  bool chase = false;
  std::optional<std::string> blink;
  /// The frames of a made animation: its cycle repeated, cut where the count ends.
  std::optional<std::uint64_t> frames;
  unsigned stepMs = 200;
  std::string align = "left";
  std::string format = "hex";
  std::optional<std::string> name;
  bool progmem = false;
  bool art = false;
  bool play = false;
};

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpAnimate(OptionSet& options);

/// Runs the command; `terminal` says whether standard output is a terminal that takes the cursor
/// controls --play plays with.
/// Throws UsageError for the options, DataError for a text the board cannot show.
void RunAnimate(const AnimateOptions& options, bool terminal, Output& out);

}  // namespace segcode::cli
