// The made animations.
#include "board/animation.h"

#include <array>
#include <type_traits>

namespace segcode {
namespace {

// Segment indexes of each kind (see DigitMask), clockwise round the digit from the top left.
constexpr std::array<std::uint8_t, 6> kRing{0, 1, 2, 3, 4, 5};             // a b c d e f, 7 and 14
constexpr std::array<std::uint8_t, 8> kSplitRing{0, 1, 2, 3, 5, 4, 6, 7};  // a1 a2 b c d2 d1 e f
// The sides of a digit: b and c on the right, e and f on the left.
constexpr std::size_t kSideSegments = 2;

template <typename Cell>
Cell OneSegment(std::size_t segment) {
  if constexpr (std::is_same_v<Cell, BoardCell>) {
    return BoardCell{static_cast<SegmentMask>(1U << segment), false};
  } else {
    return Cell{1} << segment;
  }
}

}  // namespace

template <typename Writer>
BasicAnimation<Writer>::BasicAnimation(const Writer& writer, AnimationKind kind,
                                       std::uint64_t frames, std::vector<Cell> cells)
    : writer_(&writer),
      kind_(kind),
      ring_(writer.board().Layout().segments == DigitKind::Sixteen
                ? std::span<const std::uint8_t>(kSplitRing)
                : std::span<const std::uint8_t>(kRing)),
      frames_(frames),
      text_(std::move(cells)),
      cells_(writer.Digits()) {
  text_.resize(writer.Digits());
  if (frames_ == 0) {
    frames_ = Cycle();
  }
}

template <typename Writer>
std::uint64_t BasicAnimation<Writer>::Cycle() const {
  switch (kind_) {
    case AnimationKind::Spinner:
      return ring_.size();
    case AnimationKind::Chase:
      // Every digit's top and bottom bar, and the sides of the end digits.
      return (ring_.size() - 2 * kSideSegments) * writer_->Digits() + 2 * kSideSegments;
    case AnimationKind::Blink:
      return 2;
  }
  return 1;
}

template <typename Writer>
bool BasicAnimation<Writer>::Next(std::uint8_t* image) {
  if (next_ == frames_) {
    return false;
  }
  const std::uint64_t step = next_++ % Cycle();
  const std::size_t digits = writer_->Digits();
  switch (kind_) {
    case AnimationKind::Spinner:
      std::fill(cells_.begin(), cells_.end(), OneSegment<Cell>(ring_[step]));
      break;
    case AnimationKind::Chase: {
      // The top bars left to right, b and c down the right, the bottom bars back, e and f up the
      // left; a bar is one segment, or two halves.
      std::fill(cells_.begin(), cells_.end(), Cell{});
      const std::size_t bar = (ring_.size() - 2 * kSideSegments) / 2;
      const std::size_t top = bar * digits;
      const std::size_t s = step;
      if (s < top) {
        cells_[s / bar] = OneSegment<Cell>(ring_[s % bar]);
      } else if (s < top + kSideSegments) {
        cells_[digits - 1] = OneSegment<Cell>(ring_[bar + s - top]);
      } else if (s < 2 * top + kSideSegments) {
        const std::size_t k = s - top - kSideSegments;
        cells_[digits - 1 - k / bar] = OneSegment<Cell>(ring_[bar + kSideSegments + k % bar]);
      } else {
        cells_[0] = OneSegment<Cell>(ring_[2 * bar + kSideSegments + s - 2 * top - kSideSegments]);
      }
      break;
    }
    case AnimationKind::Blink:
      if (step == 0) {
        cells_ = text_;
      } else {
        std::fill(cells_.begin(), cells_.end(), Cell{});
      }
      break;
  }
  writer_->Write(cells_, image);
  return true;
}

template class BasicAnimation<FrameWriter>;
template class BasicAnimation<WideFrameWriter>;

}  // namespace segcode
