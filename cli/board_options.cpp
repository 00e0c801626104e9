// Adding and reading the board options, and the display of the board's digits.
#include "board_options.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

#include "choice.h"
#include "failure.h"
#include "option_set.h"
#include "small_file.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// A board file is a few lines; anything larger is not one.
constexpr std::size_t kMaxBoardFile = std::size_t{64} * 1024;

// Preset names are read in any case, as the words of a description are.
bool IsPreset(std::string_view text) {
  // A match needs the whole name: the four-iterator std::equal also compares lengths, so neither a
  // prefix nor an empty text passes for a longer name. Only the typed side is lowered, so a name
  // in the table must itself be lower case to be found. The cast to unsigned char is needed
  // because std::tolower is undefined for negative values other than EOF.
  for (const BoardPreset& preset : BoardPresets()) {
    if (std::equal(
            text.begin(), text.end(), preset.name.begin(), preset.name.end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Declares the options without judging them: that --board excludes the other four is checked in
// ResolveBoard, once all values are known.
void AddBoardOptions(OptionSet& options, BoardOptions& board) {
  options.Value("-b,--board", board.board,
                "A preset (" + WordList(BoardPresets()) +
                    "), a description such as 'digits=4 colon=dp2', or a file holding one",
                "BOARD", Words(BoardPresets()));
  options.Value("--digits", board.digits, "Without --board: the number of digits", "N");
  options.Value("--order", board.order,
                "Without --board: the memory place of each digit from the left, such as "
                "2,1,0,5,4,3",
                "LIST");
  options.Value("--offsets", board.offsets,
                "Without --board: the byte of each digit from the left, such as 0,2,6,8", "LIST");
  options.Value("--colon", board.colon,
                "Without --board: the colon's bit, BYTE.BIT such as 4.1, or dpN for digit N's dp",
                "PLACE");
}

void AddLeds(OptionSet& options, std::optional<std::string>& leds) {
  options.Value("--leds", leds,
                "The board's LEDs from the first, 1 lit and 0 dark, such as 10000001", "BITS");
}

void SayBoardFont(OptionSet& options) {
  std::vector<std::string> names;
  for (const TypefaceName& typeface : Typefaces()) {
    names.emplace_back(typeface.name);
  }
  std::vector<std::string> wide;
  // Typefaces for fourteen segments are listed apart, as the two kinds of digit have their own
  // lists.
  for (const TypefaceName& typeface : Typefaces(DigitKind::Fourteen)) {
    wide.emplace_back(typeface.name);
  }
  const auto list = [](const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
      text += (text.empty() ? "" : ", ") + word;
    }
    return text;
  };
  options.Redescribe("--font", "The font: the board's (default), " + list(names) +
                                   "; on 14 segments " + list(wide));
}

void AddAlign(OptionSet& options, std::string& align) {
  options.Value("--align", align, "Where a text shorter than the board goes: " + HelpList(Aligns()),
                "SIDE", Words(Aligns()));
}

// Needs no return after the refusal, since RefuseWord is declared noreturn and always throws.
Align ResolveAlign(const std::string& text) {
  if (const auto align = AlignNamed(text)) {
    return *align;
  }
  RefuseWord("--align", text, "a choice", WordList(Aligns()));
}

Board ResolveBoard(const BoardOptions& options) {
  // Presence counts here, not content: an option given with an empty value still makes this true,
  // and so still conflicts with --board.
  const bool words = options.digits || options.order || options.offsets || options.colon;
  if (options.board && words) {
    throw UsageError("--board: give either --board or --digits, --order, --offsets and --colon");
  }
  if (options.board) {
    const std::string& text = *options.board;
    std::string description = text;
    // A preset name wins over a file of the same name, which can still be reached by a path such
    // as ./NAME. Text with "=" is taken as a description and never opened, so a path containing
    // "=" cannot name a board file.
    if (!IsPreset(text) && text.find('=') == std::string::npos) {
      SmallFile file = ReadSmallFile(text, kMaxBoardFile);
      if (file.status == SmallFile::Status::Directory) {
        throw UsageError("--board " + Quoted(text) + ": a directory, not a board file");
      }
      if (file.status == SmallFile::Status::Unreadable) {
        throw UsageError("--board " + Quoted(text) + ": neither a preset (" +
                         WordList(BoardPresets()) +
                         "), a description such as digits=4, nor a file");
      }
      // Exactly 65536 bytes still pass; one more is refused before any parsing.
      if (file.bytes.size() > kMaxBoardFile) {
        throw UsageError("--board " + Quoted(text) + ": a board file is at most 64 KiB");
      }
      description = std::move(file.bytes);
    }
    // Preset names, descriptions and file contents all go through this one parser. Its error is
    // prefixed with what the user typed, so for a file the message shows the path and not the
    // contents.
    const Expected<Board> board = ParseBoard(description);
    if (!board) {
      throw UsageError("--board " + Quoted(text) + ": " + board.error());
    }
    return *board;
  }
  if (!words) {
    throw UsageError("a board is needed: give --board (such as " +
                     std::string(BoardPresets().front().name) + ") or --digits");
  }
  std::vector<BoardWord> given;
  // Options not given are left out instead of passed as empty words, so BoardOfWords sees just
  // what the user wrote. A value given as empty is passed on for it to judge.
  const auto add = [&given](std::string_view key, const std::optional<std::string>& value) {
    if (value) {
      given.push_back({key, *value});
    }
  };
  add("digits", options.digits);
  add("order", options.order);
  add("offsets", options.offsets);
  add("colon", options.colon);
  const Expected<Board> board = BoardOfWords(given);
  if (!board) {
    throw UsageError("the board options: " + board.error());
  }
  return *board;
}

Display ResolveForBoard(const DisplayOptions& options, bool fontGiven, const Board& board) {
  DisplayOptions given = options;
  // The board's font replaces the one in the copied options only if the user gave none and the
  // layout names one; otherwise the font in `options` stands.
  if (!fontGiven && !board.Layout().font.empty()) {
    given.font = board.Layout().font;
  }
  Display display = Resolve(given, board.Layout().segments, SegmentNames::Kernel, board.Wiring());
  // Checked after resolving because the width comes from the finished display. Codes narrower than
  // the digit or equal to it pass: 8 bits fit an 8-bit digit, 16 do not.
  if (display.Width() > board.CodeBits()) {
    throw UsageError("--wiring " + Quoted(options.wiring.value_or("")) + ": codes of " +
                     std::to_string(display.Width()) + " bits do not fit the board's " +
                     std::to_string(board.CodeBits()) + "-bit digits");
  }
  return display;
}

std::uint64_t ParseLeds(const std::optional<std::string>& text, const Board& board) {
  // Without --leds the result is all dark, also for a board that has no LEDs; giving --leds for
  // such a board is an error.
  if (!text) {
    return 0;
  }
  // A frame holds the state of the first 64 LEDs.
  const std::size_t count = std::min<std::size_t>(board.Layout().leds.size(), 64);
  if (count == 0) {
    throw UsageError("--leds " + Quoted(*text) + ": the board has no LEDs");
  }
  // The cap of 64 on `count` also keeps the shift below in range. Fewer characters than LEDs are
  // accepted, and the remaining LEDs stay dark; an empty text gives 0.
  if (text->size() > count || text->find_first_not_of("01") != std::string::npos) {
    throw UsageError("--leds " + Quoted(*text) + ": up to " + std::to_string(count) +
                     " of 1 (lit) and 0 (dark), the first LED first");
  }
  std::uint64_t leds = 0;
  for (std::size_t i = 0; i < text->size(); ++i) {
    // Character i sets bit i, so the text reads from the lowest bit up: "011" gives 0x6 and
    // "10000001" gives 0x81. The widening to 64 bits must come before the shift, or LEDs past the
    // width of int would be lost.
    leds |= static_cast<std::uint64_t>((*text)[i] == '1') << i;
  }
  return leds;
}

std::string BoardWords(const Board& board) {
  // Works on a copy, so the caller's board keeps its wiring and font.
  BoardLayout layout = board.Layout();
  layout.wiring.reset();
  layout.font.clear();
  return Board::Make(std::move(layout))->Description();
}

std::string BoardComment(const Board& board, const Display& display) {
  // The font is the board's own or --font's; what is drawn otherwise the codes show.
  const std::string font = display.typeface == Typeface::Segcode
                               ? std::string()
                               : " Font " + std::string(TypefaceNameOf(display.typeface)) + ".";
  return "Board: " + BoardWords(board) + ". " +
         WiringText(display.wiring, display.polarity, display.names, WiringPlace::Board) + font;
}

}  // namespace segcode::cli
