// Adding and reading the board options, and the display of the board's digits.
#include "board_options.h"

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

bool IsPreset(std::string_view text) {
  for (const BoardPreset& preset : BoardPresets()) {
    if (preset.name == text) {
      return true;
    }
  }
  return false;
}

}  // namespace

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

void AddAlign(OptionSet& options, std::string& align) {
  options.Value("--align", align, "Where a text shorter than the board goes: " + HelpList(Aligns()),
                "SIDE", Words(Aligns()));
}

Align ResolveAlign(const std::string& text) {
  if (const auto align = AlignNamed(text)) {
    return *align;
  }
  RefuseWord("--align", text, "a choice", WordList(Aligns()));
}

Board ResolveBoard(const BoardOptions& options) {
  const bool words = options.digits || options.order || options.offsets || options.colon;
  if (options.board && words) {
    throw UsageError("--board: give either --board or --digits, --order, --offsets and --colon");
  }
  if (options.board) {
    const std::string& text = *options.board;
    std::string description = text;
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
      if (file.bytes.size() > kMaxBoardFile) {
        throw UsageError("--board " + Quoted(text) + ": a board file is at most 64 KiB");
      }
      description = std::move(file.bytes);
    }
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

Display ResolveForBoard(const DisplayOptions& options, const Board& board) {
  Display display = Resolve(options, board.Layout().segments, SegmentNames::Kernel, board.Wiring());
  if (display.Width() > board.CodeBits()) {
    throw UsageError("--wiring " + Quoted(options.wiring.value_or("")) + ": codes of " +
                     std::to_string(display.Width()) + " bits do not fit the board's " +
                     std::to_string(board.CodeBits()) + "-bit digits");
  }
  return display;
}

std::string BoardWords(const Board& board) {
  BoardLayout layout = board.Layout();
  layout.wiring.reset();
  return Board::Make(std::move(layout))->Description();
}

std::string BoardComment(const Board& board, const Display& display) {
  return "Board: " + BoardWords(board) + ". " +
         WiringText(display.wiring, display.polarity, display.names, WiringPlace::Board);
}

}  // namespace segcode::cli
