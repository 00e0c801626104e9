// The splitting of wide board text into digits.
#include "board/wide_board_text.h"

#include "text/plain_text.h"
#include "text/text_messages.h"

namespace segcode {
namespace {

// Writes the encoder's digits at a cursor; a board's text is one line, so line ends join lines.
class CursorSink {
public:
  explicit CursorSink(DigitMask* out) : out_(out) {}
  void OnDigit(const WideDigit& digit) { *out_++ = digit.lit; }
  void OnLineEnd() {}
  [[nodiscard]] DigitMask* out() const { return out_; }

private:
  DigitMask* out_;
};

}  // namespace

WideBoardText::WideBoardText(const DigitFont& font, WidePoints points, std::string wiring)
    : encoder_(font, UnknownCharacters::Error, points), wiring_(std::move(wiring)) {}

std::optional<DigitMask*> WideBoardText::FeedInto(std::string_view bytes, DigitMask* out) {
  // Every digit handed over started at a byte of its own, the held-back one at an earlier piece's
  // last, so a piece of n bytes hands over at most n.
  CursorSink sink(out);
  if (!encoder_.Feed(bytes, sink)) {
    return std::nullopt;
  }
  return sink.out();
}

bool WideBoardText::Finish(std::vector<DigitMask>& cells) {
  // The end hands over the held-back digit, if there is one.
  DigitMask last = 0;
  CursorSink sink(&last);
  if (!encoder_.Finish(sink)) {
    return false;
  }
  if (sink.out() != &last) {
    cells.push_back(last);
  }
  return true;
}

std::string WideBoardText::error() const {
  const EncodeFailure& failure = encoder_.failure();
  switch (failure.kind) {
    case EncodeFailure::Kind::NotUtf8:
      return NotUtf8Message(failure.byte, "byte offset " + std::to_string(failure.offset));
    case EncodeFailure::Kind::NoDp:
      return NeedsDpMessage(failure.character, "character " + std::to_string(failure.column)) +
             (wiring_.empty() ? std::string() : NoDpOn(wiring_));
    case EncodeFailure::Kind::NoShape:
      break;
  }
  return NoShapeMessage(failure.character, "character " + std::to_string(failure.column));
}

}  // namespace segcode
