// The marquee's room for its cells.
#include "scroller.h"

namespace segcode {

Scroller::Scroller(const FrameWriter& writer, const Font& font)
    : writer_(&writer),
      text_(font),
      // The last cells of a text number at most a piece's more than the window's: a held-back
      // digit; the blanks after it need a window's.
      cells_(new BoardCell[kPiece + 2 * writer.Digits()]),
      used_(writer.Digits() - 1) {
  std::fill_n(cells_.get(), used_, BoardCell{});
}

}  // namespace segcode
