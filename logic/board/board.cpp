// The board presets and the reading of board descriptions.
#include "board/board.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "font/font.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

// Every preset is a description, so the man page shows what the parser reads.
constexpr std::array<BoardPreset, 8> kPresets{{
    {"tm1637-4",
     "TM1637 datasheet (one display register a grid, C0H first); clock modules wire the colon to "
     "the dp of grid 2",
     "digits=4 colon=dp2"},
    {"tm1637-6", "TM1637 datasheet; the common 6-digit modules, whose leftmost digit is grid 3",
     "digits=6 order=2,1,0,5,4,3"},
    {"ht16k33-4",
     "HT16K33 datasheet (16 bytes of display RAM, two a row); the 7-segment backpack, whose "
     "driver writes the colon as 0x02 in row 2",
     "digits=4 bytes=16 offsets=0,2,6,8 colon=4.1 colon-after=2"},
    {"ht16k33-14x4",
     "HT16K33 datasheet (16 bytes of display RAM, rows of 16 bits, the low byte first); the "
     "alphanumeric backpack, whose library writes the whole RAM, digit i's font word (A in bit 0 "
     "... N in bit 13, DP in bit 14) to bytes 2i and 2i+1, from its own font table",
     "digits=4 bytes=16 segments=14 width=2 font=adafruit"},
    {"max7219-8",
     "MAX7219 datasheet (digit registers 0x01..0x08, no-decode bits DP,A..G); 8-digit modules "
     "put digit 0 on the right",
     "digits=8 order=7,6,5,4,3,2,1,0 wiring=max7219"},
    {"tm1638", "TM1638 datasheet (addresses 00H..0FH); the board with 8 digits, 8 LEDs and 8 keys",
     "digits=8 bytes=16 offsets=0,2,4,6,8,10,12,14 leds=1.0,3.0,5.0,7.0,9.0,11.0,13.0,15.0"},
    // The segment lines of these boards are the grids, so each grid's byte holds one segment for
    // all eight digits; which SEG line, and so which bit, a digit's anode is on is the board's.
    {"tm1638-anode",
     "TM1638 datasheet; the board with 16 keys, whose segment s is grid s (byte 2s) and whose "
     "digits are SEG8 down to SEG1 from the left, as its drivers write them",
     "digits=8 bytes=16 transposed=0,2,4,6,8,10,12,14 offsets=7,6,5,4,3,2,1,0"},
    {"tm1638-anode-seg",
     "TM1638 datasheet; common-anode digits wired from SEG1 at the left (bit 0), segment s on "
     "grid s (byte 2s), as drivers' classes for any common-anode TM1638 board take them",
     "digits=8 bytes=16 transposed=0,2,4,6,8,10,12,14"},
}};

// BoardOf() looks each key up here and uses its index to remember the word that gave it. A key
// listed here without a branch of its own there falls into the last else and is taken for wiring.
constexpr std::array<std::string_view, 13> kKeys{
    "digits", "order",       "offsets", "width",    "bytes",  "segments", "transposed",
    "colon",  "colon-after", "leds",    "constant", "wiring", "font"};

constexpr std::size_t kMaxDigits = 64;
// Besides limiting the image, this sets the largest number a description may hold (see Number).
constexpr std::size_t kMaxBytes = 4096;

std::string KeyList() {
  std::string list;
  for (const std::string_view key : kKeys) {
    list += list.empty() ? "" : ", ";
    list += key;
  }
  return list;
}

// Takes plain decimal digits and nothing else: an empty text, a sign, a space or a tail as in "4x"
// gives nullopt. The ceiling, 4096 * 8 = 32768, is the number of bits in the largest image; it
// keeps sums such as place * width or byte + 1 on parsed values far from overflow.
std::optional<std::size_t> Number(std::string_view text) {
  std::size_t value = 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value > kMaxBytes * 8) {
    return std::nullopt;
  }
  return value;
}

// Keeps empty parts, so "0,,2" gives "0", "" and "2", and an empty text gives one empty part. The
// number readers refuse an empty part, which is how a doubled or trailing comma becomes an error.
// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) {
      return parts;
    }
    text.remove_prefix(at + 1);
  }
}

std::optional<std::vector<std::size_t>> Numbers(std::string_view text) {
  std::vector<std::size_t> numbers;
  for (const std::string_view part : Split(text, ',')) {
    const auto number = Number(part);
    if (!number) {
      return std::nullopt;
    }
    numbers.push_back(*number);
  }
  return numbers;
}

