// The memory image of a board: the digits the reader should see, turned into the bytes to write
// to the driver, for one frame or for many in a row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "board/align.h"
#include "board/board.h"
#include "board/board_text.h"
#include "digit/mounting.h"
#include "digit/wiring.h"
#include "expected.h"
#include "font/font.h"

namespace segcode {

/// Writes frames for one board, wiring, polarity and mounting.
class FrameWriter {
public:
  /// What a frame shows in each digit.
  using Cell = BoardCell;

  /// `point` holds dp off or on in every digit's code, as the digit commands' --dp does; the
  /// colon, a bit of its own or a digit's dp, stays as the text says. LED i is lit in every frame
  /// when bit i of `leds` is set.
  FrameWriter(const Board& board, const Wiring& wiring, Polarity polarity, const Mounting& mounting,
              PointMode point = PointMode::AsDrawn, std::uint64_t leds = 0);

  [[nodiscard]] const Board& board() const { return board_; }
  [[nodiscard]] std::size_t Bytes() const { return board_.Bytes(); }
  [[nodiscard]] std::size_t Digits() const { return board_.Digits(); }
  /// The digit (from 0, as the reader counts) that the board's colon follows.
  [[nodiscard]] std::size_t ColonAfter() const { return colonAfter_; }

  /// Writes the image of `cells`, one a digit from the reader's left (Digits() of them), into
  /// `image` (Bytes() long). The colon lights when the cell before it has `colon`; other colons
  /// are left dark. LED i lights when bit i of `leds` is set, or of the LEDs held lit.
  void Write(std::span<const BoardCell> cells, std::uint8_t* image, std::uint64_t leds = 0) const;

  /// Writes `frames` frames one after another into `images` (frames * Bytes() long): frame f
  /// shows cells[f] to cells[f + Digits() - 1], as a marquee moves along, the LEDs held lit.
  void WriteRun(std::span<const BoardCell> cells, std::size_t frames, std::uint8_t* images) const;

  /// The cells of `text` placed on the board, blanks around it: an error when the text has more
  /// digits than the board, or a colon where the board has none.
  [[nodiscard]] Expected<std::vector<BoardCell>> Place(std::span<const BoardCell> text,
                                                       Align align) const;

  /// The image of `text` (see Place).
  [[nodiscard]] Expected<std::vector<std::uint8_t>> Frame(std::string_view text, Align align,
                                                          const Font& font) const;

private:
  Board board_;
  Wiring wiring_;
  Polarity polarity_;
  bool reversed_;
  std::size_t colonAfter_ = 0;
  // The code of every reader's lit set, mounting, wiring and polarity applied.
  std::array<std::uint16_t, 256> codes_{};
  // The same with dp lit, for the digit whose dp is a lit colon.
  std::array<std::uint8_t, 256> colonCodes_{};
  // The image with every digit blank, the colon dark, the constant bytes and the LEDs held lit.
  std::vector<std::uint8_t> blank_;
  // For boards whose digits are whole bytes: the byte of each reader's digit, and whether every
  // byte of the image is a digit's, so that nothing needs clearing first.
  std::vector<std::size_t> byteOfReaderDigit_;
  bool onlyDigits_ = false;
  // The reader's digit whose dp is the colon, when the colon is a dp.
  std::optional<std::size_t> colonReaderDigit_;
  // WriteRun's codes of the run's cells, kept so that a marquee does not allocate every run.
  mutable std::vector<std::uint8_t> stream_;
};

}  // namespace segcode
