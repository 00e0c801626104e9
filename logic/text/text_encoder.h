// Turns UTF-8 text into digits: one digit per character, a point lighting the dp of the digit
// before it. Streams: the text may come in pieces of any size, split anywhere.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "digit/wiring.h"
#include "font/font.h"
#include "text/text_reader.h"
#include "text/vector_run.h"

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

/// Encodes a stream of UTF-8 text line by line.
///
/// A "." or "," right after a character lights that digit's dp; a point at the start of a line or
/// after another point is a digit of its own with only dp lit. "\n" ends a line and "\r\n" counts
/// as "\n". The sink gets `OnDigit(const Digit&)` for every digit and `OnLineEnd()` at every line
/// end; a digit is handed over once the character after it shows that no point follows.
///
/// A sink may instead hand out a writer (see PlainRun) that writes codes in place. A writer that
/// says kOneByteCodes, one byte a digit and nothing at a line end, may get whole blocks of codes at
/// once: it needs room for eight bytes past the codes of what it is fed, its table from lit to code
/// must stay the same while the encoder lives, and several line ends in a block come as one
/// `OnLineEnd()` after the last of them.
class TextEncoder : private TextReader<Font, Digit> {
public:
  TextEncoder(const Font& font, UnknownCharacters unknown) : TextReader(font, unknown, kDp, false) {
    classes_.fill(kOtherClass);
    for (char32_t c = 0; c < 0x80; ++c) {
      // A shape that lights dp has no class of its own and takes the slow path.
      if (const auto shape = font.Shape(c); shape && *shape < kOtherClass) {
        classes_[c] = *shape;
      }
    }
    classes_['.'] = kPointClass;
    classes_[','] = kPointClass;
    classes_['\n'] = kNewlineClass;
    // Lead bytes of two-byte sequences; C0 and C1 could only start overlong forms.
    for (unsigned lead = 0xC2; lead <= 0xDF; ++lead) {
      classes_[lead] = kTwoByteClass;
    }
    twoByteShapes_.fill(kOtherClass);
    for (const Glyph& glyph : font.Glyphs()) {
      if (glyph.character >= kTwoByteFirst && glyph.character <= kTwoByteLast &&
          glyph.shape < kOtherClass) {
        twoByteShapes_[glyph.character - kTwoByteFirst] = glyph.shape;
      }
    }
  }

  /// Encodes the next piece of the text. Returns false at the first error (see failure()); the
  /// digits of the line before it have gone to the sink, except perhaps the last one, and nothing
  /// more may be fed.
  template <typename Sink>
  bool Feed(std::string_view bytes, Sink& sink) {
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = next + bytes.size();
    while (next != end) {
      if (Plain()) {
        next = PlainRun(next, end, sink);
        if (next == end) {
          break;
        }
      }
      if (!Step(*next++, sink)) {
        return false;
      }
    }
    return true;
  }

  using TextReader::failure;
  using TextReader::Finish;

private:
  static constexpr SegmentMask kDp = MaskOf(Segment::Dp);
  // Byte classes of the plain run: a shape (below 0x80), a point, a line end, the lead byte of a
  // two-byte sequence, or anything else.
  static constexpr std::uint8_t kOtherClass = 0x80;
  static constexpr std::uint8_t kPointClass = 0x81;
  static constexpr std::uint8_t kNewlineClass = 0x82;
  static constexpr std::uint8_t kTwoByteClass = 0x83;
  // How far the loop goes on its own after a block the vector run cannot take, and after text
  // where it could not take a single block.
  static constexpr std::uint64_t kVectorStretch = 32;
  static constexpr std::uint64_t kVectorRetry = 256;
  // The code points that UTF-8 writes in two bytes.
  static constexpr char32_t kTwoByteFirst = 0x80;
  static constexpr char32_t kTwoByteLast = 0x7FF;