// A constant's value: decimal or 0x hex, one byte.
std::optional<std::uint8_t> ByteValue(std::string_view text) {
  int base = 10;
  // The size test leaves a bare "0x" to the decimal reading, which stops at the x and fails.
  // "0x1F" loses its prefix, because from_chars does not accept one, and "1F" in base 16 gives 31.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  unsigned value = 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end || value > 0xFF) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

// "3:0x80" gives byte 3 with value 128. Whether byte 3 lies inside the image is left to
// Board::Make, which knows the size.
std::optional<ConstantByte> Constant(std::string_view text) {
  const auto parts = Split(text, ':');
  if (parts.size() != 2) {
    return std::nullopt;
  }
  const auto byte = Number(parts[0]);
  const auto value = ByteValue(parts[1]);
  if (!byte || !value) {
    return std::nullopt;
  }
  return ConstantByte{*byte, *value};
}

std::string ConstantText(const ConstantByte& constant) {
  // Two hex digits are written whatever the value, so 5 becomes "0x05", a form that ByteValue()
  // reads back.
  constexpr std::string_view kHex = "0123456789ABCDEF";
  return std::to_string(constant.byte) + ":0x" + kHex[constant.value >> 4U] +
         kHex[constant.value & 0xFU];
}

std::string ByteCount(std::size_t bytes) {
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// The fonts' names of the digits' kind, for the error that names none of them.
std::string FontNames(DigitKind kind) {
  std::string names;
  for (const TypefaceName& typeface : Typefaces(kind)) {
    names += (names.empty() ? "" : ", ") + std::string(typeface.name);
  }
  return names;
}

// "4.1" is bit 1 of byte 4. The bit is held to 0..7 here, since a larger one would name a bit of a
// later byte; the byte is checked against the image in Board::Make.
std::optional<BitPlace> Place(std::string_view text) {
  const auto parts = Split(text, '.');
  if (parts.size() != 2) {
    return std::nullopt;
  }
  const auto byte = Number(parts[0]);
  const auto bit = Number(parts[1]);
  if (!byte || !bit || *bit > 7) {
    return std::nullopt;
  }
  return BitPlace{*byte, static_cast<unsigned>(*bit)};
}

std::string PlaceText(const BitPlace& place) {
  return std::to_string(place.byte) + "." + std::to_string(place.bit);
}

std::string ListText(const std::vector<std::size_t>& numbers) {
  std::string text;
  for (const std::size_t n : numbers) {
    text += text.empty() ? "" : ",";
    text += std::to_string(n);
  }
  return text;
}

// The words of a description, with spaces around "=" and "," and comments gone.
std::vector<std::string> Words(std::string_view text) {
  std::string joined;
  for (const std::string_view line : Split(text, '\n')) {
    // Without a "#" find() gives npos and substr() keeps the whole line.
    joined += line.substr(0, line.find('#'));
    // The space stands in for the line end: it ends a word, yet lets a list go on over the next
    // line when the break falls beside a comma.
    joined += ' ';
  }
  std::vector<std::string> words;
  std::string word;
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == ';'; };
  // "order = 2, 1" becomes the one word "order=2,1": the space after "order" has "=" next, the one
  // after "=" follows it, the one after "2," follows a comma, and each is dropped without ending
  // the word.
  for (std::size_t i = 0; i < joined.size(); ++i) {
    const char c = joined[i];
    if (space(c)) {
      // A space next to "=" or "," joins, any other ends the word.
      std::size_t next = i;
      while (next < joined.size() && space(joined[next])) {
        ++next;
      }
      const bool joins = (!word.empty() && (word.back() == '=' || word.back() == ',')) ||
                         (next < joined.size() && (joined[next] == '=' || joined[next] == ','));
      if (!joins && !word.empty()) {
        words.push_back(word);
        word.clear();
      }
      // The loop's own ++i then lands on `next`. The character at i is itself a space, so `next`
      // is at least i + 1 and the subtraction cannot wrap.
      i = next - 1;
      continue;
    }
    word += c;
  }
  // Each line added a space at its end, so an ordinary last word has been pushed in the loop. What
  // is left here is a word ending in "=" or ",", such as "digits=", which must still reach
  // BoardOf() to be reported.
  if (!word.empty()) {
    words.push_back(word);
  }
  return words;
}

// A word of a description: its key, its value, and the word as messages quote it.
struct Word {
  std::string key;
  std::string value;
  std::string text;
};

// A value of a word given on its own, as a description's words are read: spaces and tabs around
// its commas and at its ends do not count.
std::string WithoutSpacesAroundCommas(std::string_view value) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (space(value[i])) {
      std::size_t next = i;
      while (next < value.size() && space(value[next])) {
        ++next;
      }
      // Leading spaces go because `text` is still empty, trailing ones because `next` is at the
      // end. Spaces between two other characters stay, so " 2 , 1 " becomes "2,1" but "2 1" keeps
      // its space and is refused as a number instead of turning into 21.
      if (!text.empty() && next < value.size() && text.back() != ',' && value[next] != ',') {
        text.append(value.substr(i, next - i));
      }
      i = next - 1;
      continue;
    }
    text += value[i];
  }
  return text;
}

