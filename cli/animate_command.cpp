// Animations: every frame goes out as soon as it is made. The C and Python arrays say how many
// frames they hold before the first, so a marquee read from standard input is read whole for
// them; the other formats stream. Boards of every kind of digit share it all but the frame writer
// and the splitting of text, which are the kind's own.
#include "animate_command.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "board/animation.h"
#include "board/scroller.h"
#include "console.h"
#include "digit/segment_art.h"
#include "failure.h"
#include "formats.h"
#include "input.h"
#include "output_options.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// Frames drawn side by side fill lines of about this many columns.
constexpr std::size_t kLineColumns = 80;
// Output goes out whenever this much is waiting.
constexpr std::size_t kFlushBytes = std::size_t{64} * 1024;
// Terminal controls for --play (ECMA-48): back up over the rows of a frame ("\x1b[3A" for three,
// five for wide digits), clear a row.
constexpr std::string_view kControlStart = "\x1b[";
constexpr char kCursorUp = 'A';
constexpr std::string_view kClearRow = "\x1b[K";

// The segments each cell lights, as the reader sees them.
DigitMask LitOf(const BoardCell& cell) { return cell.lit; }
DigitMask LitOf(DigitMask cell) { return cell; }

// The art of a frame, as the digit commands draw the board's kind of digit.
template <typename Cell>
std::string ArtOfCells(std::span<const Cell> cells, DigitKind kind, const Mounting& mounting) {
  std::vector<DigitMask> shapes;
  shapes.reserve(cells.size());
  for (const Cell& cell : cells) {
    shapes.push_back(LitOf(cell));
  }
  return ArtOf(kind, shapes, mounting);
}

template <typename Cell>
std::vector<std::string> ArtRows(std::span<const Cell> cells, DigitKind kind,
                                 const Mounting& mounting, std::size_t width) {
  const std::string art = ArtOfCells(cells, kind, mounting);
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end = art.find('\n'); end != std::string::npos; end = art.find('\n', start)) {
    std::string row = art.substr(start, end - start);
    row.resize(std::max(row.size(), width), ' ');
    rows.push_back(std::move(row));
    start = end + 1;
  }
  return rows;
}

// Writes frames in the chosen form as they come; `comment` heads the C and Python arrays.
template <typename Cell>
class FrameSink {
public:
  FrameSink(Output& out, const AnimateOptions& options, Heading heading, Format format,
            const Board& board, const Mounting& mounting, bool playing)
      : out_(out),
        options_(options),
        heading_(std::move(heading)),
        writer_(WriterOf(format)),
        raw_(WriterOf(format).framesAreBytes),
        kind_(board.Layout().segments),
        mounting_(mounting),
        playing_(playing),
        bytes_(board.Bytes()),
        artWidth_(ArtWidth(kind_, board.Digits())),
        perLine_(std::max<std::size_t>(1, (kLineColumns + 1) / (artWidth_ + 1))) {}

  void Begin(std::uint64_t frames) {
    if (options_.art || playing_) {
      return;
    }
    std::string head;
    writer_.framesHead(head, heading_, FrameArray{frames, bytes_, options_.stepMs});
    Put(head);
  }

  void Frame(const std::uint8_t* image, std::span<const Cell> cells) {
    if (playing_) {
      Play(cells);
      return;
    }
    if (options_.art) {
      SideBySide(cells);
      return;
    }
    if (raw_) {
      // The frames are the bytes themselves.
      char8_t* const at = out_.Reserve(bytes_);
      std::memcpy(at, image, bytes_);
      out_.Commit(at + bytes_);
    } else {
      line_.clear();
      writer_.frame(line_, {image, bytes_});
      out_.Append(line_);
    }
    Done();
  }

  // A run of frames from the marquee: frame j shows cells[j] to cells[j + digits - 1].
  void Frames(const std::uint8_t* images, std::size_t count, std::span<const Cell> cells,
              std::size_t digits) {
    if (raw_ && !options_.art && !playing_) {
      out_.Append({reinterpret_cast<const char*>(images), count * bytes_});
      out_.LineDone();
      out_.WriteComplete();
      return;
    }
    for (std::size_t j = 0; j < count; ++j) {
      Frame(images + j * bytes_, cells.subspan(j, digits));
    }
  }

  void End() {
    if (options_.art && !playing_ && !rows_.empty()) {
      FlushArt();
    }
    if (!options_.art && !playing_) {
      std::string tail;
      writer_.framesTail(tail);
      Put(tail);
    }
  }

private:
  void Put(const std::string& text) {
    out_.Append(text);
    Done();
  }

  void Done() {
    out_.LineDone();
    if (++sinceFlush_ * bytes_ >= kFlushBytes) {
      out_.WriteComplete();
      sinceFlush_ = 0;
    }
  }

