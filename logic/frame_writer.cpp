// The writing of board images.
#include "frame_writer.h"

#include <algorithm>
#include <cstring>

namespace segcode {
namespace {

// The dp bit of a digit's shape. Write() adds it to a digit when the board shows its colon through
// that digit's dp.
constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);

// Changes one bit and keeps the other seven of its byte, which may belong to other digits or LEDs.
// The byte number is not checked against the image.
void SetBit(std::uint8_t* image, const BitPlace& place, bool on) {
  const auto mask = static_cast<std::uint8_t>(1U << place.bit);
  image[place.byte] =
      static_cast<std::uint8_t>(on ? image[place.byte] | mask : image[place.byte] & ~mask);
}

}  // namespace

// Does the mounting, wiring and polarity work once for every possible shape, so that Write() only
// looks codes up. The order matters: the constructor itself calls Write() at its end, which needs
// colonAfter_, codes_ and blank_ to be set.
FrameWriter::FrameWriter(const Board& board, const Wiring& wiring, Polarity polarity,
                         const Mounting& mounting)
    : board_(board), wiring_(wiring), polarity_(polarity), reversed_(ReversesDigits(mounting)) {
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  // The reader sees the board's colon between board digits c and c + 1; on a reversed board
  // those are reader digits D-2-c and D-1-c.
  colonAfter_ = reversed_ ? digits - 2 - layout.colonAfter : layout.colonAfter;
  for (unsigned lit = 0; lit < codes_.size(); ++lit) {
    const std::uint8_t code = wiring_.Encode(Mounted(static_cast<SegmentMask>(lit), mounting));
    codes_[lit] = WithPolarity(code, polarity_);
  }
  blank_.assign(board_.Bytes(), 0);
  const bool anode = polarity_ == Polarity::CommonAnode;
  std::vector<BoardCell> blanks(digits);
  // With a common anode a bit is dark when it is 1, so the colon and the LEDs must be raised in an
  // image that starts as zeros. With a common cathode the zeros are already dark.
  if (anode) {
    if (layout.colonBit) {
      SetBit(blank_.data(), *layout.colonBit, true);
    }
    for (const BitPlace& led : layout.leds) {
      SetBit(blank_.data(), led, true);
    }
  }
  // Writing blank digits over the blank image sets their bits as the polarity wants.
  std::vector<std::uint8_t> image = blank_;
  // Writes into a copy because Write() copies blank_ into its target with memcpy, which must not
  // be given the same memory twice.
  Write(blanks, image.data());
  blank_ = std::move(image);
}

// Expects at least one cell for each digit, in the reader's order, and an image of the board's
// full size; neither is checked here. Frame() meets both by way of Place() and Bytes().
void FrameWriter::Write(std::span<const BoardCell> cells, std::uint8_t* image,
                        std::uint64_t leds) const {
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  const bool colon = board_.HasColon() && cells[colonAfter_].colon;
  const bool anode = polarity_ == Polarity::CommonAnode;
  if (board_.Bytewise() && !blank_.empty()) {
    if (!layout.colonBit && layout.leds.empty() && layout.bytes == digits) {
      // Every byte is a digit: nothing to clear first.
    } else {
      // Brings back the dark state of the bits that the digits don't cover, so nothing from an
      // earlier frame in the same buffer stays lit.
      std::memcpy(image, blank_.data(), blank_.size());
    }
    for (std::size_t r = 0; r < digits; ++r) {
      // `r` counts digits as the reader sees them and `d` as the board does. On a reversed board
      // of four, reader digit 0 is board digit 3.
      const std::size_t d = reversed_ ? digits - 1 - r : r;
      SegmentMask lit = cells[r].lit;
      // The layout numbers board digits, so this compares `d` and not `r`.
      if (colon && layout.colonDigit == d) {
        lit |= kDp;
      }
      image[layout.offsets[d]] = static_cast<std::uint8_t>(codes_[lit]);
    }
  } else {
    if (!blank_.empty()) {
      std::memcpy(image, blank_.data(), blank_.size());
    }
    const std::size_t bits = board_.CodeBits();
    for (std::size_t r = 0; r < digits; ++r) {
      const std::size_t d = reversed_ ? digits - 1 - r : r;
      SegmentMask lit = cells[r].lit;
      if (colon && layout.colonDigit == d) {
        lit |= kDp;
      }
      const unsigned code = codes_[lit];
      for (std::size_t j = 0; j < bits; ++j) {
        // Writes ones and zeros alike, so the result doesn't depend on what the digit's bits held
        // before.
        SetBit(image, board_.PlaceOf(d, j), ((code >> j) & 1U) != 0);
      }
    }
  }
  if (layout.colonBit && colon) {
    SetBit(image, *layout.colonBit, !anode);
  }
  // `leds` has 64 bits and a shift by 64 or more is undefined, hence the limit. LEDs with a clear
  // bit keep the dark state from the blank image.
  for (std::size_t i = 0; i < layout.leds.size() && i < 64; ++i) {
    if (((leds >> i) & 1U) != 0) {
      SetBit(image, layout.leds[i], !anode);
    }
  }
}

Expected<std::vector<BoardCell>> FrameWriter::Place(std::span<const BoardCell> text,
                                                    Align align) const {
  using Failure = Expected<std::vector<BoardCell>>;
  const std::size_t digits = board_.Digits();
  if (text.size() > digits) {
    return Failure::Failure("the text has " + std::to_string(text.size()) + " digits, the board " +
                            std::to_string(digits));
  }
  // Right-aligned text of two digits on a board of four starts at 2, and the cells before it stay
  // blank.
  const std::size_t start = align == Align::Left ? 0 : digits - text.size();
  std::vector<BoardCell> cells(digits);
  std::copy(text.begin(), text.end(), cells.begin() + static_cast<std::ptrdiff_t>(start));
  // Colons are checked after placing, because the alignment decides which digit they follow.
  // Messages count digits from 1, so r = 1 is reported as digit 2.
  for (std::size_t r = 0; r < digits; ++r) {
    if (!cells[r].colon) {
      continue;
    }
    if (!board_.HasColon()) {
      return Failure::Failure("':' after digit " + std::to_string(r + 1) +
                              ": the board has no colon");
    }
    if (r != colonAfter_) {
      return Failure::Failure("':' after digit " + std::to_string(r + 1) +
                              ": the board's colon is after digit " +
                              std::to_string(colonAfter_ + 1));
    }
  }
  return cells;
}

// Runs text to cells, cells to places and places to bytes; an error from either of the first two
// steps is passed on unchanged and no image is made.
Expected<std::vector<std::uint8_t>> FrameWriter::Frame(std::string_view text, Align align,
                                                       const Font& font) const {
  using Failure = Expected<std::vector<std::uint8_t>>;
  const auto cells = BoardCells(text, font);
  if (!cells) {
    return Failure::Failure(cells.error());
  }
  const auto placed = Place(*cells, align);
  if (!placed) {
    return Failure::Failure(placed.error());
  }
  std::vector<std::uint8_t> image(Bytes());
  Write(*placed, image.data());
  return image;
}

}  // namespace segcode