// The layout the words describe, each word read on its own; a message quotes the word.
Expected<Board> BoardOf(std::span<const Word> words) {
  using Failure = Expected<Board>;
  // Words come in any order, so the loop only gathers values. Whatever depends on another word
  // (the wiring on the kind, the offsets on the width, the colon's digit on the digit count) is
  // worked out after it.
  BoardLayout layout;
  std::optional<std::size_t> digits;
  std::optional<std::vector<std::size_t>> order;
  std::optional<std::vector<std::size_t>> offsets;
  std::optional<std::size_t> colonAfter;
  // wiring= is read once the digits' kind is known, whichever word comes first.
  const Word* wiringWord = nullptr;
  // The word that gave each key, so that a key given twice is named with both values.
  std::array<const Word*, kKeys.size()> given{};
  for (const Word& word : words) {
    const std::string_view key = word.key;
    const std::string_view value = word.value;
    const auto* const known = std::find(kKeys.begin(), kKeys.end(), key);
    if (known == kKeys.end()) {
      return Failure::Failure(Quoted(key) + " is not a board word (" + KeyList() + ")");
    }
    // A reference into `given`, so the assignment below records this word for later duplicates.
    // The pointers stay good because `words` outlives the loop.
    const Word*& first = given[static_cast<std::size_t>(known - kKeys.begin())];
    if (first != nullptr) {
      return Failure::Failure(Quoted(word.text) + ": " + std::string(key) +
                              " is given twice, first as " + Quoted(first->text));
    }
    first = &word;
    const auto bad = [&](std::string_view expected) {
      return Failure::Failure(Quoted(word.text) + ": " + std::string(expected));
    };
    if (key == "digits" || key == "width" || key == "bytes" || key == "colon-after") {
      const auto number = Number(value);
      if (!number) {
        return bad("a number is expected");
      }
      if (key == "digits") {
        digits = number;
      } else if (key == "width") {
        layout.width = *number;
      } else if (key == "bytes") {
        layout.bytes = *number;
      } else {
        // Descriptions count digits from 1 and the layout from 0; 0 is refused first because
        // subtracting 1 from it would wrap to a huge index.
        if (*number == 0) {
          return bad("digits count from 1");
        }
        colonAfter = *number - 1;
      }
    } else if (key == "segments") {
      const auto kind = DigitKindNamed(value);
      if (!kind) {
        std::string kinds;
        for (std::size_t i = 0; i < DigitKinds().size(); ++i) {
          // Puts ", " between names and " or " before the last one: a, b and c read "a, b or c".
          kinds += i == 0 ? "" : i + 1 == DigitKinds().size() ? " or " : ", ";
          kinds += DigitKinds()[i].name;
        }
        return bad(kinds + " is expected");
      }
      layout.segments = *kind;
    } else if (key == "order" || key == "offsets" || key == "transposed") {
      auto numbers = Numbers(value);
      if (!numbers) {
        return bad("numbers separated by commas are expected");
      }
      if (key == "order") {
        order = std::move(numbers);
      } else if (key == "offsets") {
        offsets = std::move(numbers);
      } else {
        layout.transposed = true;
        // The list is stored as given; Board::Make checks that it has one byte for each code bit,
        // since the width may still be to come.
        layout.segmentBytes = std::move(*numbers);
      }
    } else if (key == "colon") {
      // "dp2" sets colonDigit to 1, while "4.1" sets colonBit to bit 1 of byte 4. Each form clears
      // the other, so a layout read from words has at most one kind of colon.
      if (value.substr(0, 2) == "dp") {
        const auto digit = Number(value.substr(2));
        if (!digit || *digit == 0) {
          return bad("dpN names digit N, from 1");
        }
        layout.colonDigit = *digit - 1;
        layout.colonBit.reset();
      } else if (const auto place = Place(value)) {
        layout.colonBit = place;
        layout.colonDigit.reset();
      } else {
        return bad("BYTE.BIT (bit 0 to 7) or dpN is expected");
      }
    } else if (key == "leds") {
      // An empty value gives one empty part, which Place() refuses, so "leds=" is an error and not
      // a board without LEDs.
      for (const std::string_view part : Split(value, ',')) {
        const auto place = Place(part);
        if (!place) {
          return bad("places BYTE.BIT separated by commas are expected");
        }
        layout.leds.push_back(*place);
      }
    } else if (key == "constant") {
      for (const std::string_view part : Split(value, ',')) {
        const auto constant = Constant(part);
        if (!constant) {
          return bad(
              "BYTE:VALUE separated by commas is expected, the value 0 to 255 or 0x00 to "
              "0xFF");
        }
        layout.constants.push_back(*constant);
      }
    } else if (key == "font") {
      // An empty name in the layout means the kind's own font, so "font=" would otherwise pass
      // unnoticed as if the word had not been given.
      if (value.empty()) {
        return bad("a font's name is expected");
      }
      // Not looked up yet: which fonts exist depends on the digits' kind, and segments= may
      // follow. Board::Make does it.
      layout.font = value;
    } else {
      wiringWord = &word;
    }
  }
  if (wiringWord != nullptr) {
    const Expected<DigitWiring> wiring = ParseDigitWiring(layout.segments, wiringWord->value);
    if (!wiring) {
      return Failure::Failure(Quoted(wiringWord->text) + ": " + wiring.error());
    }
    layout.wiring = *wiring;
  }
  if (order && offsets) {
    return Failure::Failure("give either order or offsets, not both");
  }
  // Null when neither list was given; the digits then take consecutive places from 0.
  const std::vector<std::size_t>* places = order ? &*order : offsets ? &*offsets : nullptr;
  if (digits && places != nullptr && places->size() != *digits) {
    return Failure::Failure("digits=" + std::to_string(*digits) + " but " +
                            std::to_string(places->size()) + " places are given");
  }
  if (!digits && places == nullptr) {
    return Failure::Failure("the number of digits is missing: give digits=N");
  }
  // Without digits= the length of the list is the number of digits.
  const std::size_t count = digits ? *digits : places->size();
  // Stops a large digits= before the loop below builds an offset for each. A count of 0 passes
  // here and is refused by Board::Make.
  if (count > kMaxDigits) {
    return Failure::Failure("a board has 1 to " + std::to_string(kMaxDigits) + " digits, not " +
                            std::to_string(count));
  }
  for (std::size_t d = 0; d < count; ++d) {
    // With width=2, order=1,0 gives byte offsets 2 and 0, while offsets=1,0 is taken as it stands.
    // With no list digit d gets d * width, so four digits of two bytes sit at 0, 2, 4 and 6; in
    // the transposed layout digit d gets bit d.
    const std::size_t place = places != nullptr ? (*places)[d] : d;
    // In the transposed layout a place is a bit, and order and offsets say the same.
    layout.offsets.push_back(order && !layout.transposed               ? place * layout.width
                             : places == nullptr && !layout.transposed ? d * layout.width
                                                                       : place);
  }
  // An explicit colon-after wins, then the digit whose dp is the colon, then the middle of the
  // board: 4 digits give 4 / 2 - 1 = 1, the colon after the second digit. The test for 0 keeps a
  // board of one digit from wrapping below zero.
  if (colonAfter) {
    layout.colonAfter = *colonAfter;
  } else if (layout.colonDigit) {
    layout.colonAfter = *layout.colonDigit;
  } else {
    layout.colonAfter = count / 2 == 0 ? 0 : count / 2 - 1;
  }
  return Board::Make(std::move(layout));
}

}  // namespace

