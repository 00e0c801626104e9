// Turns UTF-8 text into digits: one digit per character, a point lighting the dp of the digit
// before it. Streams: the text may come in pieces of any size, split anywhere.
#pragma once

#include <cstdint>
#include <string_view>

#include "font.h"
#include "utf8_decoder.h"
#include "wiring.h"

namespace segcode {

/// One digit of an encoded text.
struct Digit {
  /// The segments lit, dp included.
  SegmentMask lit = 0;
  /// The character drawn, or 0 for a point that stands alone.
  char32_t character = 0;
  /// The "." or "," that lit dp, or 0.
  char32_t point = 0;
  /// True when `character` has no shape and was drawn as UnknownCharacters says.
  bool substituted = false;
};

/// What to draw for a character the font has no shape for.
enum class UnknownCharacters : std::uint8_t {
  Error,  ///< stop with EncodeFailure::Kind::NoShape
  Blank,  ///< a dark digit, as a space
  Minus,  ///< the shape of "-"
};

/// Why and where encoding stopped. Lines and characters count from 1, byte offsets from 0.
struct EncodeFailure {
  enum class Kind : std::uint8_t { NoShape, NotUtf8 };
  Kind kind = Kind::NoShape;
  /// NoShape: the character.
  char32_t character = 0;
  /// NotUtf8: the first byte of the sequence that is not UTF-8.
  std::uint8_t byte = 0;
  std::uint64_t line = 0;
  /// The character's place in its line (NoShape), or the place the bad sequence would have had.
  std::uint64_t column = 0;
  std::uint64_t offset = 0;
};

/// Encodes a stream of UTF-8 text line by line.
///
/// A "." or "," right after a character lights that digit's dp; a point at the start of a line or
/// after another point is a digit of its own with only dp lit. "\n" ends a line and "\r\n" counts
/// as "\n". The sink gets `OnDigit(const Digit&)` for every digit and `OnLineEnd()` at every line end;
/// a digit is handed over once the character after it shows that no point follows.
class TextEncoder {
public:
  TextEncoder(const Font& font, UnknownCharacters unknown) : font_(&font), unknown_(unknown) {
    if (const auto minus = font.Shape(U'-')) {
      minus_ = *minus;
    }
  }

  /// Encodes the next piece of the text. Returns false at the first error (see failure()); the
  /// digits of the line up to it have gone to the sink, and nothing more may be fed.
  template <typename Sink>
  bool Feed(std::string_view bytes, Sink& sink) {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80U && !utf8_.InSequence()) {
        if (!Character(byte, offset_, sink)) {
          return false;
        }
      } else if (!Continue(byte, sink)) {
        return false;
      }
      ++offset_;
    }
    return true;
  }

  /// Ends the text: hands over the last digit and ends the last line if it has anything in it, or
  /// always when `endLine` is true. Returns false when the text stopped inside a UTF-8 sequence.
  template <typename Sink>
  bool Finish(Sink& sink, bool endLine = false) {
    if (utf8_.InSequence()) {
      return NotUtf8(sequenceStart_, sequenceOffset_);
    }
    // A lone "\r" at the very end is the start of a line end that was cut off.
    carriageReturn_ = false;
    if (lineUsed_ || endLine) {
      EndLine(sink);
    }
    return true;
  }

  /// Why the last Feed() or Finish() returned false.
  [[nodiscard]] const EncodeFailure& failure() const { return failure_; }

private:
  static constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);

  template <typename Sink>
  bool Continue(unsigned char byte, Sink& sink) {
    if (!utf8_.InSequence()) {
      sequenceStart_ = byte;
      sequenceOffset_ = offset_;
    }
    switch (utf8_.Push(byte)) {
      case Utf8Decoder::Step::More:
        return true;
      case Utf8Decoder::Step::Character:
        return Character(utf8_.character(), sequenceOffset_, sink);
      case Utf8Decoder::Step::Bad:
        break;
    }
    return NotUtf8(sequenceStart_, sequenceOffset_);
  }

  bool NotUtf8(std::uint8_t byte, std::uint64_t offset) {
    failure_ = {EncodeFailure::Kind::NotUtf8, 0, byte, line_, column_ + 1, offset};
    return false;
  }

  template <typename Sink>
  bool Character(char32_t c, std::uint64_t offset, Sink& sink) {
    if (carriageReturn_) {
      carriageReturn_ = false;
      if (c == U'\n') {
        EndLine(sink);
        return true;
      }
      if (!Drawn(U'\r', carriageReturnOffset_, sink)) {
        return false;
      }
    }
    if (c == U'\n') {
      EndLine(sink);
      return true;
    }
    if (c == U'\r') {
      carriageReturn_ = true;
      carriageReturnOffset_ = offset;
      return true;
    }
    return Drawn(c, offset, sink);
  }

  template <typename Sink>
  bool Drawn(char32_t c, std::uint64_t offset, Sink& sink) {
    ++column_;
    lineUsed_ = true;
    if (c == U'.' || c == U',') {
      if (pending_ && pendingDigit_.point == 0) {
        pendingDigit_.point = c;
        pendingDigit_.lit |= kDp;
        return true;
      }
      Hand(sink);
      pendingDigit_ = Digit{kDp, 0, c, false};
      pending_ = true;
      return true;
    }
    Hand(sink);
    Digit digit{0, c, 0, false};
    if (const auto shape = font_->Shape(c)) {
      digit.lit = *shape;
    } else if (unknown_ == UnknownCharacters::Error) {
      failure_ = {EncodeFailure::Kind::NoShape, c, 0, line_, column_, offset};
      return false;
    } else {
      digit.lit = unknown_ == UnknownCharacters::Minus ? minus_ : 0;
      digit.substituted = true;
    }
    pendingDigit_ = digit;
    pending_ = true;
    return true;
  }

  template <typename Sink>
  void Hand(Sink& sink) {
    if (pending_) {
      pending_ = false;
      sink.OnDigit(pendingDigit_);
    }
  }

  template <typename Sink>
  void EndLine(Sink& sink) {
    Hand(sink);
    sink.OnLineEnd();
    ++line_;
    column_ = 0;
    lineUsed_ = false;
  }

  const Font* font_;
  UnknownCharacters unknown_;
  SegmentMask minus_ = 0;

  Digit pendingDigit_;
  bool pending_ = false;
  bool lineUsed_ = false;
  bool carriageReturn_ = false;
  std::uint64_t carriageReturnOffset_ = 0;

  Utf8Decoder utf8_;
  // Where the UTF-8 sequence being read started, for the error.
  std::uint8_t sequenceStart_ = 0;
  std::uint64_t sequenceOffset_ = 0;

  std::uint64_t line_ = 1;
  std::uint64_t column_ = 0;
  std::uint64_t offset_ = 0;
  EncodeFailure failure_;
};

}  // namespace segcode
