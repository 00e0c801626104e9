// The code scanner: a byte at a time, a code's text held in a fixed buffer until its end.
#include "code_scanner.h"

#include "code_text.h"
#include "plain_text.h"

namespace segcode {
namespace {

bool IsSeparator(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case ',':
    case ';':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CodeScanner::Feed(std::string_view piece, Sink& sink) {
  for (const char c : piece) {
    // A UTF-8 continuation byte belongs to the character before it.
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
      ++column_;
    }
    if (IsSeparator(c)) {
      // The code reaches the sink before its line's end does: "63\n" gives OnCode(63), then
      // OnLineEnd().
      if (inToken_ && !EndToken(sink)) {
        return false;
      }
      if (c == '\n') {
        sink.OnLineEnd();
        ++line_;
        // Back to 0, not 1: the count goes up before a character is looked at, so the next line's
        // first character gets column 1.
        column_ = 0;
        lineUsed_ = false;
      }
      continue;
    }
    lineUsed_ = true;
    if (!inToken_) {
      inToken_ = true;
      tokenSize_ = 0;
      tokenLine_ = line_;
      tokenColumn_ = column_;
    }
    // Bytes past the 64th are counted but not stored, so the buffer never overflows and EndToken()
    // can still refuse a 70-byte text by its full length.
    if (tokenSize_ < token_.size()) {
      token_[tokenSize_] = c;
    }
    ++tokenSize_;
  }
  return true;
}

bool CodeScanner::Finish(Sink& sink) {
  if (inToken_ && !EndToken(sink)) {
    return false;
  }
  // False right after a "\n", so "63\n" ends one line, not two; a last line of separators alone,
  // with no "\n", is not reported.
  if (lineUsed_) {
    sink.OnLineEnd();
    lineUsed_ = false;
  }
  return true;
}

bool CodeScanner::EndToken(Sink& sink) {
  inToken_ = false;
  // Exactly 64 bytes still fit and are parsed.
  if (tokenSize_ > token_.size()) {
    error_ = "'" + EscapedText(std::string_view(token_.data(), 16)) + "...' (line " +
             std::to_string(tokenLine_) + ", column " + std::to_string(tokenColumn_) +
             ") is not a code: " + std::to_string(tokenSize_) + " bytes long";
    return false;
  }
  const Expected<std::uint8_t> code =
      ParseCodeAt(std::string_view(token_.data(), tokenSize_), tokenLine_, tokenColumn_);
  if (!code) {
    error_ = code.error();
    return false;
  }
  sink.OnCode(*code);
  return true;
}

}  // namespace segcode