// The constructor is private, so this is where a layout becomes a Board. The order of the checks
// matters: counts, widths and sizes come first, because the later steps use them to index
// segmentBytes and the map of used bits. The first failure is returned and the rest are not looked
// at.
Expected<Board> Board::Make(BoardLayout layout) {
  using Failure = Expected<Board>;
  const std::size_t digits = layout.offsets.size();
  if (digits == 0 || digits > kMaxDigits) {
    return Failure::Failure("a board has 1 to " + std::to_string(kMaxDigits) + " digits, not " +
                            std::to_string(digits));
  }
  if (layout.width != 1 && layout.width != 2) {
    return Failure::Failure("a digit is 1 or 2 bytes wide, not " + std::to_string(layout.width));
  }
  const bool wide = layout.segments != DigitKind::Seven;
  // Seven-segment digits may take one byte or two; the wider kinds have more segments than a byte
  // has bits.
  if (wide && layout.width != 2) {
    return Failure::Failure("a digit of " + std::to_string(static_cast<int>(layout.segments)) +
                            " segments is 2 bytes wide, not " + std::to_string(layout.width));
  }
  if (wide && (layout.colonBit || layout.colonDigit)) {
    return Failure::Failure("a board of " + std::to_string(static_cast<int>(layout.segments)) +
                            " segments draws \":\" in a digit and has no colon");
  }
  const std::size_t codeBits = layout.width * 8;
  if (layout.wiring && layout.wiring->kind() != layout.segments) {
    return Failure::Failure("the wiring " + layout.wiring->Name() + " is one of " +
                            std::to_string(static_cast<int>(layout.wiring->kind())) +
                            " segments, the digits have " +
                            std::to_string(static_cast<int>(layout.segments)));
  }
  // A code wider than the digit would have bits with no place in the image. A narrower one is
  // accepted.
  if (layout.wiring && layout.wiring->width() > codeBits) {
    return Failure::Failure("the wiring " + layout.wiring->Name() + " has codes of " +
                            std::to_string(layout.wiring->width()) + " bits, the digits " +
                            std::to_string(codeBits));
  }
  // PlaceOf() indexes segmentBytes by code bit without a check, so the list must have exactly 8 or
  // 16 entries, as the width says.
  if (layout.transposed && layout.segmentBytes.size() != codeBits) {
    return Failure::Failure("transposed needs the byte of each of the " + std::to_string(codeBits) +
                            " code bits, not " + std::to_string(layout.segmentBytes.size()));
  }
  // The image reaches at least to the last bit used.
  std::size_t needed = 0;
  // `needed` is a size, one more than the highest byte seen. For ht16k33-4 the digit at offset 8
  // makes it 9, and the colon in byte 4 does not change it.
  const auto reach = [&needed](std::size_t byte) { needed = std::max(needed, byte + 1); };
  for (std::size_t d = 0; d < digits; ++d) {
    if (layout.transposed) {
      // An offset is a bit number here and does not extend the image; the bytes come from
      // segmentBytes, counted below.
      if (layout.offsets[d] > 7) {
        return Failure::Failure("digit " + std::to_string(d + 1) + " is bit " +
                                std::to_string(layout.offsets[d]) + ": a bit is 0 to 7");
      }
    } else {
      reach(layout.offsets[d] + layout.width - 1);
    }
  }
  for (const std::size_t byte : layout.segmentBytes) {
    reach(byte);
  }
  if (layout.colonBit) {
    reach(layout.colonBit->byte);
  }
  for (const BitPlace& led : layout.leds) {
    reach(led.byte);
  }
  for (const ConstantByte& constant : layout.constants) {
    reach(constant.byte);
  }
  // 0 stands for a size not given, and the image then ends at the last byte used. A size that was
  // given may be larger, as when the driver sends its whole memory.
  if (layout.bytes == 0) {
    layout.bytes = needed;
  }
  // Covers both the size given and the size reached, and comes before the map of used bits is
  // allocated, which so has at most 32768 entries. The message names whichever of the two is too
  // large.
  if (std::max(needed, layout.bytes) > kMaxBytes) {
    return Failure::Failure(
        "the board " +
        (needed > kMaxBytes ? "uses " + ByteCount(needed) : "has " + ByteCount(layout.bytes)) +
        ", and a board has at most " + ByteCount(kMaxBytes));
  }
  if (needed > layout.bytes) {
    return Failure::Failure("the board uses " + ByteCount(needed) + " but has " +
                            std::to_string(layout.bytes));
  }
  if (!layout.font.empty() && !ParseTypeface(layout.font, layout.segments)) {
    return Failure::Failure(Quoted(std::string_view(layout.font)) + " is not a font of " +
                            std::to_string(static_cast<int>(layout.segments)) + " segments (" +
                            FontNames(layout.segments) + ")");
  }
  if (layout.colonDigit && *layout.colonDigit >= digits) {
    return Failure::Failure("the colon is the dp of digit " +
                            std::to_string(*layout.colonDigit + 1) + " of " +
                            std::to_string(digits));
  }
  // The colon needs a digit on its right. On 4 digits colonAfter may be 0 to 2, so colon=dp4
  // alone, which sets it to 3, is refused, but colon=dp4 with colon-after=2 passes this test.
  if ((layout.colonBit || layout.colonDigit) && (digits < 2 || layout.colonAfter >= digits - 1)) {
    return Failure::Failure("the colon follows digit " + std::to_string(layout.colonAfter + 1) +
                            ", which must be from 1 to " + std::to_string(digits - 1));
  }
  // `layout` is moved from here on, so the rest reads board.layout_. The board is built before the
  // last check because that check asks PlaceOf() for the digits' bits; it is returned only if the
  // check passes.
  Board board(std::move(layout));
  // One flag for each bit of the image; bit 1 of byte 4 is flag 4 * 8 + 1 = 33. The size checks
  // above keep the bytes used inside it.
  std::vector<bool> used(board.layout_.bytes * 8, false);
  const auto take = [&used](const BitPlace& place, const std::string& what) -> std::string {
    const std::size_t index = place.byte * 8 + place.bit;
    if (used[index]) {
      return "byte " + PlaceText(place) + " is used twice, the second time by " + what;
    }
    used[index] = true;
    return {};
  };
  for (std::size_t d = 0; d < digits; ++d) {
    // A digit claims each bit of its width, whether or not its wiring lights a segment with it, so
    // an LED cannot be put in a spare bit of a digit's byte.
    for (std::size_t j = 0; j < codeBits; ++j) {
      if (auto error = take(board.PlaceOf(d, j), "digit " + std::to_string(d + 1));
          !error.empty()) {
        return Failure::Failure(error);
      }
    }
  }
  // A colon given as a digit's dp is not claimed: that bit already belongs to the digit, and
  // taking it again would report a clash on a valid board.
  if (board.layout_.colonBit) {
    if (auto error = take(*board.layout_.colonBit, "the colon"); !error.empty()) {
      return Failure::Failure(error);
    }
  }
  for (std::size_t i = 0; i < board.layout_.leds.size(); ++i) {
    if (auto error = take(board.layout_.leds[i], "LED " + std::to_string(i + 1)); !error.empty()) {
      return Failure::Failure(error);
    }
  }
  for (const ConstantByte& constant : board.layout_.constants) {
    // A constant fills its whole byte, so it clashes with any digit, colon or LED there and with a
    // second constant for the same byte.
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (auto error = take(BitPlace{constant.byte, bit},
                            "the constant byte " + std::to_string(constant.byte));
          !error.empty()) {
        return Failure::Failure(error);
      }
    }
  }
  return board;
}