  void SideBySide(std::span<const Cell> cells) {
    const auto rows = ArtRows(cells, kind_, mounting_, artWidth_);
    rows_.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      rows_[r] += (inLine_ == 0 ? "" : " ") + rows[r];
    }
    if (++inLine_ == perLine_) {
      FlushArt();
    }
  }

  void FlushArt() {
    std::string text = printedArt_ ? "\n" : "";
    for (std::string& row : rows_) {
      while (!row.empty() && row.back() == ' ') {
        row.pop_back();
      }
      text += row + "\n";
    }
    rows_.clear();
    inLine_ = 0;
    printedArt_ = true;
    Put(text);
  }

  void Play(std::span<const Cell> cells) {
    const auto rows = ArtRows(cells, kind_, mounting_, 0);
    std::string text;
    if (printedArt_) {
      text.append(kControlStart).append(std::to_string(rows.size())) += kCursorUp;
    }
    for (const std::string& row : rows) {
      text += row + std::string(kClearRow) + "\n";
    }
    printedArt_ = true;
    out_.Append(text);
    out_.LineDone();
    out_.WriteComplete();
    std::this_thread::sleep_for(std::chrono::milliseconds(options_.stepMs));
  }

  Output& out_;
  const AnimateOptions& options_;
  Heading heading_;
  const FormatWriter& writer_;
  // Frames that are the images' bytes as they are go out without a copy.
  bool raw_;
  std::string line_;
  DigitKind kind_;
  Mounting mounting_;
  bool playing_;
  std::size_t bytes_;
  std::size_t artWidth_;
  std::size_t perLine_;
  std::size_t sinceFlush_ = 0;
  std::vector<std::string> rows_;
  std::size_t inLine_ = 0;
  bool printedArt_ = false;
};

// The marquee. `cellsOf(text)` splits a whole text into cells, to count the frames of an array;
// `failed(error)` is the error for a text the board cannot show.
template <typename ScrollerType, typename Writer, typename CellsOf, typename Failed,
          typename... TextArgs>
void Scroll(const AnimateOptions& options, const Writer& writer,
            FrameSink<typename Writer::Cell>& sink, bool countFirst, const CellsOf& cellsOf,
            const Failed& failed, const TextArgs&... textArgs) {
  using Cell = typename Writer::Cell;
  ScrollerType scroller(writer, textArgs...);
  const std::size_t digits = writer.Digits();
  const auto frame = [&sink, digits](const std::uint8_t* images, std::size_t count,
                                     std::span<const Cell> cells) {
    sink.Frames(images, count, cells, digits);
  };
  const auto fail = [&]() { failed("--scroll: " + scroller.error()); };
  const auto framesOf = [&](std::string_view text) -> std::uint64_t {
    const auto cells = cellsOf(text);
    if (!cells) {
      failed("--scroll: " + cells.error());
    }
    return cells->empty() ? 0 : cells->size() + writer.Digits() - 1;
  };
  const auto whole = [&](std::string_view text) {
    sink.Begin(countFirst ? framesOf(text) : 0);
    if (!scroller.Feed(text, frame) || !scroller.Finish(frame)) {
      fail();
    }
    sink.End();
  };
  if (!options.scroll) {
    throw std::logic_error("a marquee without its text");
  }
  if (*options.scroll != "-") {
    whole(*options.scroll);
    return;
  }
  Input input(STDIN_FILENO);
  if (countFirst) {
    std::string text;
    for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
      text += piece;
    }
    whole(text);
    return;
  }
  sink.Begin(0);
  for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
    if (!scroller.Feed(piece, frame)) {
      fail();
    }
  }
  if (!scroller.Finish(frame)) {
    fail();
  }
  sink.End();
}

// The made animations: a spinner, a chase, or --blink's text split by `cellsOf`.
template <typename Writer, typename CellsOf, typename Failed>
void Make(const AnimateOptions& options, Align align, const Writer& writer,
          FrameSink<typename Writer::Cell>& sink, const CellsOf& cellsOf, const Failed& failed) {
  using Cell = typename Writer::Cell;
  std::vector<Cell> text;
  AnimationKind kind = AnimationKind::Spinner;
  if (options.chase) {
    kind = AnimationKind::Chase;
  } else if (options.blink) {
    kind = AnimationKind::Blink;
    const auto cells = cellsOf(*options.blink);
    if (!cells) {
      failed("--blink: " + cells.error());
    }
    const auto placed = writer.Place(*cells, align);
    if (!placed) {
      throw DataError("--blink: " + placed.error());
    }
    text = *placed;
  }
  if (options.frames && *options.frames == 0) {
    throw UsageError("--frames: at least 1");
  }
  BasicAnimation<Writer> animation(writer, kind, options.frames.value_or(0), std::move(text));
  sink.Begin(animation.Frames());
  std::vector<std::uint8_t> image(writer.Bytes());
  while (animation.Next(image.data())) {
    sink.Frame(image.data(), animation.Cells());
  }
  sink.End();
}

// The options of the output, read after the display's.
struct Form {
  Align align;
  Format format;
  Heading heading;
  // Whether the output is an array, which says how many frames it holds first.
  bool arrays;
};

