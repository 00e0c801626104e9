// The splitting of board text into digits.
#include "board/board_text.h"

#include "text/plain_text.h"
#include "text/text_messages.h"

namespace segcode {
namespace {

constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);
// ASCII classes besides shapes (below 0x80).
constexpr std::uint8_t kNone = 0x80;
// A stored shape must keep bit 7 clear, because `kind < kNone` is the whole test that tells a
// shape from these classes.
constexpr std::uint8_t kPoint = 0x81;
constexpr std::uint8_t kColon = 0x82;
constexpr std::uint8_t kSkip = 0x83;

}  // namespace

// ASCII characters are looked up once into the table. The font is kept by pointer for the others,
// so it must outlive this object.
BoardText::BoardText(const Font& font) : font_(&font) {
  ascii_.fill(kNone);
  for (char32_t c = 0; c < 0x80; ++c) {
    if (const auto shape = font.Shape(c)) {
      ascii_[c] = *shape;
    }
  }
  // Set after the loop, so that a shape the font has for one of these characters does not hide its
  // role in board text.
  ascii_['.'] = kPoint;
  ascii_[','] = kPoint;
  ascii_[':'] = kColon;
  ascii_['\n'] = kSkip;
  ascii_['\r'] = kSkip;
}

bool BoardText::Feed(std::string_view bytes, std::vector<BoardCell>& cells) {
  // A byte hands over at most one cell.
  const std::size_t start = cells.size();
  // The resize may move the storage, so the cursor is taken from data() after it.
  cells.resize(start + bytes.size());
  const std::optional<BoardCell*> end = FeedInto(bytes, cells.data() + start);
  // Trims the room to the cells written. After an error the size goes back to what it was,
  // dropping the cells this piece had completed.
  cells.resize(end ? static_cast<std::size_t>(*end - cells.data()) : start);
  return end.has_value();
}

// A digit is written when the next one begins, and the held-back one lives in the members between
// calls. For "1.2", '1' is held, '.' adds dp to it, '2' writes it out and is held in turn, so one
// cell comes back.
std::optional<BoardCell*> BoardText::FeedInto(std::string_view bytes, BoardCell* out) {
  // Cells are written through a local cursor: every store of a byte could otherwise change the
  // state that the loop reads.
  const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const begin = next;
  const auto* const end = next + bytes.size();
  // The byte offset of the piece's first byte in the text.
  const std::uint64_t base = offset_;
  offset_ += bytes.size();
  bool ok = true;
  while (next != end) {
    // The common case, a run of characters with a shape, points after them and line ends, with
    // the state in locals.
    if (!utf8_.InSequence()) {
      BoardCell pending = pending_;
      bool hasPending = hasPending_;
      bool point = pendingPoint_;
      std::uint64_t characters = 0;
      while (next != end) {
        const std::uint8_t kind = ascii_[*next];
        if (kind < kNone) {
          if (hasPending) {
            *out++ = pending;
          }
          pending = BoardCell{kind, false};
          hasPending = true;
          point = false;
        } else if (kind == kPoint && hasPending && !point && !pending.colon) {
          pending.lit |= kDp;
          point = true;
        } else if (kind != kSkip) {
          // The byte is not consumed: the code below reads it again, with the state written back.
          // The second point of "1.." comes this way and gets a digit of its own from Character().
          break;
        } else {
          // From 0 this wraps around, and the increment below brings it back to 0.
          --characters;  // a line end is no character
        }
        ++characters;
        ++next;
      }
      pending_ = pending;
      hasPending_ = hasPending;
      pendingPoint_ = point;
      characters_ += characters;
      if (next == end) {
        break;
      }
    }
    const unsigned char u = *next++;
    if (u < 0x80U && !utf8_.InSequence()) {
      ok = Character(u, out);
    } else {
      if (!utf8_.InSequence()) {
        sequenceStart_ = u;
        // `next` is already past the byte, hence the -1: the third byte of a piece that starts at
        // offset 10 is at 10 + 3 - 1 = 12.
        sequenceOffset_ = base + static_cast<std::uint64_t>(next - 1 - begin);
      }
      switch (utf8_.Push(u)) {
        case Utf8Decoder::Step::More:
          break;
        case Utf8Decoder::Step::Character:
          ok = Character(utf8_.character(), out);
          break;
        case Utf8Decoder::Step::Bad:
          error_ = NotUtf8Message(sequenceStart_, "byte offset " + std::to_string(sequenceOffset_));
          ok = false;
          break;
      }
    }
    if (!ok) {
      break;
    }
  }
  if (!ok) {
    return std::nullopt;
  }
  return out;
}

// The path for single characters that the fast loop leaves. The count goes up before the checks,
// so the messages number characters from 1, line ends not counted.
bool BoardText::Character(char32_t c, BoardCell*& out) {
  const std::uint8_t kind = c < ascii_.size() ? ascii_[c] : kNone;
  if (kind == kSkip) {
    return true;
  }
  ++characters_;
  if (kind == kPoint) {
    if (hasPending_ && !pendingPoint_ && !pending_.colon) {
      pending_.lit |= kDp;
      pendingPoint_ = true;
      return true;
    }
    if (hasPending_) {
      *out++ = pending_;
    }
    // With no digit to join, the point is a digit showing dp alone: ".." gives two such digits,
    // and "1:." gives a 1 with its colon, then one.
    pending_ = BoardCell{kDp, false};
    hasPending_ = true;
    pendingPoint_ = true;
    return true;
  }
  if (kind == kColon) {
    if (!hasPending_ || pending_.colon) {
      error_ = "':' (character " + std::to_string(characters_) + ") follows no digit";
      return false;
    }
    // The digit stays held back, but its colon now keeps a later point from joining it.
    pending_.colon = true;
    return true;
  }
  const auto shape = kind < kNone ? std::optional<SegmentMask>(kind) : font_->Shape(c);
  if (!shape) {
    error_ = NoShapeMessage(c, "character " + std::to_string(characters_));
    return false;
  }
  if (hasPending_) {
    *out++ = pending_;
  }
  pending_ = BoardCell{*shape, false};
  hasPending_ = true;
  pendingPoint_ = false;
  return true;
}

// The sequence check comes first, so a text cut inside a character fails without handing over its
// last digit.
bool BoardText::Finish(std::vector<BoardCell>& cells) {
  if (utf8_.InSequence()) {
    error_ = NotUtf8Message(sequenceStart_, "byte offset " + std::to_string(sequenceOffset_));
    return false;
  }
  if (hasPending_) {
    cells.push_back(pending_);
    hasPending_ = false;
  }
  return true;
}

Expected<std::vector<BoardCell>> BoardCells(std::string_view text, const Font& font) {
  BoardText split(font);
  std::vector<BoardCell> cells;
  if (!split.Feed(text, cells) || !split.Finish(cells)) {
    return Expected<std::vector<BoardCell>>::Failure(split.error());
  }
  return cells;
}

}  // namespace segcode