// Code bit 10 of a two-byte digit at offset 2 goes to byte 2 + 10 / 8 = 3, bit 2. On tm1638-anode
// code bit 3 of the first digit goes to byte segmentBytes[3] = 6, bit offsets[0] = 7. Nothing is
// checked here: `digit` must be below Digits() and `codeBit` below CodeBits().
BitPlace Board::PlaceOf(std::size_t digit, std::size_t codeBit) const {
  if (layout_.transposed) {
    return {layout_.segmentBytes[codeBit], static_cast<unsigned>(layout_.offsets[digit])};
  }
  return {layout_.offsets[digit] + codeBit / 8, static_cast<unsigned>(codeBit % 8)};
}

// Writes the layout as Make() settled it, with the size filled in and digits counted from 1 again.
// Kind, width, wiring and font appear only where they differ from the default. tm1637-4 comes out
// as "digits=4 bytes=4 offsets=0,1,2,3 colon=dp2 colon-after=2".
std::string Board::Description() const {
  std::string text = "digits=" + std::to_string(Digits());
  text += " bytes=" + std::to_string(layout_.bytes);
  if (layout_.segments != DigitKind::Seven) {
    text += " segments=" + std::to_string(static_cast<int>(layout_.segments));
  }
  if (layout_.width != 1) {
    text += " width=" + std::to_string(layout_.width);
  }
  if (layout_.transposed) {
    text += " transposed=" + ListText(layout_.segmentBytes);
  }
  // The layout keeps no trace of order=, whose places were turned into offsets when it was read,
  // so offsets are what is written.
  text += " offsets=" + ListText(layout_.offsets);
  if (layout_.colonDigit) {
    text += " colon=dp" + std::to_string(*layout_.colonDigit + 1);
  } else if (layout_.colonBit) {
    text += " colon=" + PlaceText(*layout_.colonBit);
  }
  // Written even when it equals the fallback, so that reading the text back does not depend on how
  // BoardOf() picks a digit.
  if (HasColon()) {
    text += " colon-after=" + std::to_string(layout_.colonAfter + 1);
  }
  if (!layout_.leds.empty()) {
    std::string leds;
    for (const BitPlace& led : layout_.leds) {
      leds += leds.empty() ? "" : ",";
      leds += PlaceText(led);
    }
    text += " leds=" + leds;
  }
  if (!layout_.constants.empty()) {
    std::string constants;
    for (const ConstantByte& constant : layout_.constants) {
      constants += constants.empty() ? "" : ",";
      constants += ConstantText(constant);
    }
    text += " constant=" + constants;
  }
  // Compares the wiring in effect, so a default wiring that was named explicitly is left out too.
  if (Wiring() != DefaultDigitWiring(layout_.segments)) {
    text += " wiring=" + Wiring().Name();
  }
  if (!layout_.font.empty()) {
    text += " font=" + layout_.font;
  }
  return text;
}

