// The splitting of wide board text into digits.
#include "board/wide_board_text.h"

#include "text/plain_text.h"

namespace segcode {
namespace {

// Writes the encoder's digits at a cursor; a board's text is one line, so line ends join lines.
class CursorSink {
public:
  explicit CursorSink(WideMask* out) : out_(out) {}
  void OnDigit(const WideDigit& digit) { *out_++ = digit.lit; }
  void OnLineEnd() {}
  [[nodiscard]] WideMask* out() const { return out_; }

private:
  WideMask* out_;
};

}  // namespace

WideBoardText::WideBoardText(const WideFont& font, WidePoints points)
    : encoder_(font, UnknownCharacters::Error, points) {}

std::optional<WideMask*> WideBoardText::FeedInto(std::string_view bytes, WideMask* out) {
  // Every digit handed over started at a byte of its own, the held-back one at an earlier piece's
  // last, so a piece of n bytes hands over at most n.
  CursorSink sink(out);
  if (!encoder_.Feed(bytes, sink)) {
    return std::nullopt;
  }
  return sink.out();
}

bool WideBoardText::Finish(std::vector<WideMask>& cells) {
  // The end hands over the held-back digit, if there is one.
  WideMask last = 0;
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
  if (failure.kind == EncodeFailure::Kind::NotUtf8) {
    return "byte " + std::to_string(failure.offset + 1) + " is not UTF-8";
  }
  std::string character;
  AppendUtf8(character, failure.character);
  return Quoted(character) + " (character " + std::to_string(failure.column) +
         (failure.kind == EncodeFailure::Kind::NoDp ? ") needs a dp" : ") has no shape");
}

}  // namespace segcode
