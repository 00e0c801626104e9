// What the reader sees of a code on a display of any kind: the polarity, the wiring and the
// mounting undone, by a lookup a byte of the code; the other way round from DisplayCoder.
#pragma once

#include <array>
#include <cstdint>

#include "digit/digit_wiring.h"
#include "digit/mounting.h"

namespace segcode {

/// Reads codes of one wiring, polarity and mounting back as the segments the reader sees. A
/// wiring moves each bit to a segment of its own, so the segments of a code are the OR of those
/// of its bytes.
class DisplayReader {
public:
  DisplayReader(const DigitWiring& wiring, const Mounting& mounting, Polarity polarity);

  /// The bits of `code` that light what the wiring drives nothing with (a 1 bit on common
  /// cathode, a 0 bit on common anode); none for a code of the wiring.
  [[nodiscard]] std::uint32_t Unused(std::uint32_t code) const { return (code ^ flip_) & unused_; }

  /// The segments the reader sees when `code` is shown; bits that drive nothing are left aside.
  [[nodiscard]] DigitMask operator()(std::uint32_t code) const {
    code ^= flip_;
    return tables_[0][code & 0xFFU] | tables_[1][(code >> 8U) & 0xFFU] |
           tables_[2][(code >> 16U) & 0xFFU] | tables_[3][code >> 24U];
  }

private:
  std::uint32_t flip_;
  std::uint32_t unused_ = 0;
  std::array<std::array<DigitMask, 256>, 4> tables_{};
};

}  // namespace segcode
