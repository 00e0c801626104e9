// The search for a board's layout: each character takes a byte whose count of lit bits matches
// its shape's, and the wiring search of the digit tables decides among those assignments.
#include "board_detection.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "detection.h"
#include "font.h"
#include "plain_text.h"

namespace segcode {
namespace {

// Works backwards from an image and the text it shows to the layouts that could have produced it.
// DetectBoard checks the text, notes which digit the colon follows, and runs one Search per
// polarity with the bytes each digit could be. Run gives every digit a byte of its own by
// backtracking; for each complete choice, Check tests the remaining bytes with Rest, takes the
// colon's bit out where a digit holds it, and asks DetectWiring about the codes. Add turns each
// accepted wiring into a board and keeps it once.
constexpr SegmentMask kDp = 1U << static_cast<unsigned>(Segment::Dp);
// Complete assignments tried before the text is said to be too repetitive.
constexpr std::size_t kMaxAssignments = 5040;

// The state of one polarity's search. Before Run(0), candidates needs one list per character,
// chosen the length of characters and taken the length of image.
struct Search {
  std::span<const std::uint8_t> image;
  std::vector<char32_t> characters;
  std::vector<std::vector<std::size_t>> candidates;
  std::optional<std::size_t> colonAfter;
  Polarity polarity = Polarity::CommonCathode;
  std::vector<std::size_t> chosen;
  std::vector<bool> taken;
  std::size_t assignments = 0;
  std::vector<BoardFit> fits;

  // The byte as if 1 meant lit, so that its bit count compares with a shape's: 0xF9 under common
  // anode gives 0x06, two segments.
  [[nodiscard]] std::uint8_t Lit(std::size_t byte) const {
    return polarity == Polarity::CommonAnode ? static_cast<std::uint8_t>(~image[byte])
                                             : image[byte];
  }

  // Gives bytes to this digit and those after it; false means the limit was reached and unwinds
  // the whole search. A digit without candidates ends its branch with true, which leaves no fit
  // but is no failure.
  bool Run(std::size_t digit) {
    if (digit == characters.size()) {
      // Choices that Check turns down count too. Four digits sharing the same four candidate bytes
      // alone make 4 * 3 * 2 * 1 = 24.
      ++assignments;
      Check();
      return assignments < kMaxAssignments;
    }
    for (const std::size_t byte : candidates[digit]) {
      if (taken[byte]) {
        continue;
      }
      taken[byte] = true;
      chosen[digit] = byte;
      const bool more = Run(digit + 1);
      // Freed before the return test, so the byte is open to other digits in later branches;
      // chosen needs no reset, as the next try overwrites it.
      taken[byte] = false;
      if (!more) {
        return false;
      }
    }
    return true;
  }

  // The other bytes must be dark, but for one bit that is the colon when the text has one and
  // no digit holds it. A zero byte is memory no digit uses, whatever the polarity.
  [[nodiscard]] std::optional<std::optional<BitPlace>> Rest() const {
    // An empty outer optional turns the assignment down; an empty inner one means that no colon
    // was found outside the digits.
    std::optional<BitPlace> colon;
    for (std::size_t byte = 0; byte < image.size(); ++byte) {
      if (taken[byte] || Lit(byte) == 0 || image[byte] == 0) {
        continue;
      }
      const std::uint8_t lit = Lit(byte);
      if (!colonAfter || colon || std::popcount(lit) != 1) {
        return std::nullopt;
      }
      colon = BitPlace{byte, static_cast<unsigned>(std::countr_zero(lit))};
    }
    return colon;
  }

  void Check() {
    const Font font;
    const auto rest = Rest();
    if (!rest) {
      return;
    }
    // The digit whose byte may hold the colon's bit as its dp: the one the colon follows, or
    // none when the colon has a byte of its own.
    std::vector<std::optional<unsigned>> colonBits{std::nullopt};
    // The text has a colon but no spare byte shows it, so it must be in the digit it follows. Each
    // lit bit of that byte is tried as the colon.
    if (colonAfter && !*rest) {
      colonBits.clear();
      const std::uint8_t lit = Lit(chosen[*colonAfter]);
      for (unsigned bit = 0; bit < 8; ++bit) {
        if ((lit & (1U << bit)) != 0) {
          colonBits.emplace_back(bit);
        }
      }
    }
    for (const std::optional<unsigned>& colonBit : colonBits) {
      std::vector<std::uint8_t> codes;
      for (std::size_t d = 0; d < characters.size(); ++d) {
        std::uint8_t code = image[chosen[d]];
        if (colonBit && colonAfter == d) {
          // XOR darkens the colon's bit under either polarity: the common-anode byte 0x79 with the
          // colon at bit 7 becomes 0xF9.
          code = static_cast<std::uint8_t>(code ^ (1U << *colonBit));
        }
        codes.push_back(code);
      }
      const Detection found = DetectWiring(codes, characters);
      for (const TableFit& fit : found.fits) {
        // A fit of the other polarity belongs to the other Search. BoardFit has no field for
        // another letter case or shape variants, so fits that rely on them are left out.
        if (fit.polarity != polarity || !fit.otherCase.empty() || fit.variants.noTails ||
            fit.variants.hookedSeven) {
          continue;
        }
        // A colon inside a digit must sit on the wiring's dp: for bit 7, Encode(kDp) has to be
        // 0x80.
        if (colonBit && fit.wiring.Encode(kDp) != (1U << *colonBit)) {
          continue;
        }
        Add(fit.wiring, *rest, colonBit ? colonAfter : std::optional<std::size_t>{});
      }
    }
  }

