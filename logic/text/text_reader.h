// The reading that the text encoders share: UTF-8 sequences, "\r\n" as "\n", the points that join
// the digit before them, and the line, character and byte counts that errors report. Each encoder
// adds its own fast runs over plain text on top of this general path.
#pragma once

#include <cstdint>

#include "text/utf8_decoder.h"

namespace segcode {

/// What to draw for a character the font has no shape for.
enum class UnknownCharacters : std::uint8_t {
  Error,  ///< stop with EncodeFailure::Kind::NoShape
  Blank,  ///< a dark digit, as a space
  Minus,  ///< the shape of "-"
};

/// Why and where encoding stopped. Lines and characters count from 1, byte offsets from 0.
struct EncodeFailure {
  /// NoDp: a point where the digit's dp drives no bit (only wide encoders refuse points).
  enum class Kind : std::uint8_t { NoShape, NotUtf8, NoDp };
  Kind kind = Kind::NoShape;
  /// NoShape: the character; NoDp: the point.
  char32_t character = 0;
  /// NotUtf8: the first byte of the sequence that is not UTF-8.
  std::uint8_t byte = 0;
  std::uint64_t line = 0;
  /// The character's place in its line (NoShape, NoDp), or the place the bad sequence would have
  /// had.
  std::uint64_t column = 0;
  std::uint64_t offset = 0;
};

/// The general path of a text encoder, one byte at a time, for a font whose Shape() gives the
/// segments of a character and a digit type with `lit`, `character`, `point` and `substituted`.
/// The encoders' fast runs read and keep its state (the held-back digit and the counts) as they
/// go, so that either may take the text at any byte where Plain() holds.
template <typename FontType, typename DigitType>
class TextReader {
public:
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

protected:
  using Mask = decltype(DigitType::lit);

  // `dp` is the mask a point lights; with `refusePoints` a point is an error instead.
  TextReader(const FontType& font, UnknownCharacters unknown, Mask dp, bool refusePoints)
      : dp_(dp), font_(&font), unknown_(unknown), refusePoints_(refusePoints) {
    if (const auto minus = font.Shape(U'-')) {
      minus_ = *minus;
    }
  }

  // True between characters, where no "\r" or UTF-8 sequence is open: a fast run may start here.
  [[nodiscard]] bool Plain() const { return !carriageReturn_ && !utf8_.InSequence(); }

  // Reads one byte on the general path. Returns false at an error, with failure() set.
  template <typename Sink>
  bool Step(unsigned char byte, Sink& sink) {
    if (byte < 0x80U && !utf8_.InSequence()) {
      if (!Character(byte, offset_, sink)) {
        return false;
      }
    } else if (!Continue(byte, sink)) {
      return false;
    }
    ++offset_;
    return true;
  }

  // Hands the held-back digit to the sink.
  template <typename Sink>
  void Hand(Sink& sink) {
    if (pending_) {
      pending_ = false;
      sink.OnDigit(pendingDigit_);
    }
  }

  // The mask a point lights.
  Mask dp_;
  // The digit held back until the character after it shows whether a point joins it.
  DigitType pendingDigit_;
  bool pending_ = false;
  // Whether the line has a character in it, so that the end of the text ends it.
  bool lineUsed_ = false;

  std::uint64_t line_ = 1;
  std::uint64_t column_ = 0;
  std::uint64_t offset_ = 0;

private:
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
    if (c == kByteOrderMark && offset == 0) {
      // A mark of UTF-8 at the start of a file, not a character of the text.
      return true;
    }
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
      if (refusePoints_) {
        failure_ = {EncodeFailure::Kind::NoDp, c, 0, line_, column_, offset};
        return false;
      }
      if (pending_ && pendingDigit_.point == 0) {
        pendingDigit_.point = c;
        pendingDigit_.lit |= dp_;
        return true;
      }
      Hand(sink);
      pendingDigit_ = DigitType{dp_, 0, c, false};
      pending_ = true;
      return true;
    }
    Hand(sink);
    DigitType digit{0, c, 0, false};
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
  void EndLine(Sink& sink) {
    Hand(sink);
    sink.OnLineEnd();
    ++line_;
    column_ = 0;
    lineUsed_ = false;
  }

  const FontType* font_;
  UnknownCharacters unknown_;
  Mask minus_ = 0;
  bool refusePoints_;

  bool carriageReturn_ = false;
  std::uint64_t carriageReturnOffset_ = 0;

  Utf8Decoder utf8_;
  // Where the UTF-8 sequence being read started, for the error.
  std::uint8_t sequenceStart_ = 0;
  std::uint64_t sequenceOffset_ = 0;

  EncodeFailure failure_;
};

}  // namespace segcode