Form FormOf(const AnimateOptions& options) {
  const Align align = ResolveAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Animate);
  Heading heading;
  heading.name = CheckArrayOptions(format, options.name, kFramesName, options.progmem);
  heading.progmem = options.progmem;
  return {align, format, std::move(heading),
          !options.art && InfoOf(format).writing == Writing::WholeText};
}

// The animation on `writer`'s board; `cellsOf(text)` splits a whole text into its cells and
// `textArgs` are what the marquee's splitter takes.
template <typename ScrollerType, typename Writer, typename CellsOf, typename... TextArgs>
void AnimateWith(const AnimateOptions& options, const Board& board, const Display& display,
                 bool playing, const Writer& writer, Form form, const CellsOf& cellsOf, Output& out,
                 const TextArgs&... textArgs) {
  form.heading.comment = BoardComment(board, display);
  FrameSink<typename Writer::Cell> sink(out, options, form.heading, form.format, board,
                                        display.mounting, playing);
  const auto failed = [](const std::string& error) { throw DataError(error); };
  if (options.scroll) {
    Scroll<ScrollerType>(options, writer, sink, form.arrays, cellsOf, failed, textArgs...);
    return;
  }
  Make(options, form.align, writer, sink, cellsOf, failed);
}

}  // namespace

void RunAnimate(const AnimateOptions& options, bool terminal, Output& out) {
  const int kinds = (options.scroll ? 1 : 0) + (options.spinner ? 1 : 0) + (options.chase ? 1 : 0) +
                    (options.blink ? 1 : 0);
  if (kinds != 1) {
    throw UsageError(kinds == 0 ? "give one of --scroll, --spinner, --chase and --blink"
                                : "--scroll, --spinner, --chase and --blink: give only one");
  }
  if (options.scroll && options.frames) {
    throw UsageError("--frames: a marquee has the frames of its text");
  }
  if (options.play && !options.art) {
    throw UsageError("--play: only with --art");
  }
  const Board board = ResolveBoard(options.board);
  // Off a terminal --play draws the frames side by side, as --art does.
  const bool playing = options.play && terminal;
  const Display display = ResolveForBoard(options.display, options.fontGiven, board);
  const Form form = FormOf(options);
  const DigitFont font = display.MakeFont();
  const std::uint64_t leds = ParseLeds(options.leds, board);
  if (display.kind == DigitKind::Seven) {
    const Font& seven = font.Seven();
    const FrameWriter writer(board, display.wiring.Seven(), display.polarity, display.mounting,
                             display.point, leds);
    const auto cellsOf = [&seven](std::string_view text) { return BoardCells(text, seven); };
    AnimateWith<Scroller>(options, board, display, playing, writer, form, cellsOf, out, seven);
    return;
  }
  const WideFrameWriter writer(board, display.wiring, display.polarity, display.mounting,
                               display.point, leds);
  // A point asks for a dp; held by --dp, it asks nothing.
  const WidePoints points = display.point == PointMode::AsDrawn && !display.wiring.HasDp()
                                ? WidePoints::Refuse
                                : WidePoints::LightDp;
  const std::string wiring = display.wiring.Name();
  const auto cellsOf = [&](std::string_view text) {
    return WideBoardCells(text, font, points, wiring);
  };
  AnimateWith<WideScroller>(options, board, display, playing, writer, form, cellsOf, out, font,
                            points, wiring);
}

Runner SetUpAnimate(OptionSet& options) {
  auto animate = std::make_shared<AnimateOptions>();
  AddBoardOptions(options, animate->board);
  AddDisplayOptions(options, animate->display);
  SayBoardWiring(options);
  SayBoardFont(options);
  AddMountingOptions(options, animate->display, true);
  options.Value("--scroll", animate->scroll,
                "A marquee of TEXT entering from the right; - reads standard input", "TEXT");
  options.Flag("--spinner", animate->spinner, "One segment running round every digit");
  options.Flag("--chase", animate->chase, "One segment running round the board's edge");
  options.Value("--blink", animate->blink, "TEXT, then the board dark", "TEXT");
  options.Value("--frames", animate->frames,
                "The frames of a spinner, chase or blink (default: one cycle)", "N");
  options.Value("--step-ms", animate->stepMs,
                "Milliseconds a frame is shown (default 200): for --play and the arrays' constant",
                "MS");
  AddAlign(options, animate->align);
  AddFormat(options, animate->format, Command::Animate);
  AddProgmem(options, animate->progmem);
  AddName(options, animate->name);
  options.Flag("--art", animate->art, "Draw the frames side by side instead");
  options.Flag("--play", animate->play,
               "With --art on a terminal: play the frames one after another");
  AddLeds(options, animate->leds);
  return [animate, fontGiven = options.Given("--font")](Output& out) {
    animate->fontGiven = fontGiven();
    // Off a terminal, or on one that takes no cursor controls, --play draws as --art does.
    RunAnimate(*animate, animate->play && UseTerminalControls(STDOUT_FILENO), out);
  };
}

}  // namespace segcode::cli
