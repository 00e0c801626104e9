// A display module as its driver sees it: where in the driver's memory each digit, the colon and
// the indicator LEDs sit, for the boards people buy and for any board described in a few words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "digit/digit_kind.h"
#include "digit/digit_wiring.h"
#include "expected.h"

namespace segcode {

/// One bit of the driver's memory.
struct BitPlace {
  std::size_t byte = 0;
  unsigned bit = 0;

  constexpr bool operator==(const BitPlace&) const = default;
};

/// A byte the driver sends with the same value in every frame, such as the digit-select byte a
/// 74HC595 module takes after each segment byte.
struct ConstantByte {
  std::size_t byte = 0;
  std::uint8_t value = 0;

  constexpr bool operator==(const ConstantByte&) const = default;
};

/// The digits, colon and LEDs of a board and where each one's bits go in the memory image.
///
/// Digits are counted from the left as the reader sees them. In the usual layout digit i's code
/// sits at byte offsets[i], `width` bytes of it, little-endian. In the transposed layout, which
/// common-anode modules on cathode drivers use, code bit j of every digit goes to byte
/// segmentBytes[j] and digit i is bit offsets[i] of that byte.
struct BoardLayout {
  std::size_t bytes = 0;
  std::vector<std::size_t> offsets;
  std::size_t width = 1;
  bool transposed = false;
  std::vector<std::size_t> segmentBytes;
  /// The colon: a bit of its own, or the dp bit of digit colonDigit (from 0).
  std::optional<BitPlace> colonBit;
  std::optional<std::size_t> colonDigit;
  /// The digit (from 0) the colon follows; meaningful only when the board has a colon.
  std::size_t colonAfter = 0;
  std::vector<BitPlace> leds;
  /// Bytes that hold one value whatever the text and the polarity.
  std::vector<ConstantByte> constants;
  /// The digits' kind. Fourteen and sixteen segments take two bytes a digit, and their ":" is a
  /// character of the font, so they have no colon.
  DigitKind segments = DigitKind::Seven;
  /// The digits' wiring, of their kind; none for the kind's default.
  std::optional<DigitWiring> wiring;
  /// The name of the font the digits are drawn in when none is given; empty for the kind's own.
  std::string font;
};

/// A checked board layout.
class Board {
public:
  /// Checks `layout`: every bit inside the image, no bit used twice, a wiring of the digits' kind
  /// whose codes fit them, and a font of their kind.
  static Expected<Board> Make(BoardLayout layout);

  [[nodiscard]] std::size_t Digits() const { return layout_.offsets.size(); }
  [[nodiscard]] std::size_t Bytes() const { return layout_.bytes; }
  [[nodiscard]] std::size_t CodeBits() const { return layout_.width * 8; }
  [[nodiscard]] bool HasColon() const { return layout_.colonBit || layout_.colonDigit; }
  [[nodiscard]] const BoardLayout& Layout() const { return layout_; }
  /// The digits' wiring: the layout's, or the default of their kind.
  [[nodiscard]] const DigitWiring& Wiring() const {
    return layout_.wiring ? *layout_.wiring : DefaultDigitWiring(layout_.segments);
  }

  /// Where code bit `codeBit` of digit `digit` goes.
  [[nodiscard]] BitPlace PlaceOf(std::size_t digit, std::size_t codeBit) const;
  /// True when every digit is one byte holding its code unchanged, so a frame is a copy of codes.
  [[nodiscard]] bool Bytewise() const { return !layout_.transposed && layout_.width == 1; }

  /// The layout as description text, the form ParseBoard reads.
  [[nodiscard]] std::string Description() const;

private:
  explicit Board(BoardLayout layout) : layout_(std::move(layout)) {}
  BoardLayout layout_;
};

/// A board with a name and the datasheet or driver it follows.
struct BoardPreset {
  std::string_view name;
  std::string_view source;
  /// The layout as a description, which ParseBoard reads.
  std::string_view description;
};

/// The presets: tm1637-4, tm1637-6, ht16k33-4, ht16k33-14x4, max7219-8, tm1638, tm1638-anode,
/// tm1638-anode-seg.
std::span<const BoardPreset> BoardPresets();

/// One word of a description given on its own, as an option of the command gives it.
struct BoardWord {
  std::string_view key;
  std::string_view value;
};

/// Reads a board from words given one by one, with the keys, checks and messages of ParseBoard;
/// a value is read in any case, with spaces around its commas.
Expected<Board> BoardOfWords(std::span<const BoardWord> words);

/// Reads a board: a preset's name (in any case), or a description of words `key=value` separated
/// by spaces or ";", commas inside lists, new lines and `#` comments (a text file holds the same,
/// a preset's name alone too). Keys: digits, order (memory places of the digits from the left, in
/// digits), offsets (in bytes), width, bytes, segments (7, 14 or 16), transposed (the byte of each
/// code bit, bit 0 first; offsets are then bits), colon (BYTE.BIT or dpN), colon-after (N), leds
/// (BYTE.BIT,...), constant (BYTE:VALUE,..., the value decimal or 0x hex), wiring (of the digits'
/// kind), font. Each key is given once. The error names the word.
Expected<Board> ParseBoard(std::string_view text);

}  // namespace segcode
