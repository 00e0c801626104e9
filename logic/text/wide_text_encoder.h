// Turns UTF-8 text into fourteen- or sixteen-segment digits, as TextEncoder does for seven: one
// digit per character, a point lighting the dp of the digit before it, input in pieces of any size.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "font/digit_font.h"
#include "text/text_encoder.h"
#include "text/text_reader.h"
#include "text/vector_run.h"

namespace segcode {

/// One digit of an encoded text.
struct WideDigit {
  /// The segments lit, dp included.
  DigitMask lit = 0;
  /// The character drawn, or 0 for a point that stands alone.
  char32_t character = 0;
  /// The "." or "," that lit dp, or 0.
  char32_t point = 0;
  /// True when `character` has no shape and was drawn as UnknownCharacters says.
  bool substituted = false;
};

/// What a sink that writes 16-bit codes and nothing at line ends hands the encoder so that it can
/// write runs of plain ASCII text itself: each code already in its output byte order.
struct WideRawWords {
  /// The code of each ASCII character's shape; only those with a shape are read.
  std::array<std::uint16_t, 128> ascii{};
  /// What a point joined to the digit before it flips in that digit's code.
  std::uint16_t dpFlip = 0;
  /// The code of a point that stands alone.
  std::uint16_t dpAlone = 0;
};

/// What a "." or "," does: light dp, or stop with EncodeFailure::Kind::NoDp when the wiring has no
/// dp to light.
enum class WidePoints : std::uint8_t { LightDp, Refuse };

/// Encodes a stream of UTF-8 text line by line with the rules of TextEncoder: a "." or "," right
/// after a character lights its dp, a point anywhere else is a digit of its own, "\n" and "\r\n"
/// end a line. The sink gets `OnDigit(const WideDigit&)` and `OnLineEnd()`.
///
/// A sink with `RawWords()`, `Cursor()`, `LineEndAt(char8_t*)` and `MoveTo(char8_t*)` writes two
/// bytes a digit and nothing at a line end; the encoder then writes runs of ASCII text at its
/// cursor itself, one lookup a byte, tells it each line end with the cursor there, and moves its
/// cursor to the end of the run. Its cursor must have room for
/// two bytes per byte fed, and one digit more.
class WideTextEncoder : private TextReader<DigitFont, WideDigit> {
public:
  WideTextEncoder(const DigitFont& font, UnknownCharacters unknown,
                  WidePoints points = WidePoints::LightDp)
      : TextReader(font, unknown, DigitMask{1} << DpIndex(font.kind()),
                   points == WidePoints::Refuse),
        points_(points) {
    shapes_.fill(kNoShape);
    kinds_.fill(kOther);
    for (char32_t c = 0; c < 0x80; ++c) {
      if (const auto shape = font.Shape(c)) {
        shapes_[c] = *shape;
        kinds_[c] = kShaped;
      }
    }
    // A refused point leaves the raw run for the general path, which reports it.
    const ByteKind point = points == WidePoints::LightDp ? kPoint : kOther;
    kinds_['.'] = point;
    kinds_[','] = point;
    kinds_['\n'] = kNewline;
    kinds_['\r'] = kOther;
  }

  /// Encodes the next piece of the text. Returns false at the first error (see failure()).
  template <typename Sink>
  bool Feed(std::string_view bytes, Sink& sink) {
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = next + bytes.size();
    while (next != end) {
      if constexpr (requires { sink.RawWords(); }) {
        if (Plain()) {
          next = RawRun(next, end, sink);
          if (next == end) {
            break;
          }
        }
      }
      // The common case in a loop of its own, with the state in locals (a store of the sink's
      // could otherwise change what the loop reads): characters with a shape and the points that
      // join them, no sequence open.
      if (Plain()) {
        WideDigit pending = pendingDigit_;
        bool hasPending = pending_;
        const auto* const start = next;
        while (next != end) {
          const unsigned char c = *next;
          if (c >= 0x80U) {
            break;
          }
          if (c == '.' || c == ',') {
            if (!hasPending || pending.point != 0 || points_ != WidePoints::LightDp) {
              break;
            }
            pending.point = c;
            pending.lit |= dp_;
          } else if (shapes_[c] != kNoShape) {
            if (hasPending) {
              sink.OnDigit(pending);
            }
            pending = WideDigit{shapes_[c], c, 0, false};
            hasPending = true;
          } else {
            break;
          }
          ++next;
        }
        pendingDigit_ = pending;
        pending_ = hasPending;
        const auto count = static_cast<std::uint64_t>(next - start);
        column_ += count;
        offset_ += count;
        lineUsed_ = lineUsed_ || count != 0;
        if (next == end) {
          break;
        }
      }
      const unsigned char byte = *next;
      ++next;
      if (!Step(byte, sink)) {
        return false;
      }
    }
    return true;
  }

  using TextReader::failure;
  using TextReader::Finish;

private:
  // No shape has bit 31.
  static constexpr DigitMask kNoShape = DigitMask{1} << 31;
  // What the raw run does with a byte.
  enum ByteKind : std::uint8_t { kShaped, kPoint, kNewline, kOther };
  // Text shorter than a vector block and a bit is not worth one; after a stretch the vector run
  // could not take, the loop goes this far before it tries again.
  static constexpr std::ptrdiff_t kVectorMinimum = 64;
  static constexpr std::ptrdiff_t kVectorRetry = 256;

