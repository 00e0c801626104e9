// Frames of boards of fourteen- and sixteen-segment digits.
#include "board/wide_frame_writer.h"

#include <algorithm>
#include <cstring>

#include "board/board_image.h"
#include "board/wide_board_text.h"
#include "digit/mounting.h"

namespace segcode {
// Turns rows of segment masks, in the reader's order, into the bytes of a board's memory. The
// constructor prepares what stays the same between frames: code tables for the low and high
// segments, each reader digit's byte and an image with blank digits. Write places one frame bit by
// bit; WriteRun writes overlapping frames from the tables and the blank image, and hands
// transposed layouts to Write. WideBoardCells makes the masks from text, and Frame feeds them to
// the image.
WideFrameWriter::WideFrameWriter(const Board& board, const DigitWiring& wiring, Polarity polarity,
                                 const Mounting& mounting, PointMode point, std::uint64_t leds)
    : board_(board),
      wiring_(wiring),
      polarity_(polarity),
      mounting_(mounting),
      point_(point),
      reversed_(ReversesDigits(mounting)),
      leds_(leds) {
  // A 17-bit set splits at bit 9: for 0x10203, QuickCode joins lowCodes_[0x003] and
  // highCodes_[0x81], which the next loop makes from 0x81 << 9 = 0x10200.
  for (std::size_t s = 0; s < kLowCodes; ++s) {
    lowCodes_[s] = CathodeCode(static_cast<DigitMask>(s));
  }
  for (std::size_t s = 0; s < kHighCodes; ++s) {
    highCodes_[s] = CathodeCode(static_cast<DigitMask>(s << kLowBits));
  }
  // The tables stay unflipped because OR can join the halves only while lit is 1; QuickCode flips
  // the joined code once. Under a mask of 0x7FFF, 0x0006 becomes 0x7FF9, and bits outside the mask
  // stay 0.
  flip_ = polarity_ == Polarity::CommonAnode ? wiring_.CodeMask() : 0;
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  for (std::size_t r = 0; r < digits; ++r) {
    byteOfReaderDigit_.push_back(layout.offsets[reversed_ ? digits - 1 - r : r]);
  }
  onlyDigits_ = !layout.transposed && layout.leds.empty() && layout.bytes == digits * layout.width;
  blank_.resize(board_.Bytes());
  const std::vector<DigitMask> blanks(digits, 0);
  // Needs blank_ at full size and the other members set. Blank cells go through CathodeCode too,
  // so PointMode::On leaves dp lit in this image.
  Write(blanks, blank_.data());
}

std::uint32_t WideFrameWriter::CathodeCode(DigitMask seen) const {
  const DigitMask dp = DigitMask{1} << DpIndex(wiring_.kind());
  DigitMask lit = Mounted(wiring_.kind(), seen, mounting_);
  if (point_ == PointMode::On) {
    lit |= dp;
  } else if (point_ == PointMode::Off) {
    lit &= ~dp;
  }
  return wiring_.Encode(lit);
}

std::uint32_t WideFrameWriter::Code(DigitMask seen) const {
  return WithCodePolarity(CathodeCode(seen), wiring_.CodeMask(), polarity_);
}

void WideFrameWriter::Write(std::span<const DigitMask> cells, std::uint8_t* image,
                            std::uint64_t leds) const {
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  const bool anode = polarity_ == Polarity::CommonAnode;
  std::fill_n(image, board_.Bytes(), std::uint8_t{0});
  for (const ConstantByte& constant : layout.constants) {
    image[constant.byte] = constant.value;
  }
  for (std::size_t r = 0; r < digits; ++r) {
    const std::size_t d = reversed_ ? digits - 1 - r : r;
    const std::uint32_t code = Code(cells[r]);
    for (std::size_t j = 0; j < board_.CodeBits(); ++j) {
      SetBit(image, board_.PlaceOf(d, j), ((code >> j) & 1U) != 0);
    }
  }
  for (std::size_t i = 0; i < layout.leds.size(); ++i) {
    // A lit LED on a common-anode board is a 0 bit: true != true gives false.
    SetBit(image, layout.leds[i], LedLit(leds | leds_, i) != anode);
  }
}

void WideFrameWriter::WriteRun(std::span<const DigitMask> cells, std::size_t frames,
                               std::uint8_t* images) const {
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  const std::size_t bytes = board_.Bytes();
  // The copies below put a code's bytes side by side at its digit's offset, so a transposed layout
  // goes through Write, one window of cells at a time.
  if (layout.transposed) {
    for (std::size_t f = 0; f < frames; ++f) {
      Write(cells.subspan(f, digits), images + f * bytes);
    }
    return;
  }
  // Each cell's code is looked up once.
  std::vector<std::uint32_t>& codes = stream_;
  // Neighbouring frames share all but one cell: 10 frames of 4 digits need 13 codes, not 40.
  codes.resize(frames + digits - 1);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    codes[i] = QuickCode(cells[i]);
  }
  const std::size_t width = layout.width;
  // The backpack's four digits of two bytes each at the start of its RAM: a frame is one word,
  // and the rest of the RAM (LEDs and constant bytes too) is the blank image's.
  bool inOrder = width == 2 && digits == 4;
  for (std::size_t r = 0; r < digits && inOrder; ++r) {
    inOrder = byteOfReaderDigit_[r] == r * width;
  }
  const std::uint32_t* const code = codes.data();
  const auto codeOf = [code](std::size_t i) { return code[i]; };
  constexpr std::size_t kWordBytes = 8;
  if (inOrder) {
    for (std::size_t f = 0; f < frames && bytes > kWordBytes; ++f) {
      std::memcpy(images + f * bytes + kWordBytes, blank_.data() + kWordBytes, bytes - kWordBytes);
    }
    // On false the loop below writes every frame again from the start.
    if (CopyWindowsOf<4, 2>(frames, codeOf, images, bytes)) {
      return;
    }
  }
  for (std::size_t f = 0; f < frames; ++f, images += bytes) {
    if (!onlyDigits_) {
      std::memcpy(images, blank_.data(), bytes);
    }
    for (std::size_t r = 0; r < digits; ++r) {
      std::uint8_t* const at = images + byteOfReaderDigit_[r];
      for (std::size_t k = 0; k < width; ++k) {
        // Low byte first: 0x1234 is stored as 0x34, 0x12.
        at[k] = static_cast<std::uint8_t>(code[f + r] >> (8 * k));
      }
    }
  }
}

Expected<std::vector<DigitMask>> WideFrameWriter::Place(std::span<const DigitMask> text,
                                                        Align align) const {
  return PlaceCells(text, board_.Digits(), align, DigitMask{0});
}

Expected<std::vector<std::uint8_t>> WideFrameWriter::Frame(std::string_view text, Align align,
                                                           const DigitFont& font) const {
  return ImageOf(*this, WideBoardCells(text, font), align);
}

Expected<std::vector<DigitMask>> WideBoardCells(std::string_view text, const DigitFont& font,
                                                WidePoints points, const std::string& wiring) {
  WideBoardText split(font, points, wiring);
  std::vector<DigitMask> cells(text.size());
  const auto end = split.FeedInto(text, cells.data());
  if (!end) {
    return Expected<std::vector<DigitMask>>::Failure(split.error());
  }
  // Cut before Finish, so that it gets the cells written so far without the unused room.
  cells.resize(static_cast<std::size_t>(*end - cells.data()));
  if (!split.Finish(cells)) {
    return Expected<std::vector<DigitMask>>::Failure(split.error());
  }
  return cells;
}

}  // namespace segcode
