// The writing of board images.
#include "board/frame_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "board/board_image.h"

namespace segcode {
namespace {

constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);

// Boards of up to this many digits let WriteRun() keep its byte places in a local array. Longer
// ones use the member vector.
constexpr std::size_t kMaxLocalDigits = 16;

// Whether any cell has a colon, read eight bytes at a time: texts seldom have one, and the look
// should cost little beside the frames.
bool AnyColon(std::span<const BoardCell> cells) {
  // The word test relies on this layout: lit in a cell's first byte, colon in its second, no
  // padding.
  static_assert(sizeof(BoardCell) == 2 && offsetof(BoardCell, colon) == 1);
  constexpr std::size_t kPerWord = sizeof(std::uint64_t) / sizeof(BoardCell);
  // Selects the second byte of each cell. On a little-endian machine a cell with lit 0x06 and a
  // colon reads as 0x0106, and the mask leaves 0x0100.
  constexpr std::uint64_t kColonBytes =
      std::endian::native == std::endian::little ? 0xFF00FF00FF00FF00U : 0x00FF00FF00FF00FFU;
  std::size_t i = 0;
  for (; i + kPerWord <= cells.size(); i += kPerWord) {
    std::uint64_t word = 0;
    std::memcpy(&word, cells.data() + i, sizeof(word));
    if ((word & kColonBytes) != 0) {
      return true;
    }
  }
  // The cells after the last full word: of 10 cells, two words cover 8 and this loop the other 2.
  for (; i < cells.size(); ++i) {
    if (cells[i].colon) {
      return true;
    }
  }
  return false;
}

// The frames are those of every window of `digits` cells.
bool CopyWindows(std::span<const BoardCell> cells, std::size_t digits, const std::uint16_t* codes,
                 std::uint8_t* images) {
  // Needs at least digits - 1 cells, or the subtraction wraps. Seven cells on four digits give 4
  // frames.
  const std::size_t frames = cells.size() - digits + 1;
  const BoardCell* const cell = cells.data();
  const auto codeOf = [cell, codes](std::size_t i) { return codes[cell[i].lit]; };
  // The window's size is a template argument, so each board size handled here has its own case. On
  // false nothing has been written and the caller must make the frames itself.
  switch (digits) {
    case 4:
      return CopyWindowsOf<4, 1>(frames, codeOf, images);
    case 6:
      return CopyWindowsOf<6, 1>(frames, codeOf, images);
    case 8:
      return CopyWindowsOf<8, 1>(frames, codeOf, images);
    default:
      return false;
  }
}

}  // namespace