  // Plain ASCII text written straight at the sink's cursor, up to the first byte that needs the
  // general path: a character without a shape, "\r", or a byte beyond ASCII. Those start a digit
  // of their own, so a point after them never reaches back into what this run wrote.
  template <typename Sink>
  const unsigned char* RawRun(const unsigned char* next, const unsigned char* end, Sink& sink) {
    const WideRawWords& words = sink.RawWords();
    const bool joinable = pending_ && pendingDigit_.point == 0;
    Hand(sink);
    char8_t* out = sink.Cursor();
    bool join = joinable;
    const unsigned char* const start = next;
    // Where the line's characters start, for the column; before `start` when the line did.
    const unsigned char* lineStart = start;
    bool newLine = false;
    if (pairsFor_ != &words) {
      // Two shaped characters' codes as one word, the first in the lower address.
      pairs_.resize(std::size_t{128} * 128);
      for (std::size_t first = 0; first < 128; ++first) {
        for (std::size_t second = 0; second < 128; ++second) {
          std::array<std::uint16_t, 2> both{words.ascii[first], words.ascii[second]};
          std::memcpy(&pairs_[first << 7U | second], both.data(), 4);
        }
      }
      pairsFor_ = &words;
      // Each word as its two bytes in output order.
      const auto bytes = [](std::uint16_t word) {
        std::array<std::uint8_t, 2> both{};
        std::memcpy(both.data(), &word, 2);
        return both;
      };
      VectorRun::Codes codes;
      codes.twoBytesPerDigit = true;
      for (std::size_t c = 0; c < codes.ascii.size(); ++c) {
        const auto code = bytes(kinds_[c] == kPoint ? words.dpAlone : words.ascii[c]);
        codes.ascii[c] = code[0];
        codes.asciiSecond[c] = code[1];
        codes.asciiDrawn[c] = kinds_[c] != kOther;
      }
      codes.dpFlip = bytes(words.dpFlip)[0];
      codes.dpFlipSecond = bytes(words.dpFlip)[1];
      vector_.emplace(codes);
    }
    // The vector run lights dp with a point after a block's last digit, so it is no use where
    // points are refused.
    const VectorRun* const vector =
        vector_.has_value() && vector_->Usable() && points_ == WidePoints::LightDp
            ? &vector_.value()
            : nullptr;
    // Where the vector run is tried again after a stretch it could not take.
    const unsigned char* retry = next;
    while (next != end) {
      // A point that would join the digit before must go through the loop, as the vector run
      // takes a point at its start as standing alone.
      if (vector != nullptr && next >= retry && end - next > kVectorMinimum &&
          (!join || kinds_[*next] != kPoint)) {
        const VectorRun::Result run = vector->Run(next, end, out);
        if (run.next == next) {
          retry = end - next > kVectorRetry ? next + kVectorRetry : end;
        } else {
          if (run.lines != 0) {
            line_ += run.lines;
            sink.LineEndAt(run.lineOut);
            newLine = true;
            lineStart = run.next - run.characters;
          }
          // A point after the last digit is in its code already.
          join = false;
          out = run.out;
          next = run.next;
          continue;
        }
      }
      if (end - next >= 4 &&
          (kinds_[next[0]] | kinds_[next[1]] | kinds_[next[2]] | kinds_[next[3]]) == kShaped) {
        std::memcpy(out, &pairs_[static_cast<std::size_t>(next[0]) << 7U | next[1]], 4);
        std::memcpy(out + 4, &pairs_[static_cast<std::size_t>(next[2]) << 7U | next[3]], 4);
        out += 8;
        next += 4;
        join = true;
        continue;
      }
      if (end - next >= 2 && (kinds_[next[0]] | kinds_[next[1]]) == kShaped) {
        std::memcpy(out, &pairs_[static_cast<std::size_t>(next[0]) << 7U | next[1]], 4);
        out += 4;
        next += 2;
        join = true;
        continue;
      }
      const unsigned char byte = *next;
      const ByteKind kind = kinds_[byte];
      if (kind >= kNewline) {
        if (kind == kOther) {
          break;
        }
        ++line_;
        join = false;
        newLine = true;
        sink.LineEndAt(out);
        lineStart = next + 1;
        ++next;
        continue;
      }
      if (kind == kShaped) {
        std::memcpy(out, &words.ascii[byte], 2);
        out += 2;
        join = true;
      } else if (join) {
        std::uint16_t code = 0;
        std::memcpy(&code, out - 2, 2);
        code ^= words.dpFlip;
        std::memcpy(out - 2, &code, 2);
        join = false;
      } else {
        std::memcpy(out, &words.dpAlone, 2);
        out += 2;
      }
      ++next;
    }
    if (join && next == end) {
      // The piece ends right after a character: it is held back as the general path would, so
      // that a point at the start of the next piece still lights its dp.
      out -= 2;
      pendingDigit_ = WideDigit{shapes_[end[-1]], end[-1], 0, false};
      pending_ = true;
    }
    // Every byte of the run is one character of its line.
    const auto characters = static_cast<std::uint64_t>(next - lineStart);
    column_ = newLine ? characters : column_ + characters;
    lineUsed_ = newLine ? characters != 0 : lineUsed_ || characters != 0;
    offset_ += static_cast<std::uint64_t>(next - start);
    sink.MoveTo(out);
    return next;
  }

  WidePoints points_;
  std::array<DigitMask, 128> shapes_{};
  std::array<ByteKind, 256> kinds_{};
  // The raw run's codes of two characters at once, made for the words they were made from.
  std::vector<std::uint32_t> pairs_;
  const void* pairsFor_ = nullptr;
  // Made with the pairs, from the same words.
  std::optional<VectorRun> vector_;
};

}  // namespace segcode
