// One frame: the text placed on the board and written in the driver's byte order, for boards of
// every kind of digit; the frame writer and the splitting of the text are the kind's own.
#include "frame_command.h"

#include <unistd.h>

#include <memory>

#include "animate_command.h"
#include "board/frame_writer.h"
#include "board/wide_frame_writer.h"
#include "digit/segment_art.h"
#include "failure.h"
#include "formats.h"
#include "input.h"
#include "output_options.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// A text from standard input is one frame, so its line end is not part of it.
std::string TextOf(const std::vector<std::string>& texts) {
  if (texts.empty() || (texts.size() == 1 && texts[0] == "-")) {
    Input input(STDIN_FILENO);
    std::string text;
    for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
      text += piece;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
      text.pop_back();
    }
    return text;
  }
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    text += i == 0 ? "" : " ";
    text += texts[i];
  }
  return text;
}

// --leds: a 1 or 0 for each LED from the first, as many as the board has or fewer.
std::uint64_t ParseLeds(const std::optional<std::string>& text, const Board& board) {
  if (!text) {
    return 0;
  }
  const std::size_t count = board.Layout().leds.size();
  if (count == 0) {
    throw UsageError("--leds " + Quoted(*text) + ": the board has no LEDs");
  }
  if (text->size() > count || text->find_first_not_of("01") != std::string::npos) {
    throw UsageError("--leds " + Quoted(*text) + ": up to " + std::to_string(count) +
                     " of 1 (lit) and 0 (dark), the first LED first");
  }
  std::uint64_t leds = 0;
  for (std::size_t i = 0; i < text->size(); ++i) {
    leds |= static_cast<std::uint64_t>((*text)[i] == '1') << i;
  }
  return leds;
}

// The segments each cell lights, as the reader sees them.
DigitMask LitOf(const BoardCell& cell) { return cell.lit; }
DigitMask LitOf(DigitMask cell) { return cell; }

// Places the cells of the text on the board and writes its image, or its art.
template <typename Writer, typename Cells>
void WriteFrame(const FrameOptions& options, const Board& board, const Display& display,
                const Writer& writer, const Cells& cells, Output& out) {
  const Align align = ResolveAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Frame);
  Heading heading;
  heading.name = CheckArrayOptions(format, options.name, kFrameName, options.progmem);
  heading.progmem = options.progmem;
  const std::uint64_t leds = ParseLeds(options.leds, board);
  if (!cells) {
    throw DataError("TEXT: " + cells.error());
  }
  const auto placed = writer.Place(*cells, align);
  if (!placed) {
    throw DataError("TEXT: " + placed.error() +
                    (cells->size() > writer.Digits() ? " (animate --scroll shows it all)" : ""));
  }
  std::vector<std::uint8_t> image(writer.Bytes());
  writer.Write(*placed, image.data(), leds);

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
    if (options.leds) {
      throw UsageError("--leds: a marquee's LEDs stay dark");
    }
    AnimateOptions animate;
    animate.board = options.board;
    animate.display = options.display;
    const bool fromInput =
        options.texts.empty() || (options.texts.size() == 1 && options.texts[0] == "-");
    animate.scroll = fromInput ? "-" : TextOf(options.texts);
    animate.format = options.format;
    animate.name = options.name;
    animate.progmem = options.progmem;
    animate.art = options.art;
    RunAnimate(animate, false, out);
    return;
  }
  const Board board = ResolveBoard(options.board);
  const Display display = ResolveForBoard(options.display, board);
  const std::string text = TextOf(options.texts);
  const DigitFont font = display.MakeFont();
  if (display.kind == DigitKind::Seven) {
    const FrameWriter writer(board, display.wiring.Seven(), display.polarity, display.mounting,
                             display.point);
    WriteFrame(options, board, display, writer, BoardCells(text, font.Seven()), out);
    return;
  }
  const WideFrameWriter writer(board, display.wiring, display.polarity, display.mounting,
                               display.point);
  // A point asks for a dp; held by --dp, it asks nothing.
  const bool refuse = display.point == PointMode::AsDrawn && !display.wiring.HasDp();
  WriteFrame(options, board, display, writer,
             WideBoardCells(text, font, refuse ? WidePoints::Refuse : WidePoints::LightDp,
                            display.wiring.Name()),
             out);
}

Runner SetUpFrame(OptionSet& options) {
  auto frame = std::make_shared<FrameOptions>();
  AddBoardOptions(options, frame->board);
  AddDisplayOptions(options, frame->display);
  SayBoardWiring(options);
  AddMountingOptions(options, frame->display, true);
  AddAlign(options, frame->align);
  AddFormat(options, frame->format, Command::Frame);
  AddProgmem(options, frame->progmem);
  AddName(options, frame->name);
  options.Value("--leds", frame->leds,
                "The board's LEDs from the first, 1 lit and 0 dark, such as 10000001", "BITS");
  options.Flag("--art", frame->art, "Draw the digits the board shows instead");
  options.Flag("--scroll", frame->scroll,
               "A text of any length as a marquee's frames, as animate --scroll writes them");
  options.Operands("TEXT", frame->texts, "Texts, joined with one space; - reads standard input");
  return [frame](Output& out) { RunFrame(*frame, out); };
}

}  // namespace segcode::cli