  // The common case, characters with a shape (ASCII or, like the degree sign, of two bytes) and
  // points, with the state held in locals so that it stays in registers while the sink writes. A
  // sink with Writer() hands out a small value that takes the run's digits and is given back with
  // Take(): as a local it stays in registers too, where the sink's own members would be reloaded
  // after every byte it writes.
  //
  // A writer with `codes` (its table from lit to code) and kOneByteCodes gets whole blocks from the
  // vector run where the processor has one; what that cannot take, such as a character with no
  // shape, goes through the loop below a stretch at a time.
  template <typename Sink>
  const unsigned char* PlainRun(const unsigned char* next, const unsigned char* end, Sink& sink) {
    if constexpr (requires { sink.Writer(); }) {
      auto writer = sink.Writer();
      const auto lineEnd = [&sink, &writer] {
        sink.Take(writer);
        sink.OnLineEnd();
        writer = sink.Writer();
      };
      if constexpr (requires {
                      writer.codes;
                      requires decltype(writer)::kOneByteCodes;
                    }) {
        if (const VectorRun* vector = Vector(*writer.codes)) {
          while (true) {
            next = VectorBlocks(next, end, *vector, sink, writer);
            // What the blocks could not take goes through the loop below, up to where they are
            // tried again.
            const std::uint64_t ahead =
                std::max(kVectorStretch, vectorRetry_ > offset_ ? vectorRetry_ - offset_ : 0);
            const auto left = static_cast<std::uint64_t>(end - next);
            const auto* const limit = left > ahead + kVectorStretch ? next + ahead : end;
            next = PlainRunInto(next, limit, writer, lineEnd);
            if (next != limit || next == end) {
              break;
            }
          }
          sink.Take(writer);
          return next;
        }
      }
      next = PlainRunInto(next, end, writer, lineEnd);
      sink.Take(writer);
      return next;
    } else {
      return PlainRunInto(next, end, sink, [&sink] { sink.OnLineEnd(); });
    }
  }

  // The vector run for a table from lit to code, made on first use; none where the processor has
  // no vector run or where dp does not always flip the same bits of a code.
  template <typename Codes>
  const VectorRun* Vector(const Codes& codes) {
    if (vectorFor_ != codes.data()) {
      vectorFor_ = codes.data();
      vector_.reset();
      VectorRun::Codes table;
      table.dpFlip = static_cast<std::uint8_t>(codes[kDp] ^ codes[0]);
      for (unsigned lit = 0; lit < kDp; ++lit) {
        if (static_cast<std::uint8_t>(codes[lit] ^ table.dpFlip) != codes[lit | kDp]) {
          return nullptr;
        }
      }
      for (unsigned c = 0; c < table.ascii.size(); ++c) {
        const std::uint8_t kind = classes_[c];
        table.asciiDrawn[c] = kind < kOtherClass || kind == kPointClass || kind == kNewlineClass;
        table.ascii[c] = kind < kOtherClass ? codes[kind] : codes[kDp];
      }
      for (unsigned c = 0; c < table.twoByte.size(); ++c) {
        const std::uint8_t shape = twoByteShapes_[c];
        table.twoByteDrawn[c] = shape < kOtherClass;
        table.twoByte[c] = shape < kOtherClass ? codes[shape] : 0;
      }
      vector_.emplace(table);
    }
    return vector_ && vector_->Usable() ? &*vector_ : nullptr;
  }

  // Hands over the held-back digit, joined to a point that follows, and runs the vector run from
  // there, keeping the line and column counts.
  template <typename Sink, typename Writer>
  const unsigned char* VectorBlocks(const unsigned char* next, const unsigned char* end,
                                    const VectorRun& vector, Sink& sink, Writer& writer) {
    if (offset_ < vectorRetry_) {
      return next;
    }
    if (pending_) {
      if (next != end && classes_[*next] == kPointClass && pendingDigit_.point == 0) {
        pendingDigit_.point = *next;
        pendingDigit_.lit |= kDp;
        ++next;
        ++offset_;
        ++column_;
      }
      writer.OnDigit(pendingDigit_);
      pending_ = false;
    }
    const VectorRun::Result run = vector.Run(next, end, writer.cursor);
    offset_ += static_cast<std::uint64_t>(run.next - next);
    if (run.next == next) {
      // Not even one block: the text is left to the loop for a while.
      vectorRetry_ = offset_ + kVectorRetry;
      return next;
    }
    if (run.lines != 0) {
      writer.cursor = run.lineOut;
      sink.Take(writer);
      sink.OnLineEnd();
      writer = sink.Writer();
      line_ += run.lines;
      column_ = 0;
      lineUsed_ = false;
    }
    column_ += run.characters;
    lineUsed_ = lineUsed_ || run.characters != 0;
    writer.cursor = run.out;
    return run.next;
  }

