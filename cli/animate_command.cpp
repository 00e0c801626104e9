// Animations: every frame goes out as soon as it is made. The C and Python arrays say how many
// frames they hold before the first, so a marquee read from standard input is read whole for
// them; the other formats stream.
#include "animate_command.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "animation.h"
#include "failure.h"
#include "frame_command.h"
#include "input.h"
#include "scroller.h"

namespace segcode::cli {
namespace {

// Frames drawn side by side fill lines of about this many columns.
constexpr std::size_t kArtColumns = 80;
// Output goes out whenever this much is waiting.
constexpr std::size_t kFlushBytes = std::size_t{64} * 1024;
// Terminal controls for --play (ECMA-48): back up over the rows of a frame ("\x1b[3A" for three),
// clear a row.
constexpr std::string_view kControlStart = "\x1b[";
constexpr char kCursorUp = 'A';
constexpr std::string_view kClearRow = "\x1b[K";

std::vector<std::string> ArtRows(std::span<const BoardCell> cells, const Mounting& mounting,
                                 std::size_t width) {
  std::vector<SegmentMask> shapes;
  shapes.reserve(cells.size());
  for (const BoardCell& cell : cells) {
    shapes.push_back(cell.lit);
  }
  std::string art;
  AppendArt(art, shapes, mounting);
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

// Writes frames in the chosen form as they come.
class FrameSink {
public:
  FrameSink(Output& out, const AnimateOptions& options, std::string name, Format format,
            const Board& board, const Display& display, bool playing)
      : out_(out),
        options_(options),
        name_(std::move(name)),
        format_(format),
        board_(board),
        display_(display),
        playing_(playing),
        bytes_(board.Bytes()),
        artWidth_(board.Digits() * 4 + 1),
        perLine_(std::max<std::size_t>(1, (kArtColumns + 1) / (artWidth_ + 1))) {}

  void Begin(std::uint64_t frames) {
    if (options_.art || playing_) {
      return;
    }
    std::string head;
    const std::string step = name_ + "_STEP_MS";
    if (format_ == Format::C) {
      head += "/* " + BoardComment(board_, display_) + " */\n";
      head += "const unsigned " + step + " = " + std::to_string(options_.stepMs) + ";\n";
      head += "const uint8_t " + name_ + "[" + std::to_string(frames) + "][" +
              std::to_string(bytes_) + "]" + (options_.progmem ? " PROGMEM" : "") + " = {\n";
    } else if (format_ == Format::Python) {
      head += "# " + BoardComment(board_, display_) + "\n";
      head += step + " = " + std::to_string(options_.stepMs) + "\n";
      head += name_ + " = (\n";
    }
    Put(head);
  }

  void Frame(const std::uint8_t* image, std::span<const BoardCell> cells) {
    if (playing_) {
      Play(cells);
      return;
    }
    if (options_.art) {
      SideBySide(cells);
      return;
    }
    if (format_ == Format::Raw) {
      char8_t* const at = out_.Reserve(bytes_);
      std::memcpy(at, image, bytes_);
      out_.Commit(at + bytes_);
    } else if (format_ == Format::Hex) {
      char8_t* at = out_.Reserve(bytes_ * kMaxCodeBytes + 1);
      for (std::size_t i = 0; i < bytes_; ++i) {
        at = WriteCode<Format::Hex>(at, image[i], i == 0);
      }
      out_.Commit(WriteLineEnd<Format::Hex>(at));
    } else {
      std::string line = "    ";
      AppendFrameList(line, format_, {image, bytes_});
      line += ",\n";
      out_.Append(line);
    }
    Done();
  }

  // A run of frames from the marquee: frame j shows cells[j] to cells[j + digits - 1].
  void Frames(const std::uint8_t* images, std::size_t count, std::span<const BoardCell> cells,
              std::size_t digits) {
    if (format_ == Format::Raw && !options_.art && !playing_) {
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
      Put(format_ == Format::C ? "};\n" : format_ == Format::Python ? ")\n" : "");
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

  void SideBySide(std::span<const BoardCell> cells) {
    const auto rows = ArtRows(cells, display_.mounting, artWidth_);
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

  void Play(std::span<const BoardCell> cells) {
    const auto rows = ArtRows(cells, display_.mounting, 0);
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
  std::string name_;
  Format format_;
  const Board& board_;
  const Display& display_;
  bool playing_;
  std::size_t bytes_;
  std::size_t artWidth_;
  std::size_t perLine_;
  std::size_t sinceFlush_ = 0;
  std::vector<std::string> rows_;
  std::size_t inLine_ = 0;
  bool printedArt_ = false;
};

void Scroll(const AnimateOptions& options, const FrameWriter& writer, const Font& font,
            FrameSink& sink, bool countFirst) {
  Scroller scroller(writer, font);
  const std::size_t digits = writer.Digits();
  const auto frame = [&sink, digits](const std::uint8_t* images, std::size_t count,
                                     std::span<const BoardCell> cells) {
    sink.Frames(images, count, cells, digits);
  };
  const auto fail = [&scroller]() { throw DataError("--scroll: " + scroller.error()); };
  const auto framesOf = [&](std::string_view text) -> std::uint64_t {
    const auto cells = BoardCells(text, font);
    if (!cells) {
      throw DataError("--scroll: " + cells.error());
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
  if (board.Layout().segments != DigitKind::Seven) {
    throw UsageError("--board: animations are of seven-segment boards; frame writes one image of " +
                     std::to_string(static_cast<int>(board.Layout().segments)) + " segments");
  }
  const Display display = ResolveForBoard(options.display, options.wiringGiven, board);
  const Align align = ParseAlign(options.align);
  const Format format = ParseFormat(options.format, Command::Animate);
  const std::string name = CheckArrayOptions(format, options.name, kFramesName, options.progmem);
  const bool arrays = !options.art && (format == Format::C || format == Format::Python);

  const Font font = display.MakeFont();
  const FrameWriter writer(board, display.wiring, display.polarity, display.mounting,
                           display.point);
  // Off a terminal --play draws the frames side by side, as --art does.
  FrameSink sink(out, options, name, format, board, display, options.play && terminal);
  if (options.scroll) {
    Scroll(options, writer, font, sink, arrays);
    return;
  }
  std::vector<BoardCell> text;
  AnimationKind kind = AnimationKind::Spinner;
  if (options.chase) {
    kind = AnimationKind::Chase;
  } else if (options.blink) {
    kind = AnimationKind::Blink;
    const auto cells = BoardCells(*options.blink, font);
    if (!cells) {
      throw DataError("--blink: " + cells.error());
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
  Animation animation(writer, kind, options.frames.value_or(0), std::move(text));
  sink.Begin(animation.Frames());
  std::vector<std::uint8_t> image(writer.Bytes());
  while (animation.Next(image.data())) {
    sink.Frame(image.data(), animation.Cells());
  }
  sink.End();
}

}  // namespace segcode::cli