  void Add(const Wiring& wiring, const std::optional<BitPlace>& colonBit,
           std::optional<std::size_t> colonDigit) {
    // Polarity is not compared, since one Search has only one.
    for (const BoardFit& fit : fits) {
      if (fit.offsets == chosen && fit.wiring == wiring && fit.colonBit == colonBit &&
          fit.colonDigit == colonDigit) {
        return;
      }
    }
    BoardLayout layout;
    layout.bytes = image.size();
    layout.offsets = chosen;
    layout.colonBit = colonBit;
    layout.colonDigit = colonDigit;
    layout.colonAfter = colonAfter.value_or(0);
    layout.wiring = wiring;
    auto board = Board::Make(layout);
    if (!board) {
      return;
    }
    fits.push_back({chosen, wiring, polarity, colonBit, colonDigit, *board});
  }
};

}  // namespace

Expected<std::vector<BoardFit>> DetectBoard(std::span<const std::uint8_t> image,
                                            std::string_view text) {
  using Failure = Expected<std::vector<BoardFit>>;
  const Font font;
  std::vector<char32_t> characters;
  std::optional<std::size_t> colonAfter;
  for (const char c : text) {
    if (c == ':') {
      if (characters.empty() || colonAfter) {
        return Failure::Failure("the text has one ':', after a digit");
      }
      // The index of the digit before the colon: 1 for "12:34".
      colonAfter = characters.size() - 1;
      continue;
    }
    if (static_cast<unsigned char>(c) >= 0x80 || !font.Shape(static_cast<char32_t>(c)) ||
        c == ' ') {
      return Failure::Failure(Quoted(std::string(1, c)) +
                              " cannot be told in an image: the text is characters with a shape "
                              "and no spaces or points");
    }
    characters.push_back(static_cast<char32_t>(c));
  }
  if (characters.empty()) {
    return Failure::Failure("the text is empty");
  }
  if (colonAfter && *colonAfter + 1 == characters.size()) {
    return Failure::Failure("the text's ':' follows its last digit");
  }
  if (characters.size() > image.size()) {
    return Failure::Failure("the text has " + std::to_string(characters.size()) +
                            " digits, the image " + std::to_string(image.size()) + " bytes");
  }
  std::vector<BoardFit> fits;
  for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
    Search search;
    search.image = image;
    search.characters = characters;
    search.colonAfter = colonAfter;
    search.polarity = polarity;
    search.chosen.assign(characters.size(), 0);
    search.taken.assign(image.size(), false);
    for (std::size_t d = 0; d < characters.size(); ++d) {
      const auto shape = font.Shape(characters[d]);
      if (!shape) {
        throw std::logic_error("a character of the text without its shape");
      }
      const int bits = std::popcount(static_cast<unsigned>(*shape));
      std::vector<std::size_t> bytes;
      for (std::size_t byte = 0; byte < image.size(); ++byte) {
        const int lit = std::popcount(static_cast<unsigned>(search.Lit(byte)));
        // The digit before the colon may hold it as its dp, so a shape of two segments accepts
        // bytes with two or three lit bits there.
        if (lit == bits || (colonAfter == d && lit == bits + 1)) {
          bytes.push_back(byte);
        }
      }
      search.candidates.push_back(std::move(bytes));
    }
    // Reaching the limit under either polarity fails the whole call, even if fits were already
    // found.
    if (!search.Run(0)) {
      return Failure::Failure(
          "too many digits alike to tell their bytes apart: use a text of "
          "different digits, such as 12345678");
    }
    fits.insert(fits.end(), search.fits.begin(), search.fits.end());
  }
  return fits;
}

}  // namespace segcode
