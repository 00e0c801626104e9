// One frame: the text placed on the board and written in the driver's byte order.
#include "frame_command.h"

#include <unistd.h>

#include "animate_command.h"
#include "board/wide_frame_writer.h"
#include "digit/segment_art.h"
#include "failure.h"
#include "input.h"
#include "text/plain_text.h"
#include "wide_commands.h"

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
  const Align align = ParseAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Frame);
  const std::string name = CheckArrayOptions(format, options.name, kFrameName, options.progmem);
  const WideFrameWriter writer(board, display.wiring, display.polarity, display.mounting,
                               display.point, ParseLeds(options.leds, board));
  // A point asks for a dp; held by --dp, it asks nothing.
  const bool refuse = display.point == PointMode::AsDrawn && !display.wiring.HasDp();
  const auto cells = WideBoardCells(TextOf(options.texts), display.font,
                                    refuse ? WidePoints::Refuse : WidePoints::LightDp);
  if (!cells) {
    throw DataError(
        "TEXT: " + cells.error() +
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

Align ParseAlign(const std::string& text) {
  if (text == kAlignChoices[0]) {
    return Align::Left;
  }
  if (text == kAlignChoices[1]) {
    return Align::Right;
  }
  throw UsageError("--align " + Quoted(text) + ": not a choice (left, right)");
}

void RunFrame(const FrameOptions& options, Output& out) {
  if (options.scroll) {
    AnimateOptions animate{};
    animate.board = options.board;
    animate.display = options.display;
    animate.wiringGiven = options.wiringGiven;
    animate.fontGiven = options.fontGiven;
    animate.leds = options.leds;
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
  if (board.Layout().segments != DigitKind::Seven) {
    RunWideFrame(options, board, out);
    return;
  }
  const Display display =
      ResolveForBoard(options.display, options.wiringGiven, options.fontGiven, board);
  const Align align = ParseAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Frame);
  const std::string name = CheckArrayOptions(format, options.name, kFrameName, options.progmem);

  const std::string text = TextOf(options.texts);
  const Font font = display.MakeFont();
  const FrameWriter writer(board, display.wiring, display.polarity, display.mounting, display.point,
                           ParseLeds(options.leds, board));
  const auto cells = BoardCells(text, font);
  if (!cells) {
    throw DataError("TEXT: " + cells.error());
  }
  const auto placed = writer.Place(*cells, align);
  if (!placed) {
    throw DataError("TEXT: " + placed.error() +
                    (cells->size() > writer.Digits() ? " (animate --scroll shows it all)" : ""));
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

}  // namespace segcode::cli
