// Animations made on the fly, a frame at a time, so that any number of frames takes the same
// memory: a spinner, a chase round the board's edge and a blinking text, on boards of any kind
// of digit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/board_text.h"
#include "board/frame_writer.h"
#include "board/wide_frame_writer.h"

namespace segcode {

/// The animations that are made rather than read.
enum class AnimationKind : std::uint8_t {
  /// One segment running round every digit: a, b, c, d, e, f (on sixteen segments a1, a2, b, c,
  /// d2, d1, e, f).
  Spinner,
  /// One segment running round the board's edge, along the top left to right, down the right,
  /// back along the bottom and up the left; on sixteen segments each half bar is a step.
  Chase,
  Blink,  ///< the text, then the board dark
};

/// Makes the frames of an animation one by one; `Writer` is FrameWriter or WideFrameWriter.
template <typename Writer>
class BasicAnimation {
public:
  using Cell = typename Writer::Cell;

  /// An animation of `frames` frames, or of one cycle when `frames` is 0. `cells` are the
  /// placed cells of the text to blink (see Writer::Place); the other kinds ignore them.
  BasicAnimation(const Writer& writer, AnimationKind kind, std::uint64_t frames,
                 std::vector<Cell> cells = {});

  /// The frames of one cycle.
  [[nodiscard]] std::uint64_t Cycle() const;
  /// The frames in all.
  [[nodiscard]] std::uint64_t Frames() const { return frames_; }

  /// Writes the next frame into `image` (Bytes() long); false when all frames are written.
  bool Next(std::uint8_t* image);
  /// The cells of the frame Next() wrote last, as the reader sees them.
  [[nodiscard]] std::span<const Cell> Cells() const { return cells_; }

private:
  const Writer* writer_;
  AnimationKind kind_;
  // The outer segments clockwise from the top left: the top bar's (one or two), b and c, the
  // bottom bar's from the right, e and f.
  std::span<const std::uint8_t> ring_;
  std::uint64_t frames_;
  std::uint64_t next_ = 0;
  std::vector<Cell> text_;
  std::vector<Cell> cells_;
};

extern template class BasicAnimation<FrameWriter>;
extern template class BasicAnimation<WideFrameWriter>;

/// The animations of seven-segment boards.
using Animation = BasicAnimation<FrameWriter>;
/// The animations of fourteen- and sixteen-segment boards.
using WideAnimation = BasicAnimation<WideFrameWriter>;

}  // namespace segcode
