// A strict UTF-8 decoder that takes one byte at a time, so input may be split anywhere.
#pragma once

#include <cstdint>
#include <string_view>

namespace segcode {

/// U+FEFF, the byte-order mark that Notepad and PowerShell start a UTF-8 file with, and its bytes.
inline constexpr char32_t kByteOrderMark = U'\uFEFF';
inline constexpr std::string_view kByteOrderMarkBytes = "\xEF\xBB\xBF";

/// Reads UTF-8 byte by byte. Overlong forms, surrogates and code points above U+10FFFF are errors.
class Utf8Decoder {
public:
  enum class Step : std::uint8_t {
    More,       ///< inside a sequence: feed the next byte
    Character,  ///< character() holds a new code point
    Bad,        ///< not UTF-8; the sequence read so far is dropped
  };

  /// Takes the next byte.
  Step Push(unsigned char byte) {
    if (needed_ == 0) {
      if (byte < 0x80U) {
        character_ = byte;
        return Step::Character;
      }
      // Lead bytes: two-byte sequences from C2 (C0 and C1 could only be overlong), three-byte
      // ones from E0, four-byte ones up to F4 (anything above would pass U+10FFFF).
      if (byte >= 0xC2U && byte <= 0xDFU) {
        character_ = byte & 0x1FU;
        needed_ = 1;
        minimum_ = 0x80;
      } else if (byte >= 0xE0U && byte <= 0xEFU) {
        character_ = byte & 0x0FU;
        needed_ = 2;
        minimum_ = 0x800;
      } else if (byte >= 0xF0U && byte <= 0xF4U) {
        character_ = byte & 0x07U;
        needed_ = 3;
        minimum_ = 0x10000;
      } else {
        return Step::Bad;
      }
      return Step::More;
    }
    if ((byte & 0xC0U) != 0x80U) {
      needed_ = 0;
      return Step::Bad;
    }
    character_ = (character_ << 6U) | (byte & 0x3FU);
    if (--needed_ != 0) {
      return Step::More;
    }
    if (character_ < minimum_ || character_ > 0x10FFFFU ||
        (character_ >= 0xD800U && character_ <= 0xDFFFU)) {
      return Step::Bad;
    }
    return Step::Character;
  }

  /// True between the first byte of a sequence and its last.
  [[nodiscard]] bool InSequence() const { return needed_ != 0; }
  /// The code point of the last Step::Character.
  [[nodiscard]] char32_t character() const { return character_; }

private:
  char32_t character_ = 0;
  char32_t minimum_ = 0;
  unsigned needed_ = 0;
};

}  // namespace segcode
