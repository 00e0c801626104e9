// What a code shows: its lit segments and the characters with that shape.
#pragma once

#include <cstdint>
#include <vector>

#include "digit/mounting.h"
#include "digit/wiring.h"
#include "font/font.h"

namespace segcode {

/// A code read back as segments and characters.
struct Decoded {
  /// The segments the code lights, dp included.
  SegmentMask lit = 0;
  /// The characters whose shape is `lit` with dp left aside, in font order, a letter whose two
  /// cases share the shape given once by its upper case.
  std::vector<char32_t> characters;
};

/// Decodes `code` for a wiring and a polarity against `font`; on a mounted display the segments
/// are the ones the reader sees.
Decoded Decode(std::uint8_t code, const Wiring& wiring, Polarity polarity, const Font& font,
               const Mounting& mounting = {});

}  // namespace segcode
