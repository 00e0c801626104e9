// The raw codes of plain text 32 bytes at a time: where a byte's code depends only on it and
// its two neighbours, whole blocks are looked up, joined to their points and packed with vector
// instructions, with no branch that depends on the text.
#pragma once

#include <array>
#include <cstdint>

namespace segcode {

/// Writes one code byte per digit (or two, see Codes) for runs of text whose characters all have a
/// shape: ASCII ones, points, line ends ("\n" or "\r\n") and the characters U+0080 to U+00BF. Used
/// where the processor has AVX2; elsewhere Usable() is false and Run() does nothing.
class VectorRun {
public:
  /// What each character is written as. The codes of a point standing alone are those of dp
  /// alone; a point joined to the digit before it flips that digit's code by `dpFlip`.
  struct Codes {
    std::array<std::uint8_t, 128> ascii{};
    /// False for the ASCII characters the run must leave to the caller.
    std::array<bool, 128> asciiDrawn{};
    /// U+0080 to U+00BF (lead byte 0xC2).
    std::array<std::uint8_t, 64> twoByte{};
    std::array<bool, 64> twoByteDrawn{};
    std::uint8_t dpFlip = 0;
    /// With true, each digit is written as two bytes: its code in `ascii` and then the one in
    /// `asciiSecond`, where dp flips `dpFlipSecond`. The characters of two bytes are left to the
    /// caller then.
    bool twoBytesPerDigit = false;
    std::array<std::uint8_t, 128> asciiSecond{};
    std::uint8_t dpFlipSecond = 0;
  };

  /// Where Run() stopped.
  struct Result {
    const unsigned char* next;
    char8_t* out;
    /// Line ends read, and the characters after the last of them (or after `next` when none).
    std::uint64_t lines;
    std::uint64_t characters;
    /// Where the codes of the last line ended; only when `lines` is not 0.
    char8_t* lineOut;
  };

  explicit VectorRun(const Codes& codes);

  [[nodiscard]] bool Usable() const { return usable_; }

  /// True where the processor has the vector instructions, whatever ForceScalar() says.
  static bool Supported();
  /// With true, every VectorRun made afterwards is unusable, so the encoder writes every code on
  /// its plain path: a test runs its cases both ways with it. False gives the processor's choice
  /// back.
  static void ForceScalar(bool scalar);

  /// Writes the codes of whole blocks from `next` on, and stops before the first block it cannot
  /// take or when fewer than 33 bytes are left. No digit may be held back at `next`, and a point
  /// there stands alone. Every digit before the returned `next` is written with its dp: a point
  /// joined to the last one is stepped over, and a lead byte is never the last byte taken.
  Result Run(const unsigned char* next, const unsigned char* end, char8_t* out) const;

private:
  using Row = std::array<std::uint8_t, 16>;
  // Tables XORed together by successive lookups, so that the byte's high nibble picks its row.
  std::array<Row, 8> asciiRows_{};
  std::array<Row, 4> twoByteRows_{};
  std::array<Row, 8> secondRows_{};
  // One bit per character, eight characters a byte.
  Row asciiDrawn_{};
  Row twoByteDrawn_{};
  std::uint8_t dpFlip_ = 0;
  std::uint8_t dpFlipSecond_ = 0;
  bool twoBytesPerDigit_ = false;
  bool usable_ = false;
};

}  // namespace segcode