std::span<const BoardPreset> BoardPresets() { return kPresets; }

Expected<Board> ParseBoard(std::string_view text) {
  using Failure = Expected<Board>;
  // Lowering the whole text first makes keys, preset names, "DP2" and "0X1F" readable in any case;
  // BoardOf() compares with lower-case names.
  const std::string lower = LowerAscii(text);
  const std::vector<std::string> words = Words(lower);
  if (words.empty()) {
    return Failure::Failure("the board is empty: give a preset or words such as digits=4");
  }
  // A preset's name alone, as a file may hold it, line end and comments around it.
  if (words.size() == 1 && words[0].find('=') == std::string::npos) {
    // Gathered while searching, for the message when no preset matches.
    std::string presets;
    for (const BoardPreset& preset : kPresets) {
      if (words[0] == preset.name) {
        // Goes one level deep: each preset's description holds "=", so the second call takes the
        // path for descriptions.
        return ParseBoard(preset.description);
      }
      presets += presets.empty() ? "" : ", ";
      presets += preset.name;
    }
    // Splits the original text again, so that the message quotes the name in the case the user
    // typed.
    return Failure::Failure(Quoted(std::string_view(Words(text).front())) +
                            " is neither a preset (" + presets +
                            ") nor a description such as digits=4");
  }
  std::vector<Word> split;
  for (const std::string& word : words) {
    const std::size_t equals = word.find('=');
    // Cuts at the first "="; a later one stays in the value, where "4=5" fails as a number. A word
    // without "=" becomes a key with an empty value, so a preset's name among other words is
    // reported as an unknown key. The npos test is needed because npos + 1 is 0 and substr() would
    // return the whole word as its value.
    split.push_back({word.substr(0, equals),
                     equals == std::string::npos ? std::string() : word.substr(equals + 1), word});
  }
  return BoardOf(split);
}

Expected<Board> BoardOfWords(std::span<const BoardWord> words) {
  std::vector<Word> read;
  for (const BoardWord& word : words) {
    // Only the value is lowered and trimmed; the key must already be spelled as in kKeys.
    // Comments, ";" and preset names have no meaning here, unlike in ParseBoard().
    std::string value = WithoutSpacesAroundCommas(LowerAscii(word.value));
    // Rebuilds the word as a description would hold it, for messages to quote. It has to come
    // before the next line, which moves `value` away.
    std::string text = std::string(word.key) + "=" + value;
    read.push_back({std::string(word.key), std::move(value), std::move(text)});
  }
  return BoardOf(read);
}

}  // namespace segcode