  template <typename Out, typename LineEnd>
  const unsigned char* PlainRunInto(const unsigned char* next, const unsigned char* end, Out& sink,
                                    LineEnd&& lineEnd) {
    const unsigned char* const start = next;
    // Where the line's character count starts from: the run's start, or after its last "\n".
    const unsigned char* lineStart = next;
    // Characters of two bytes since lineStart, each of which counts once.
    std::uint64_t twoByteCharacters = 0;
    Digit pending = pendingDigit_;
    bool hasPending = pending_;
    while (next != end) {
      const std::uint8_t kind = classes_[*next];
      if (kind < kOtherClass) {
        if (hasPending) {
          sink.OnDigit(pending);
          hasPending = false;
        }
        // While the next byte is a character with a shape too, no point follows this one, so it is
        // a digit of its own; the last of such a run is left to the steps below.
        std::uint8_t shape = kind;
        while (end - next >= 2) {
          const std::uint8_t following = classes_[next[1]];
          if (following >= kOtherClass) {
            break;
          }
          sink.OnDigit(Digit{shape, *next, 0, false});
          shape = following;
          ++next;
        }
        const std::uint8_t last = shape;
        if (end - next < 2) {
          // The last byte of the piece: whether a point follows is for the next piece to tell.
          pending = Digit{last, *next, 0, false};
          hasPending = true;
          ++next;
        } else if (classes_[next[1]] == kPointClass) {
          sink.OnDigit(Digit{static_cast<SegmentMask>(last | kDp), next[0], next[1], false});
          next += 2;
        } else {
          sink.OnDigit(Digit{last, *next, 0, false});
          ++next;
        }
      } else if (kind == kPointClass) {
        if (hasPending && pending.point == 0) {
          pending.point = *next;
          pending.lit |= kDp;
        } else {
          if (hasPending) {
            sink.OnDigit(pending);
          }
          pending = Digit{kDp, 0, *next, false};
          hasPending = true;
        }
        ++next;
      } else if (kind == kNewlineClass) {
        if (hasPending) {
          sink.OnDigit(pending);
          hasPending = false;
        }
        lineEnd();
        ++line_;
        column_ = 0;
        lineUsed_ = false;
        lineStart = ++next;
        twoByteCharacters = 0;
      } else if (kind == kTwoByteClass) {
        // A character beyond ASCII with a shape, such as the degree sign, is one of the run when
        // both its bytes are in the piece; anything else, even a bad sequence, is for the
        // decoder.
        if (end - next < 2 || (next[1] & 0xC0U) != 0x80U) {
          break;
        }
        const char32_t c = (char32_t{next[0] & 0x1FU} << 6U) | char32_t{next[1] & 0x3FU};
        const std::uint8_t shape = twoByteShapes_[c - kTwoByteFirst];
        if (shape >= kOtherClass) {
          break;
        }
        if (hasPending) {
          sink.OnDigit(pending);
        }
        pending = Digit{shape, c, 0, false};
        hasPending = true;
        next += 2;
        ++twoByteCharacters;
      } else {
        break;
      }
    }
    pendingDigit_ = pending;
    pending_ = hasPending;
    const auto count = static_cast<std::uint64_t>(next - lineStart) - twoByteCharacters;
    column_ += count;
    offset_ += static_cast<std::uint64_t>(next - start);
    lineUsed_ = lineUsed_ || count != 0;
    return next;
  }

  std::array<std::uint8_t, 256> classes_{};
  std::array<std::uint8_t, kTwoByteLast - kTwoByteFirst + 1> twoByteShapes_{};

  const void* vectorFor_ = nullptr;
  std::optional<VectorRun> vector_;
  // The offset before which the vector run is not tried again.
  std::uint64_t vectorRetry_ = 0;
};

}  // namespace segcode
