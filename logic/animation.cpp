// The made animations and the marquee's state.
#include "animation.h"

namespace segcode {
namespace {

constexpr unsigned kRingSegments = 6;  // a to f

SegmentMask SegmentBit(Segment segment) {
  return static_cast<SegmentMask>(1U << static_cast<unsigned>(segment));
}

}  // namespace

Animation::Animation(const FrameWriter& writer, AnimationKind kind, std::uint64_t frames,
                     std::vector<BoardCell> cells)
    : writer_(&writer),
      kind_(kind),
      frames_(frames),
      text_(std::move(cells)),
      cells_(writer.Digits()) {
  text_.resize(writer.Digits());
  if (frames_ == 0) {
    frames_ = Cycle();
  }
}

std::uint64_t Animation::Cycle() const {
  switch (kind_) {
    case AnimationKind::Spinner:
      return kRingSegments;
    case AnimationKind::Chase:
      return 2 * writer_->Digits() + 4;
    case AnimationKind::Blink:
      return 2;
  }
  return 1;
}

bool Animation::Next(std::uint8_t* image) {
  if (next_ == frames_) {
    return false;
  }
  const std::uint64_t step = next_++ % Cycle();
  const std::size_t digits = writer_->Digits();
  switch (kind_) {
    case AnimationKind::Spinner:
      for (BoardCell& cell : cells_) {
        cell = {SegmentBit(static_cast<Segment>(step)), false};
      }
      break;
    case AnimationKind::Chase: {
      // a along the top, b and c down the right, d back along the bottom, e and f up the left.
      std::fill(cells_.begin(), cells_.end(), BoardCell{});
      const std::size_t s = step;
      if (s < digits) {
        cells_[s].lit = SegmentBit(Segment::A);
      } else if (s < digits + 2) {
        cells_[digits - 1].lit = SegmentBit(s == digits ? Segment::B : Segment::C);
      } else if (s < 2 * digits + 2) {
        cells_[2 * digits + 1 - s].lit = SegmentBit(Segment::D);
      } else {
        cells_[0].lit = SegmentBit(s == 2 * digits + 2 ? Segment::E : Segment::F);
      }
      break;
    }
    case AnimationKind::Blink:
      if (step == 0) {
        cells_ = text_;
      } else {
        std::fill(cells_.begin(), cells_.end(), BoardCell{});
      }
      break;
  }
  writer_->Write(cells_, image);
  return true;
}

}  // namespace segcode
