// Board detection: like the digits' detect, the answer is options, here those of frame, so that
// "segcode-cli frame $(segcode-cli detect --image TEXT CODES) TEXT" writes the image back.
#include "board_detect_command.h"

#include <algorithm>
#include <stdexcept>

#include "board_detection.h"
#include "board_options.h"
#include "code_input.h"
#include "display_options.h"
#include "failure.h"
#include "plain_text.h"

namespace segcode::cli {
namespace {

constexpr std::size_t kListed = 4;
// A board's memory is a few dozen bytes; the largest a description may give is 4096.
constexpr std::size_t kMostBytes = 4096;

// The image's bytes, however they come: one image, its lines joined.
class ImageSink final : public CodeScanner::Sink {
public:
  void OnCode(std::uint8_t code) override {
    if (bytes.size() == kMostBytes) {
      throw DataError("more than " + std::to_string(kMostBytes) +
                      " codes: detect --image takes one image of at most " +
                      std::to_string(kMostBytes) + " bytes");
    }
    bytes.push_back(code);
  }
  void OnLineEnd() override {}
  std::vector<std::uint8_t> bytes;
};

// The description as one word, so that the shell passes it on unquoted; the wiring goes in an
// option of its own.
std::string OneWord(const Board& board) {
  std::string text = BoardWords(board);
  std::replace(text.begin(), text.end(), ' ', ';');
  return text;
}

std::string Options(const BoardFit& fit) {
  return "--board " + OneWord(fit.board) + " --wiring " + fit.wiring.Name() +
         (fit.polarity == Polarity::CommonAnode ? " --anode" : "");
}

std::string OrderText(const std::vector<std::size_t>& offsets) {
  std::string text;
  for (const std::size_t offset : offsets) {
    text += (text.empty() ? "" : ",") + std::to_string(offset);
  }
  return text;
}

}  // namespace

void RunBoardDetect(const DetectOptions& options, Output& out) {
  if (options.characters) {
    throw UsageError("--chars: with --image the text names the characters");
  }
  if (!options.format.empty()) {
    throw UsageError("--format: with --image the codes are read as text");
  }
  std::optional<Wiring> known;
  if (options.wiring) {
    known = ResolveWiring(*options.wiring, "--known-wiring");
  }
  ImageSink sink;
  ReadCodes(options.codes, sink, out);
  const std::vector<std::uint8_t>& image = sink.bytes;
  if (image.empty()) {
    throw UsageError("no codes given: CODE, or codes on standard input");
  }
  if (!options.image) {
    throw std::logic_error("a board detected without its text");
  }
  const std::string& text = *options.image;
  const auto found = DetectBoard(image, text);
  if (!found) {
    throw UsageError("--image " + Quoted(text) + ": " + found.error());
  }
  std::vector<BoardFit> fits;
  for (const BoardFit& fit : *found) {
    if (!known || fit.wiring == *known) {
      fits.push_back(fit);
    }
  }
  if (fits.size() == 1) {
    out.Append(Options(fits.front()) + "\n");
    out.LineDone();
    return;
  }
  const std::string codes = std::to_string(image.size()) + " bytes";
  if (fits.empty()) {
    throw DataError("no layout shows " + Quoted(text) + " in these " + codes +
                    (known ? " with --known-wiring " + known->Name() : "") +
                    ": each character needs a byte of its own and the other bytes dark");
  }
  const bool sameOrder = std::all_of(fits.begin(), fits.end(), [&](const BoardFit& fit) {
    return fit.offsets == fits.front().offsets && fit.colonBit == fits.front().colonBit &&
           fit.colonDigit == fits.front().colonDigit;
  });
  std::string listed;
  for (std::size_t i = 0; i < std::min(fits.size(), kListed); ++i) {
    listed += (i == 0 ? "" : " | ") + Options(fits[i]);
  }
  if (fits.size() > kListed) {
    listed += " | ...";
  }
  throw DataError(
      std::to_string(fits.size()) + " layouts fit these " + codes + " (" + listed + ")" +
      (sameOrder ? "; the digits are at bytes " + OrderText(fits.front().offsets) +
                       " in each: give --known-wiring, or a text that lights each segment "
                       "for other digits, such as 0457"
                 : "; a text of different digits, such as 12345678, tells them apart"));
}

}  // namespace segcode::cli
