// Turns UTF-8 text into fourteen- or sixteen-segment digits, as TextEncoder does for seven: one
// digit per character, a point lighting the dp of the digit before it, input in pieces of any size.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "text_encoder.h"
#include "utf8_decoder.h"
#include "wide_font.h"

namespace segcode {

/// One digit of an encoded text.
struct WideDigit {
  /// The segments lit, dp included.
  WideMask lit = 0;
  /// The character drawn, or 0 for a point that stands alone.
  char32_t character = 0;
  /// The "." or "," that lit dp, or 0.
  char32_t point = 0;
  /// True when `character` has no shape and was drawn as UnknownCharacters says.
  bool substituted = false;
};

/// Encodes a stream of UTF-8 text line by line with the rules of TextEncoder: a "." or "," right
/// after a character lights its dp, a point anywhere else is a digit of its own, "\n" and "\r\n"
/// end a line. The sink gets `OnDigit(const WideDigit&)` and `OnLineEnd()`.
class WideTextEncoder {
public:
  WideTextEncoder(const WideFont& font, UnknownCharacters unknown)
      : font_(&font), unknown_(unknown), dp_(WideMask{1} << DpIndex(font.kind())) {
    minus_ = font.Shape(U'-').value_or(0);
    shapes_.fill(kNoShape);
    for (char32_t c = 0; c < 0x80; ++c) {
      if (const auto shape = font.Shape(c)) {
        shapes_[c] = *shape;
      }
    }
  }

  /// Encodes the next piece of the text. Returns false at the first error (see failure()).
  template <typename Sink>
  bool Feed(std::string_view bytes, Sink& sink) {
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = next + bytes.size();
    while (next != end) {
      const unsigned char byte = *next;
      // The common case in a loop of its own: a character with a shape, no sequence open.
      if (byte < 0x80U && !carriageReturn_ && !utf8_.InSequence() && shapes_[byte] != kNoShape &&
          byte != '.' && byte != ',') {
        if (pending_) {
          sink.OnDigit(pendingDigit_);
        }
        pendingDigit_ = WideDigit{shapes_[byte], byte, 0, false};
        pending_ = true;
        ++column_;
        lineUsed_ = true;
        ++offset_;
        ++next;
        continue;
      }
      ++next;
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
    carriageReturn_ = false;
    if (lineUsed_ || endLine) {
      EndLine(sink);
    }
    return true;
  }

  /// Why the last Feed() or Finish() returned false.
  [[nodiscard]] const EncodeFailure& failure() const { return failure_; }

private:
  // No shape has bit 31.
  static constexpr WideMask kNoShape = WideMask{1} << 31;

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
        pendingDigit_.lit |= dp_;
        return true;
      }
      Hand(sink);
      pendingDigit_ = WideDigit{dp_, 0, c, false};
      pending_ = true;
      return true;
    }
    Hand(sink);
    WideDigit digit{0, c, 0, false};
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

  const WideFont* font_;
  UnknownCharacters unknown_;
  WideMask dp_;
  WideMask minus_ = 0;
  std::array<WideMask, 128> shapes_{};

  WideDigit pendingDigit_;
  bool pending_ = false;
  bool lineUsed_ = false;
  bool carriageReturn_ = false;
  std::uint64_t carriageReturnOffset_ = 0;

  Utf8Decoder utf8_;
  std::uint8_t sequenceStart_ = 0;
  std::uint64_t sequenceOffset_ = 0;

  std::uint64_t line_ = 1;
  std::uint64_t column_ = 0;
  std::uint64_t offset_ = 0;
  EncodeFailure failure_;
};

}  // namespace segcode
