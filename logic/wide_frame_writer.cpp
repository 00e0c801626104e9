// Frames of boards of fourteen- and sixteen-segment digits.
#include "wide_frame_writer.h"

#include <algorithm>

#include "plain_text.h"
#include "wide_mounting.h"

namespace segcode {
namespace {

// Changes one bit and keeps the byte's other seven, so digits and LEDs may share a byte. For bit 3
// the mask is 0x08; place.bit must be 0 to 7.
void SetBit(std::uint8_t* image, const BitPlace& place, bool on) {
  const auto mask = static_cast<std::uint8_t>(1U << place.bit);
  image[place.byte] =
      static_cast<std::uint8_t>(on ? image[place.byte] | mask : image[place.byte] & ~mask);
}

// Collects the encoder's digits; a frame is one line, so line ends join the lines.
struct CellSink {
  std::vector<WideMask> cells;
  void OnDigit(const WideDigit& digit) { cells.push_back(digit.lit); }
  void OnLineEnd() {}
};

}  // namespace

WideFrameWriter::WideFrameWriter(const Board& board, const WideWiring& wiring, Polarity polarity,
                                 const Mounting& mounting, PointMode point)
    : board_(board),
      wiring_(wiring),
      polarity_(polarity),
      mounting_(mounting),
      point_(point),
      reversed_(ReversesDigits(mounting)) {}

// Turns the segments a reader should see into the code for one digit: mounting first, then the
// point mode, then the wiring, and polarity last.
std::uint32_t WideFrameWriter::Code(WideMask seen) const {
  const WideMask dp = WideMask{1} << DpIndex(wiring_.kind());
  WideMask lit = MountedWide(wiring_.kind(), seen, mounting_);
  // On and Off override the dp the cell came with; any other mode keeps it.
  if (point_ == PointMode::On) {
    lit |= dp;
  } else if (point_ == PointMode::Off) {
    lit &= ~dp;
  }
  return WithWidePolarity(wiring_.Encode(lit), wiring_.CodeMask(), polarity_);
}

// `cells` are in reader order and must number at least board_.Digits(); `image` must have room for
// board_.Bytes().
void WideFrameWriter::Write(std::span<const WideMask> cells, std::uint8_t* image,
                            std::uint64_t leds) const {
  const BoardLayout& layout = board_.Layout();
  const std::size_t digits = board_.Digits();
  const bool anode = polarity_ == Polarity::CommonAnode;
  // Bits that belong to no digit or LED stay 0, whatever the polarity.
  std::fill_n(image, board_.Bytes(), std::uint8_t{0});
  for (std::size_t r = 0; r < digits; ++r) {
    // On a reversed board of 4 digits, the reader's cell 0 goes to digit 3 and cell 3 to digit 0.
    const std::size_t d = reversed_ ? digits - 1 - r : r;
    const std::uint32_t code = Code(cells[r]);
    for (std::size_t j = 0; j < board_.CodeBits(); ++j) {
      SetBit(image, board_.PlaceOf(d, j), ((code >> j) & 1U) != 0);
    }
  }
  for (std::size_t i = 0; i < layout.leds.size(); ++i) {
    // A common anode inverts the bit, so a lit LED is written as 0. LEDs from index 64 on are
    // dark, and the check also keeps the shift within the word.
    SetBit(image, layout.leds[i], (i < 64 && ((leds >> i) & 1U) != 0) != anode);
  }
}

Expected<std::vector<WideMask>> WideFrameWriter::Place(std::span<const WideMask> text,
                                                       Align align) const {
  using Failure = Expected<std::vector<WideMask>>;
  const std::size_t digits = board_.Digits();
  // Must come before the subtraction below, which is unsigned and would wrap.
  if (text.size() > digits) {
    return Failure::Failure("the text has " + std::to_string(text.size()) + " digits, the board " +
                            std::to_string(digits));
  }
  // Three cells on a board of 8 start at 5 unless aligned left; the other five stay blank.
  const std::size_t start = align == Align::Left ? 0 : digits - text.size();
  std::vector<WideMask> cells(digits, 0);
  std::copy(text.begin(), text.end(), cells.begin() + static_cast<std::ptrdiff_t>(start));
  return cells;
}

Expected<std::vector<std::uint8_t>> WideFrameWriter::Frame(std::string_view text, Align align,
                                                           const WideFont& font) const {
  using Failure = Expected<std::vector<std::uint8_t>>;
  const auto cells = WideBoardCells(text, font);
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

Expected<std::vector<WideMask>> WideBoardCells(std::string_view text, const WideFont& font,
                                               WidePoints points) {
  using Failure = Expected<std::vector<WideMask>>;
  CellSink sink;
  WideTextEncoder encoder(font, UnknownCharacters::Error, points);
  // Finish() hands over the digit the encoder still holds, and is skipped when Feed() fails, so
  // failure() describes the first error.
  if (encoder.Feed(text, sink) && encoder.Finish(sink)) {
    return std::move(sink.cells);
  }
  const EncodeFailure& failure = encoder.failure();
  if (failure.kind == EncodeFailure::Kind::NotUtf8) {
    // Offsets count from 0 but the message counts from 1: offset 4 is reported as byte 5.
    return Failure::Failure("byte " + std::to_string(failure.offset + 1) + " is not UTF-8");
  }
  std::string character;
  AppendUtf8(character, failure.character);
  return Failure::Failure(
      Quoted(character) + " (character " + std::to_string(failure.column) +
      (failure.kind == EncodeFailure::Kind::NoDp ? ") needs a dp" : ") has no shape"));
}

}  // namespace segcode
