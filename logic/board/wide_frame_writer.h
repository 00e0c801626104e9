// The memory image of a board of fourteen- or sixteen-segment digits: the text's characters in the
// board's two-byte digits, written in the driver's byte order.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/frame_writer.h"
#include "digit/digit_wiring.h"
#include "digit/mounting.h"
#include "expected.h"
#include "font/digit_font.h"
#include "font/font.h"
#include "text/wide_text_encoder.h"

namespace segcode {

/// Writes frames for one board of wide digits, wiring, polarity and mounting.
class WideFrameWriter {
public:
  /// What a frame shows in each digit: the segments the reader sees.
  using Cell = DigitMask;

  /// The board's digits are of the wiring's kind and at least as wide as its codes; `point` holds
  /// dp off or on in every code, as the digit commands' --dp does. LED i is lit in every frame
  /// when bit i of `leds` is set.
  WideFrameWriter(const Board& board, const DigitWiring& wiring, Polarity polarity,
                  const Mounting& mounting, PointMode point = PointMode::AsDrawn,
                  std::uint64_t leds = 0);

  [[nodiscard]] const Board& board() const { return board_; }
  [[nodiscard]] std::size_t Bytes() const { return board_.Bytes(); }
  [[nodiscard]] std::size_t Digits() const { return board_.Digits(); }

  /// Writes the image of `cells`, the segments the reader sees in each digit from the left
  /// (Digits() of them), into `image` (Bytes() long). LED i lights when bit i of `leds` is set, or
  /// of the LEDs held lit.
  void Write(std::span<const DigitMask> cells, std::uint8_t* image, std::uint64_t leds = 0) const;

  /// Writes `frames` frames one after another into `images` (frames * Bytes() long): frame f
  /// shows cells[f] to cells[f + Digits() - 1], as a marquee moves along, the LEDs held lit.
  void WriteRun(std::span<const DigitMask> cells, std::size_t frames, std::uint8_t* images) const;

  /// The cells of `text` placed on the board, blanks around it: an error when the text has more
  /// digits than the board.
  [[nodiscard]] Expected<std::vector<DigitMask>> Place(std::span<const DigitMask> text,
                                                       Align align) const;

  /// The image of `text` (see Place).
  [[nodiscard]] Expected<std::vector<std::uint8_t>> Frame(std::string_view text, Align align,
                                                          const DigitFont& font) const;

private:
  [[nodiscard]] std::uint32_t Code(DigitMask seen) const;
  // The code of `seen` on a common-cathode digit.
  [[nodiscard]] std::uint32_t CathodeCode(DigitMask seen) const;
  // Code() by two lookups: mounting and wiring move each segment to a bit of its own, so the code
  // of a set is the union of its halves' codes.
  [[nodiscard]] std::uint32_t QuickCode(DigitMask seen) const {
    return (lowCodes_[seen & (kLowCodes - 1)] | highCodes_[(seen >> kLowBits) & (kHighCodes - 1)]) ^
           flip_;
  }

  static constexpr unsigned kLowBits = 9;
  static constexpr std::size_t kLowCodes = std::size_t{1} << kLowBits;
  static constexpr std::size_t kHighCodes = std::size_t{1} << (17 - kLowBits);

  Board board_;
  DigitWiring wiring_;
  Polarity polarity_;
  Mounting mounting_;
  PointMode point_;
  bool reversed_;
  // The common-cathode codes of every set of the low and of the high segments, and what the
  // polarity flips.
  std::array<std::uint32_t, kLowCodes> lowCodes_{};
  std::array<std::uint32_t, kHighCodes> highCodes_{};
  std::uint32_t flip_ = 0;
  std::uint64_t leds_ = 0;
  // The image with every digit blank, the constant bytes and the LEDs held lit.
  std::vector<std::uint8_t> blank_;
  // The byte of each reader's digit, and whether every byte of the image is a digit's.
  std::vector<std::size_t> byteOfReaderDigit_;
  bool onlyDigits_ = false;
  // WriteRun's codes of the run's cells, kept so that a marquee does not allocate every run.
  mutable std::vector<std::uint32_t> stream_;
};

/// The digits of `text` as `font` draws them: a "." or "," lights the dp of the character before
/// it, as encode does, or is a digit of its own; line ends are skipped. With WidePoints::Refuse,
/// for the wiring called `wiring`, which has no dp, a point is an error. The error names the
/// character and its place.
Expected<std::vector<DigitMask>> WideBoardCells(std::string_view text, const DigitFont& font,
                                                WidePoints points = WidePoints::LightDp,
                                                const std::string& wiring = {});

}  // namespace segcode
