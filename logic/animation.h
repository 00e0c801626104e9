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

}  // namespace segcode
