// segcode-cli frame: the memory image to write to a whole board for a text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/frame_writer.h"
#include "board_options.h"
#include "display_options.h"
#include "output.h"

namespace segcode::cli {

struct FrameOptions {
  BoardOptions board;
  DisplayOptions display;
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

/// The --align choices, for the help and the completions.
inline constexpr std::array<std::string_view, 2> kAlignChoices{"left", "right"};

/// Reads --align; throws UsageError.
Align ParseAlign(const std::string& text);

/// Runs the command, for boards of digits of every kind. Throws UsageError for the options,
/// DataError for a text the board cannot show.
void RunFrame(const FrameOptions& options, Output& out);

}  // namespace segcode::cli
