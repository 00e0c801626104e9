// Animations made on the fly, a frame at a time, so that any number of frames takes the same
// memory: a spinner, a chase round the board's edge and a blinking text.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board_text.h"
#include "frame_writer.h"

namespace segcode {

/// The animations that are made rather than read.
enum class AnimationKind : std::uint8_t {
  Spinner,  ///< one segment running round every digit: a, b, c, d, e, f
  Chase,    ///< one segment running round the board's edge, along the top left to right
  Blink,    ///< the text, then the board dark
};

/// Makes the frames of an animation one by one.
class Animation {
public:
  /// An animation of `frames` frames, or of one cycle when `frames` is 0. `cells` are the
  /// placed cells of the text to blink (see FrameWriter::Place); the other kinds ignore them.
  Animation(const FrameWriter& writer, AnimationKind kind, std::uint64_t frames,
            std::vector<BoardCell> cells = {});

  /// The frames of one cycle.
  [[nodiscard]] std::uint64_t Cycle() const;
  /// The frames in all.
  [[nodiscard]] std::uint64_t Frames() const { return frames_; }

  /// Writes the next frame into `image` (Bytes() long); false when all frames are written.
  bool Next(std::uint8_t* image);
  /// The cells of the frame Next() wrote last, as the reader sees them.
  [[nodiscard]] std::span<const BoardCell> Cells() const { return cells_; }

private:
  const FrameWriter* writer_;
  AnimationKind kind_;
  std::uint64_t frames_;
  std::uint64_t next_ = 0;
  std::vector<BoardCell> text_;
  std::vector<BoardCell> cells_;
};

/// A marquee: the text enters from the right, one digit a frame, until its last digit reaches
/// the left; a text of n digits on d makes n + d - 1 frames. It is fed a piece at a time and
/// keeps only the board's width of it.
class Scroller {
public:
  Scroller(const FrameWriter& writer, const Font& font);

  /// Feeds the next piece of the text, calling `frame(const std::uint8_t* image)` for every frame
  /// it completes. Returns false at an error in the text (see error()).
  template <typename OnFrame>
  bool Feed(std::string_view bytes, OnFrame&& frame) {
    pieceCells_.clear();
    if (!text_.Feed(bytes, pieceCells_)) {
      return false;
    }
    Shift(pieceCells_, frame);
    return true;
  }

  /// Ends the text and writes the last frames.
  template <typename OnFrame>
  bool Finish(OnFrame&& frame) {
    pieceCells_.clear();
    if (!text_.Finish(pieceCells_)) {
      return false;
    }
    Shift(pieceCells_, frame);
    if (shifted_ != 0) {
      pieceCells_.assign(window_.size() - 1, BoardCell{});
      Shift(pieceCells_, frame);
    }
    return true;
  }

  [[nodiscard]] const std::string& error() const { return text_.error(); }
  /// The cells of the last frame, as the reader sees them.
  [[nodiscard]] std::span<const BoardCell> Window() const { return window_; }

private:
  template <typename OnFrame>
  void Shift(const std::vector<BoardCell>& cells, OnFrame& frame) {
    const std::size_t last = window_.size() - 1;
    for (const BoardCell& cell : cells) {
      std::copy(window_.begin() + 1, window_.end(), window_.begin());
      window_[last] = cell;
      writer_->Write(window_, image_.data());
      frame(static_cast<const std::uint8_t*>(image_.data()));
    }
    shifted_ += cells.size();
  }

  const FrameWriter* writer_;
  BoardText text_;
  std::vector<BoardCell> window_;
  std::vector<BoardCell> pieceCells_;
  std::vector<std::uint8_t> image_;
  std::uint64_t shifted_ = 0;
};

}  // namespace segcode