// The constructor ends by calling Write(), so the tables, the digit places and the colon's
// position must all be set before that.
FrameWriter::FrameWriter(const Board& board, const Wiring& wiring, Polarity polarity,
                         const Mounting& mounting, PointMode point, std::uint64_t leds)
    : board_(board), wiring_(wiring), polarity_(polarity), reversed_(ReversesDigits(mounting)) {
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  // The reader sees the board's colon between board digits c and c + 1; on a reversed board
  // those are reader digits D-2-c and D-1-c.
  if (board_.HasColon()) {
    // On a reversed board of 6 digits with the colon after board digit 1, this gives 6 - 2 - 1 =
    // 3.
    colonAfter_ = reversed_ ? digits - 2 - layout.colonAfter : layout.colonAfter;
  }
  for (unsigned lit = 0; lit < codes_.size(); ++lit) {
    // The order matters: mounting turns the reader's segments into the digit's own, the point mode
    // then acts on the digit's dp, and polarity applies to the finished code.
    const auto mounted = Mounted(static_cast<SegmentMask>(lit), mounting);
    codes_[lit] = WithPolarity(wiring_.Encode(WithPointMode(mounted, point)), polarity_);
    // A colon on a digit's dp lights whatever dp is held at.
    colonCodes_[lit] =
        WithPolarity(wiring_.Encode(static_cast<SegmentMask>(mounted | kDp)), polarity_);
  }
  for (std::size_t r = 0; r < digits; ++r) {
    byteOfReaderDigit_.push_back(layout.offsets[reversed_ ? digits - 1 - r : r]);
  }
  onlyDigits_ =
      board_.Bytewise() && !layout.colonBit && layout.leds.empty() && layout.bytes == digits;
  if (layout.colonDigit) {
    colonReaderDigit_ = reversed_ ? digits - 1 - *layout.colonDigit : *layout.colonDigit;
  }
  blank_.assign(board_.Bytes(), 0);
  const bool anode = polarity_ == Polarity::CommonAnode;
  std::vector<BoardCell> blanks(digits);
  if (anode && layout.colonBit) {
    // Common anode lights a bit with 0, so a dark colon has to be written as 1.
    SetBit(blank_.data(), *layout.colonBit, true);
  }
  for (std::size_t i = 0; i < layout.leds.size(); ++i) {
    // A lit LED gives 1 on common cathode and 0 on common anode, a dark one the reverse.
    SetBit(blank_.data(), layout.leds[i], LedLit(leds, i) != anode);
  }
  // A constant replaces its whole byte, so it comes after the single bits and overrides those that
  // share the byte.
  for (const ConstantByte& constant : layout.constants) {
    blank_[constant.byte] = constant.value;
  }
  // Writing blank digits over the blank image sets their bits as the polarity wants.
  std::vector<std::uint8_t> image = blank_;
  // Written into a copy, because Write() reads blank_ as its source. The held LEDs are already in
  // it, so none are passed.
  Write(blanks, image.data());
  blank_ = std::move(image);
}

// Starts from the blank image, where the colon is dark and the held LEDs are lit, so afterwards
// only lit ones need writing. `cells` must hold Digits() cells, which is not checked here.
void FrameWriter::Write(std::span<const BoardCell> cells, std::uint8_t* image,
                        std::uint64_t leds) const {
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  const bool colon = board_.HasColon() && cells[colonAfter_].colon;
  const bool anode = polarity_ == Polarity::CommonAnode;
  if (board_.Bytewise() && !blank_.empty()) {
    if (!onlyDigits_) {
      std::memcpy(image, blank_.data(), blank_.size());
    }
    for (std::size_t r = 0; r < digits; ++r) {
      image[byteOfReaderDigit_[r]] = static_cast<std::uint8_t>(codes_[cells[r].lit]);
    }
    if (colon && colonReaderDigit_) {
      const std::size_t r = *colonReaderDigit_;
      // Replaces the code the loop has just written. The flag comes from the cell at colonAfter_,
      // the segments from the digit whose dp is the colon, and the two indexes may differ.
      image[byteOfReaderDigit_[r]] = colonCodes_[cells[r].lit];
    }
  } else {
    if (!blank_.empty()) {
      std::memcpy(image, blank_.data(), blank_.size());
    }
    const std::size_t bits = board_.CodeBits();
    for (std::size_t r = 0; r < digits; ++r) {
      // `r` counts as the reader does and indexes the cells, `d` counts as the board does and goes
      // to PlaceOf() and colonDigit. Reversed, digit 0 of 6 for the reader is board digit 5.
      const std::size_t d = reversed_ ? digits - 1 - r : r;
      const SegmentMask lit = cells[r].lit;
      const unsigned code = colon && layout.colonDigit == d ? colonCodes_[lit] : codes_[lit];
      for (std::size_t j = 0; j < bits; ++j) {
        SetBit(image, board_.PlaceOf(d, j), ((code >> j) & 1U) != 0);
      }
    }
  }
  if (layout.colonBit && colon) {
    SetBit(image, *layout.colonBit, !anode);
  }
  for (std::size_t i = 0; i < layout.leds.size(); ++i) {
    if (LedLit(leds, i)) {
      SetBit(image, layout.leds[i], !anode);
    }
  }
}

