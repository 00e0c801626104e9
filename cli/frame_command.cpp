// One frame: the text placed on the board and written in the driver's byte order.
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
#include "input.h"
#include "output_options.h"
#include "text/plain_text.h"
#include "wide_commands.h"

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

// Writes the image in the chosen format, with the heading that describes board and wiring.
void WriteImage(Format format, const std::string& name, bool progmem, const std::string& comment,
                std::span<const std::uint8_t> image, std::string& written) {
  if (format == Format::C) {
    written += "/* " + comment + " */\n";
    written += "const uint8_t " + name + "[" + std::to_string(image.size()) + "]" +
               (progmem ? " PROGMEM" : "") + " = ";
    AppendFrameList(written, format, image);
    written += ";\n";
  } else if (format == Format::Python) {
    written += "# " + comment + "\n" + name + " = ";
    AppendFrameList(written, format, image);
    written += "\n";
  } else {
    AppendFrameCodes(written, format, image);
  }
}

// A board of fourteen- or sixteen-segment digits: the wide fonts and wirings, the same output.
void RunWideFrame(const FrameOptions& options, const Board& board, Output& out) {
  const DigitKind kind = board.Layout().segments;
  const WideDisplay display =
      ResolveWideDisplay(kind, WithBoardFont(options.display, options.fontGiven, board),
                         options.wiringGiven, board.CodeBits());
  const Align align = ResolveAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Frame);
  const std::string name = CheckArrayOptions(format, options.name, kFrameName, options.progmem);
  const WideFrameWriter writer(board, display.wiring, display.polarity, display.mounting,
                               display.point, ParseLeds(options.leds, board));
  // A point asks for a dp; held by --dp, it asks nothing.
  const bool refuse = display.point == PointMode::AsDrawn && !display.wiring.HasDp();
  WideBoardText split(display.font, refuse ? WidePoints::Refuse : WidePoints::LightDp);
  const auto cells = CellsOf<WideMask>(options.texts, split, board.Digits(), "");
  if (!cells) {
    throw DataError(
        "TEXT: " + split.error() +
        (refuse ? ", and wiring " + Quoted(display.wiring.Name()) + " drives none" : ""));
  }
  const auto placed = writer.Place(*cells, align);
  if (!placed) {
    throw DataError("TEXT: " + placed.error());
  }
  std::vector<std::uint8_t> image(writer.Bytes());
  writer.Write(*placed, image.data());
  std::string written;
  if (options.art) {
    written = ArtOf(kind, *placed, display.mounting);
  } else {
    WriteImage(format, name, options.progmem,
               WideBoardComment(board, display.wiring, display.polarity, display.font.name()),
               image, written);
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
    animate.wiringGiven = options.wiringGiven;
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
  if (board.Layout().segments != DigitKind::Seven) {
    RunWideFrame(options, board, out);
    return;
  }
  const Display display =
      ResolveForBoard(options.display, options.wiringGiven, options.fontGiven, board);
  const Align align = ResolveAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Frame);
  const std::string name = CheckArrayOptions(format, options.name, kFrameName, options.progmem);

  const Font font = display.MakeFont();
  const FrameWriter writer(board, display.wiring, display.polarity, display.mounting, display.point,
                           ParseLeds(options.leds, board));
  BoardText split(font);
  const auto cells =
      CellsOf<BoardCell>(options.texts, split, board.Digits(), " (animate --scroll shows it all)");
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
    std::vector<SegmentMask> shapes;
    for (const BoardCell& cell : *placed) {
      shapes.push_back(cell.lit);
    }
    AppendArt(written, shapes, display.mounting);
  } else {
    WriteImage(format, name, options.progmem, BoardComment(board, display), image, written);
  }
  out.Append(written);
  out.LineDone();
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
  return [frame, wiringGiven = options.Given("--wiring"),
          fontGiven = options.Given("--font")](Output& out) {
    frame->wiringGiven = wiringGiven();
    frame->fontGiven = fontGiven();
    RunFrame(*frame, out);
  };
}

}  // namespace segcode::cli
