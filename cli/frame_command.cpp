// One frame: the text placed on the board and written in the driver's byte order, for boards of
// every kind of digit; the frame writer and the splitting of the text are the kind's own.
#include "frame_command.h"

#include <unistd.h>

#include <memory>

#include "animate_command.h"
#include "board/board_text.h"
#include "board/frame_writer.h"
#include "board/wide_board_text.h"
#include "board/wide_frame_writer.h"
#include "digit/segment_art.h"
#include "failure.h"
#include "formats.h"
#include "input.h"
#include "output_options.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// Where the text is: none, or "-", reads standard input.
bool FromInput(const std::vector<std::string>& texts) {
  return texts.empty() || (texts.size() == 1 && texts[0] == "-");
}

// The texts given as arguments, joined with one space.
std::string Joined(const std::vector<std::string>& texts) {
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    text += i == 0 ? "" : " ";
    text += texts[i];
  }
  return text;
}

// The board's digits of the text, split as it is read, so that a text longer than the board is
// refused at its first digit too many, however much of it standard input still holds; both
// splitters skip line ends, so a line end of standard input adds nothing. Throws DataError for too
// many digits (`hint` ends the message); returns nothing where `split` fails (see its error()).
template <typename Cell, typename Split>
std::optional<std::vector<Cell>> CellsOf(const std::vector<std::string>& texts, Split& split,
                                         std::size_t digits, std::string_view hint) {
  std::vector<Cell> cells;
  const auto tooMany = [&] {
    if (cells.size() > digits) {
      throw DataError("TEXT: the text has more than " + std::to_string(digits) +
                      " digits, the board " + std::to_string(digits) + std::string(hint));
    }
  };
  const auto feed = [&](std::string_view text) {
    while (!text.empty()) {
      // A byte hands over at most one digit, so this much of the text reaches the first digit
      // too many at its very end, if at all: the text past it is never read, and whether it is
      // the error does not depend on how the input arrives.
      const std::string_view piece = text.substr(0, digits + 1 - cells.size());
      text.remove_prefix(piece.size());
      const std::size_t start = cells.size();
      cells.resize(start + piece.size());
      const std::optional<Cell*> end = split.FeedInto(piece, cells.data() + start);
      if (!end) {
        return false;
      }
      cells.resize(static_cast<std::size_t>(*end - cells.data()));
      tooMany();
    }
    return true;
  };
  if (FromInput(texts)) {
    Input input(STDIN_FILENO);
    for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
      if (!feed(piece)) {
        return std::nullopt;
      }
    }
  } else {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if ((i > 0 && !feed(" ")) || !feed(texts[i])) {
        return std::nullopt;
      }
    }
  }
  if (!split.Finish(cells)) {
    return std::nullopt;
  }
  tooMany();
  return cells;
}

// The segments each cell lights, as the reader sees them.
DigitMask LitOf(const BoardCell& cell) { return cell.lit; }
DigitMask LitOf(DigitMask cell) { return cell; }

// Splits the text into the board's digits with `split`, places them and writes the image, or its
// art.
template <typename Writer, typename Split>
void WriteFrame(const FrameOptions& options, const Board& board, const Display& display,
                const Writer& writer, Split& split, Output& out) {
  const Align align = ResolveAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Frame);
  Heading heading;
  heading.name = CheckArrayOptions(format, options.name, kFrameName, options.progmem);
  heading.progmem = options.progmem;
  const auto cells = CellsOf<typename Writer::Cell>(options.texts, split, board.Digits(),
                                                    " (animate --scroll shows it all)");
  if (!cells) {
    throw DataError("TEXT: " + split.error());
  }
  const auto placed = writer.Place(*cells, align);
  if (!placed) {
    throw DataError("TEXT: " + placed.error());
  }
  std::vector<std::uint8_t> image(writer.Bytes());
  writer.Write(*placed, image.data());

  std::string written;
  if (options.art) {
    std::vector<DigitMask> shapes;
    for (const auto& cell : *placed) {
      shapes.push_back(LitOf(cell));
    }
    written = ArtOf(display.kind, shapes, display.mounting);
  } else {
    heading.comment = BoardComment(board, display);
    WriterOf(format).image(written, heading, image);
  }
  out.Append(written);
  out.LineDone();
}

}  // namespace

void RunFrame(const FrameOptions& options, Output& out) {
  if (options.scroll) {
    AnimateOptions animate{};
    animate.board = options.board;
    animate.display = options.display;
    animate.fontGiven = options.fontGiven;
    animate.leds = options.leds;
    animate.scroll = FromInput(options.texts) ? "-" : Joined(options.texts);
    animate.format = options.format;
    animate.name = options.name;
    animate.progmem = options.progmem;
    animate.art = options.art;
    RunAnimate(animate, false, out);
    return;
  }
  const Board board = ResolveBoard(options.board);
  const Display display = ResolveForBoard(options.display, options.fontGiven, board);
  const DigitFont font = display.MakeFont();
  const std::uint64_t leds = ParseLeds(options.leds, board);
  if (display.kind == DigitKind::Seven) {
    const FrameWriter writer(board, display.wiring.Seven(), display.polarity, display.mounting,
                             display.point, leds);
    BoardText split(font.Seven());
    WriteFrame(options, board, display, writer, split, out);
    return;
  }
  const WideFrameWriter writer(board, display.wiring, display.polarity, display.mounting,
                               display.point, leds);
  // A point asks for a dp; held by --dp, it asks nothing.
  const bool refuse = display.point == PointMode::AsDrawn && !display.wiring.HasDp();
  WideBoardText split(font, refuse ? WidePoints::Refuse : WidePoints::LightDp,
                      display.wiring.Name());
  WriteFrame(options, board, display, writer, split, out);
}

Runner SetUpFrame(OptionSet& options) {
  auto frame = std::make_shared<FrameOptions>();
  AddBoardOptions(options, frame->board);
  AddDisplayOptions(options, frame->display);
  SayBoardWiring(options);
  SayBoardFont(options);
  AddMountingOptions(options, frame->display, true);
  AddAlign(options, frame->align);
  AddFormat(options, frame->format, Command::Frame);
  AddProgmem(options, frame->progmem);
  AddName(options, frame->name);
  AddLeds(options, frame->leds);
  options.Flag("--art", frame->art, "Draw the digits the board shows instead");
  options.Flag("--scroll", frame->scroll,
               "A text of any length as a marquee's frames, as animate --scroll writes them");
  options.Operands("TEXT", frame->texts, "Texts, joined with one space; - reads standard input");
  return [frame, fontGiven = options.Given("--font")](Output& out) {
    frame->fontGiven = fontGiven();
    RunFrame(*frame, out);
  };
}

}  // namespace segcode::cli