// Digits are written for all frames first, colons in a second pass. `cells` must hold at least
// frames + Digits() - 1 cells: 3 frames on 4 digits read cells 0 to 5.
void FrameWriter::WriteRun(std::span<const BoardCell> cells, std::size_t frames,
                           std::uint8_t* images) const {
  const std::size_t digits = board_.Digits();
  const std::size_t bytes = board_.Bytes();
  if (!board_.Bytewise() || blank_.empty()) {
    for (std::size_t f = 0; f < frames; ++f) {
      Write(cells.subspan(f, digits), images + f * bytes);
    }
    return;
  }
  // The marquee's common case, a byte a digit.
  bool inOrder = onlyDigits_;
  // A window can be stored as one word only if reader digit r is byte r of the image, which a
  // reversed board of several digits does not meet.
  for (std::size_t r = 0; r < digits && inOrder; ++r) {
    inOrder = byteOfReaderDigit_[r] == r;
  }
  // The loop below moves `images` on, and the colon pass needs the start again.
  std::uint8_t* const first = images;
  if (!inOrder || !CopyWindows(cells.first(frames + digits - 1), digits, codes_.data(), images)) {
    std::array<std::size_t, kMaxLocalDigits> places{};
    const bool local = digits <= places.size();
    if (local) {
      std::copy(byteOfReaderDigit_.begin(), byteOfReaderDigit_.end(), places.begin());
    }
    const std::size_t* const at = local ? places.data() : byteOfReaderDigit_.data();
    // Each cell's code is looked up once.
    std::vector<std::uint8_t>& codes = stream_;
    // This buffer belongs to the writer although the method is const, so two threads must not run
    // WriteRun() on one writer at the same time.
    codes.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      codes[i] = static_cast<std::uint8_t>(codes_[cells[i].lit]);
    }
    for (std::size_t f = 0; f < frames; ++f, images += bytes) {
      if (!onlyDigits_) {
        // Brings in the constants, the held LEDs and the dark colon, which the digit bytes do not
        // cover.
        std::memcpy(images, blank_.data(), bytes);
      }
      for (std::size_t r = 0; r < digits; ++r) {
        images[at[r]] = codes[f + r];
      }
    }
  }
  const bool colons = board_.HasColon() && AnyColon(cells);
  if (!colons) {
    return;
  }
  // The colon lights in the few frames whose digit before it has one.
  const BoardLayout& layout = board_.Layout();
  const bool anode = polarity_ == Polarity::CommonAnode;
  for (std::size_t f = 0; f < frames; ++f) {
    const BoardCell* const window = cells.data() + f;
    // A colon shows only while its digit stands at the board's colon. With colonAfter_ 1, a colon
    // on cell 5 lights in frame 4 alone.
    if (!window[colonAfter_].colon) {
      continue;
    }
    std::uint8_t* const image = first + f * bytes;
    if (colonReaderDigit_) {
      const std::size_t r = *colonReaderDigit_;
      image[byteOfReaderDigit_[r]] = colonCodes_[window[r].lit];
    } else if (layout.colonBit) {
      SetBit(image, *layout.colonBit, !anode);
    }
  }
}

// Colons are checked after alignment, since that decides where they fall. On 4 digits with
// colonAfter_ 1, "1:23" aligned right starts at digit 1 and fits, while aligned left its colon
// follows digit 0 and is refused.
Expected<std::vector<BoardCell>> FrameWriter::Place(std::span<const BoardCell> text,
                                                    Align align) const {
  using Failure = Expected<std::vector<BoardCell>>;
  auto placed = PlaceCells(text, board_.Digits(), align, BoardCell{});
  if (!placed) {
    return placed;
  }
  const std::vector<BoardCell>& cells = *placed;
  for (std::size_t r = 0; r < cells.size(); ++r) {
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
  return placed;
}

Expected<std::vector<std::uint8_t>> FrameWriter::Frame(std::string_view text, Align align,
                                                       const Font& font) const {
  // An error from splitting the text or from Place() is passed on before an image is made.
  return ImageOf(*this, BoardCells(text, font), align);
}

}  // namespace segcode
