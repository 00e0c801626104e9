// Segment names and codes as text.
#include "digit/segment.h"

#include "text/plain_text.h"

namespace segcode {
namespace {

// Turns segments and codes into text by table lookup; names follow Segment's order because the
// enum value is the index.
constexpr std::array<std::string_view, kSegmentCount> kSegmentNames{"a", "b", "c", "d",
                                                                    "e", "f", "g", "dp"};

}  // namespace

std::string_view SegmentName(Segment segment) {
  return kSegmentNames[static_cast<std::size_t>(segment)];
}

std::string FormatCode(std::uint8_t code, DigitCase letters) {
  // Each nibble is an index below 16: 63 splits into 3 and 15, giving "0x3F".
  std::string text{'0', 'x', kHexDigits[code >> 4U], kHexDigits[code & 0x0FU]};
  if (letters == DigitCase::Lower) {
    text = LowerAscii(text);
  }
  return text;
}

}  // namespace segcode
