// The options that name a board: a preset, a description or a file with one, or the few words
// given as options of their own; and what frame and animate write for a board.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/align.h"
#include "board/board.h"
#include "digit/wide_wiring.h"
#include "display_options.h"
#include "formats.h"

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

/// The display options with the board's own font unless --font was given.
DisplayOptions WithBoardFont(DisplayOptions options, bool fontGiven, const Board& board);

/// The display options for a seven-segment board: its own wiring and font unless --wiring and
/// --font were given.
Display ResolveForBoard(const DisplayOptions& options, bool wiringGiven, bool fontGiven,
                        const Board& board);

/// Reads --leds: a 1 (lit) or 0 (dark) for each of the board's LEDs from the first, as many as
/// it has or fewer, as a bit an LED. Throws UsageError.
std::uint64_t ParseLeds(const std::optional<std::string>& text, const Board& board);

/// The board's description without its wiring, which the output names on its own.
std::string BoardWords(const Board& board);

/// How a C or Python heading describes the board and the digits.
std::string BoardComment(const Board& board, const Display& display);
/// The same for a board of fourteen- or sixteen-segment digits, and the font unless it is the
/// kind's own.
std::string WideBoardComment(const Board& board, const WideWiring& wiring, Polarity polarity,
                             std::string_view font);

/// Appends one frame's bytes in a streaming format (hex: "0x06 0xDB", raw: the bytes), with the
/// line end.
void AppendFrameCodes(std::string& out, Format format, std::span<const std::uint8_t> image);

/// "{0x06, 0xDB}" (c) or "(0x06, 0xDB)" (python).
void AppendFrameList(std::string& out, Format format, std::span<const std::uint8_t> image);

}  // namespace segcode::cli
