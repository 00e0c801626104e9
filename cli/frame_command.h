// segcode-cli frame: the memory image to write to a whole board for a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board_options.h"
#include "display_options.h"
#include "option_set.h"
#include "output.h"

namespace segcode::cli {

struct FrameOptions {
  BoardOptions board;
  DisplayOptions display;
  /// True when --font was given, so that the board's own font does not count.
  bool fontGiven = false;
  std::string align = "left";
  std::string format = "hex";
  std::optional<std::string> name;
  bool progmem = false;
  bool art = false;
  /// The board's LEDs from the first: "1" lit, "0" dark.
  std::optional<std::string> leds;
  /// The text as a marquee's frames, as animate --scroll writes them.
  bool scroll = false;
  /// Joined with one space; none, or "-", reads standard input whole.
  std::vector<std::string> texts;
};

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpFrame(OptionSet& options);

/// Runs the command, for boards of digits of every kind. Throws UsageError for the options,
/// DataError for a text the board cannot show.
void RunFrame(const FrameOptions& options, Output& out);

}  // namespace segcode::cli
