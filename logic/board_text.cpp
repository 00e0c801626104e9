// The splitting of board text into digits.
#include "board_text.h"

namespace segcode {
namespace {

// Splits UTF-8 text into board cells, each a set of lit segments and a colon flag. The newest cell
// is held back as pending_, because a point or colon after it still changes it; the next cell
// pushes it out, and Finish hands over the last one. This state lives between calls, so a text may
// come through Feed in pieces, with Finish after the last.
constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);
// ASCII classes besides shapes (below 0x80).
constexpr std::uint8_t kNone = 0x80;
constexpr std::uint8_t kPoint = 0x81;
constexpr std::uint8_t kColon = 0x82;
constexpr std::uint8_t kSkip = 0x83;

std::string Named(char32_t c) {
  std::string text = "'";
  AppendUtf8(text, c);
  return text + "'";
}

}  // namespace

// Keeps the font's address for characters outside the table, so the font must outlive this object.
BoardText::BoardText(const Font& font) : font_(&font) {
  ascii_.fill(kNone);
  for (char32_t c = 0; c < ascii_.size(); ++c) {
    if (const auto shape = font.Shape(c)) {
      ascii_[c] = *shape;
    }
  }
  // Set after the shapes, so these meanings win over any shape the font has for the same
  // characters.
  ascii_['.'] = kPoint;
  ascii_[','] = kPoint;
  ascii_[':'] = kColon;
  ascii_['\n'] = kSkip;
  ascii_['\r'] = kSkip;
}

bool BoardText::Feed(std::string_view bytes, std::vector<BoardCell>& cells) {
  for (const char byte : bytes) {
    const auto u = static_cast<unsigned char>(byte);
    // An ASCII byte inside an unfinished sequence goes to the decoder instead, which judges it as
    // part of that sequence.
    if (u < 0x80U && !utf8_.InSequence()) {
      const std::uint8_t kind = ascii_[u];
      if (kind < kNone) {
        // The common case, kept short: a character with a shape.
        ++characters_;
        if (hasPending_) {
          cells.push_back(pending_);
        }
        pending_ = BoardCell{kind, false};
        hasPending_ = true;
        pendingPoint_ = false;
        continue;
      }
      if (!Character(u, cells)) {
        return false;
      }
      continue;
    }
    switch (utf8_.Push(u)) {
      case Utf8Decoder::Step::More:
        break;
      case Utf8Decoder::Step::Character:
        if (!Character(utf8_.character(), cells)) {
          return false;
        }
        break;
      case Utf8Decoder::Step::Bad:
        error_ = "character " + std::to_string(characters_ + 1) + " is not UTF-8";
        return false;
    }
  }
  return true;
}

bool BoardText::Character(char32_t c, std::vector<BoardCell>& cells) {
  const std::uint8_t kind = c < ascii_.size() ? ascii_[c] : kNone;
  // Line ends are not counted and leave the pending cell open, so a point on the next line still
  // joins it.
  if (kind == kSkip) {
    return true;
  }
  ++characters_;
  if (kind == kPoint) {
    // A second point, or one after a colon, gets a cell of its own: "1.." gives 1 with dp, then dp
    // alone.
    if (hasPending_ && !pendingPoint_ && !pending_.colon) {
      pending_.lit |= kDp;
      pendingPoint_ = true;
      return true;
    }
    if (hasPending_) {
      cells.push_back(pending_);
    }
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
    pending_.colon = true;
    return true;
  }
  const auto shape = kind < kNone ? std::optional<SegmentMask>(kind) : font_->Shape(c);
  if (!shape) {
    error_ = Named(c) + " (character " + std::to_string(characters_) + ") has no shape";
    return false;
  }
  if (hasPending_) {
    cells.push_back(pending_);
  }
  pending_ = BoardCell{*shape, false};
  hasPending_ = true;
  pendingPoint_ = false;
  return true;
}

bool BoardText::Finish(std::vector<BoardCell>& cells) {
  if (utf8_.InSequence()) {
    error_ = "the text ends inside a UTF-8 sequence";
    return false;
  }
  if (hasPending_) {
    cells.push_back(pending_);
    // Cleared so that another Finish does not add the cell twice.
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
