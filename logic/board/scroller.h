// The marquee: a text of any length moving across a board from the right, a digit a frame, made
// a run of frames at a time from a bounded stretch of the text, for boards of any kind of digit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_text.h"
#include "board/frame_writer.h"
#include "board/wide_board_text.h"
#include "board/wide_frame_writer.h"

namespace segcode {

/// A marquee: the text enters from the right, one digit a frame, until its last digit reaches
/// the left; a text of n digits on d makes n + d - 1 frames. It is fed a piece at a time and
/// keeps a bounded stretch of it, whatever the size of the piece.
///
/// `Writer` writes the frames of the board (FrameWriter, WideFrameWriter) and `Text` splits the
/// text into the writer's cells (BoardText, WideBoardText).
template <typename Writer, typename Text>
class BasicScroller {
public:
  using Cell = typename Writer::Cell;

  /// A marquee on `writer`'s board of the text `Text(textArgs...)` splits.
  template <typename... TextArgs>
  explicit BasicScroller(const Writer& writer, const TextArgs&... textArgs)
      : writer_(&writer),
        text_(textArgs...),
        // The last cells of a text number at most a piece's more than the window's: a held-back
        // digit; the blanks after it need a window's.
        cells_(new Cell[kPiece + 2 * writer.Digits()]),
        used_(writer.Digits() - 1) {
    std::fill_n(cells_.get(), used_, Cell{});
  }

  /// Feeds the next piece of the text, calling `frames(const std::uint8_t* images, std::size_t
  /// count, std::span<const Cell> cells)` for each run of frames it completes: frame j of
  /// the run is images[j * Bytes()] on and shows cells[j] to cells[j + Digits() - 1]. Returns
  /// false at an error in the text (see error()).
  template <typename OnFrames>
  bool Feed(std::string_view bytes, OnFrames&& frames) {
    while (!bytes.empty()) {
      const std::string_view piece = bytes.substr(0, kPiece);
      bytes.remove_prefix(piece.size());
      const std::optional<Cell*> end = text_.FeedInto(piece, cells_.get() + used_);
      if (!end) {
        return false;
      }
      used_ = static_cast<std::size_t>(*end - cells_.get());
      Run(frames);
    }
    return true;
  }

  /// Ends the text and writes the last frames.
  template <typename OnFrames>
  bool Finish(OnFrames&& frames) {
    std::vector<Cell> last;
    if (!text_.Finish(last)) {
      return false;
    }
    std::copy(last.begin(), last.end(), cells_.get() + used_);
    used_ += last.size();
    Run(frames);
    if (started_) {
      std::fill_n(cells_.get() + used_, writer_->Digits() - 1, Cell{});
      used_ += writer_->Digits() - 1;
      Run(frames);
    }
    return true;
  }

  [[nodiscard]] std::string error() const { return text_.error(); }

private:
  // Text is split into pieces of at most this many bytes, so that the cells and images held stay
  // bounded; a byte is at most one cell.
  static constexpr std::size_t kPiece = 4096;

  // The frames of the cells that have come since the last run. Before the first, the board is
  // dark: the window starts with Digits() - 1 blanks.
  template <typename OnFrames>
  void Run(OnFrames& frames) {
    const std::size_t digits = writer_->Digits();
    if (!started_ && used_ > digits - 1) {
      started_ = true;
    }
    if (used_ < digits) {
      return;
    }
    const std::size_t count = used_ - (digits - 1);
    images_.resize(count * writer_->Bytes());
    const std::span<const Cell> cells(cells_.get(), used_);
    writer_->WriteRun(cells, count, images_.data());
    frames(static_cast<const std::uint8_t*>(images_.data()), count, cells);
    // The last Digits() - 1 cells start the next window.
    std::copy(cells_.get() + count, cells_.get() + used_, cells_.get());
    used_ = digits - 1;
  }

  const Writer* writer_;
  Text text_;
  // Room for the window's Digits() - 1 cells and a piece's, or the last cells; not cleared
  // first, as a vector would be. The first used_ are the text's, blanks before it.
  std::unique_ptr<Cell[]> cells_;
  std::size_t used_ = 0;
  std::vector<std::uint8_t> images_;
  bool started_ = false;
};

/// The marquee of seven-segment boards.
using Scroller = BasicScroller<FrameWriter, BoardText>;
/// The marquee of fourteen- and sixteen-segment boards.
using WideScroller = BasicScroller<WideFrameWriter, WideBoardText>;

}  // namespace segcode
