// The options that name a board: a preset, a description or a file with one, or the few words
// given as options of their own; and the display of its digits, of any kind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/align.h"
#include "board/board.h"
#include "display_options.h"

namespace segcode::cli {

/// The default names of the C array or Python tuple of one frame and of several.
inline constexpr std::string_view kFrameName = "segcode_frame";
inline constexpr std::string_view kFramesName = "segcode_frames";

/// The board options as the command line gives them.
struct BoardOptions {
  std::optional<std::string> board;
  std::optional<std::string> digits;
  std::optional<std::string> order;
  std::optional<std::string> offsets;
  std::optional<std::string> colon;
};

class OptionSet;

/// Adds the board as --board (a preset, a description or a file) or as words of their own.
void AddBoardOptions(OptionSet& options, BoardOptions& board);
/// Adds --align.
void AddAlign(OptionSet& options, std::string& align);
/// Adds --leds.
void AddLeds(OptionSet& options, std::optional<std::string>& leds);
/// Says that --font is the board's own unless given.
void SayBoardFont(OptionSet& options);

/// Reads --align; throws UsageError.
Align ResolveAlign(const std::string& text);

/// Reads the board: --board's preset, description (words with "=") or file, or the words of
/// --digits, --order, --offsets and --colon. Throws UsageError naming the option.
Board ResolveBoard(const BoardOptions& options);

/// The display options for a board's digits, of the board's kind: its own wiring unless --wiring
/// was given, which must fit the board's digits, and its own font unless `fontGiven`. Throws
/// UsageError naming the option.
Display ResolveForBoard(const DisplayOptions& options, bool fontGiven, const Board& board);

/// Reads --leds: a 1 (lit) or 0 (dark) for each of the board's LEDs from the first, as many as
/// it has or fewer, as a bit an LED. Throws UsageError.
std::uint64_t ParseLeds(const std::optional<std::string>& text, const Board& board);

/// The board's description without its wiring and font, which the output names on their own.
std::string BoardWords(const Board& board);

/// How a C or Python heading describes the board and the digits.
std::string BoardComment(const Board& board, const Display& display);

}  // namespace segcode::cli
