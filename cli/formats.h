// Every way segcode-cli writes codes, a row a format: its name, the commands and the kinds of digit
// that take it, its lines in the commands' help, and its writer, which every command that writes
// the format uses: the lists of codes, the C arrays and Python tuples of codes and of board frames,
// the window's common-output line and the kernel's character maps.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "array_name.h"
#include "command.h"
#include "digit/digit_kind.h"
#include "digit/digit_wiring.h"
#include "digit/mounting.h"
#include "digit/segment.h"
#include "font/digit_font.h"

namespace segcode::cli {

enum class Format : std::uint8_t { Hex, Bin, Dec, C, Python, Raw, Line, MapSeg7, MapSeg14 };

/// How a format is written.
enum class Writing : std::uint8_t {
  /// Code by code as the input comes, with the writer's Code() and LineEnd() (hex, bin, dec, raw).
  Stream,
  /// A text at a time: a heading, each code with a comment, an end (c, python, line).
  WholeText,
  /// The kernel's map of every ASCII character, whatever was asked.
  KernelMap,
};

/// How codes are written as numbers: their width in bits, and for raw codes wider than a byte
/// whether the high byte comes first.
struct CodeForm {
  std::size_t width = 8;
  bool bigEndian = false;
};

/// An array of board frames: how many, of how many bytes each, shown for how long each.
struct FrameArray {
  std::uint64_t frames = 0;
  std::size_t bytes = 0;
  unsigned stepMs = 0;
};

/// What a whole text or an array of frames says about its codes.
struct Heading {
  /// The comment above the array: the wiring, the polarity, the drawing or the board (c, python).
  std::string comment;
  /// The array's name (c, python).
  std::string name;
  /// AVR's PROGMEM on the array (c).
  bool progmem = false;
  /// The width of the codes, which gives the type of a C array's elements.
  std::size_t width = 8;
  /// The common-output line's heading: the polarity, the characters such as "0-F", the wiring.
  Polarity polarity = Polarity::CommonCathode;
  std::string characters;
  std::string wiring;
};

/// How a format writes, whatever command writes it. A format has the members its Writing needs.
struct FormatWriter {
  /// Stream: writes `code` at `out`, with a space before it unless it is the line's first, and
  /// returns the end of what it wrote; at most MaxBytes(form) bytes.
  char8_t* (*code)(char8_t* out, std::uint32_t code, CodeForm form, bool first);
  /// Stream: ends a line of codes.
  char8_t* (*lineEnd)(char8_t* out);
  std::size_t (*maxBytes)(CodeForm form);
  /// WholeText: the heading of `count` codes, each code (`first` for the first) with what its
  /// comment says, then the end.
  void (*head)(std::string& out, const Heading& heading, std::size_t count);
  void (*item)(std::string& out, std::uint32_t code, std::size_t width, std::string_view label,
               bool first);
  void (*tail)(std::string& out, std::size_t count);
  /// Board frames (formats frame and animate take): one frame alone, or the head of an array of
  /// frames with its step time, each frame, then the end.
  void (*image)(std::string& out, const Heading& heading, std::span<const std::uint8_t> image);
  void (*framesHead)(std::string& out, const Heading& heading, const FrameArray& array);
  void (*frame)(std::string& out, std::span<const std::uint8_t> image);
  void (*framesTail)(std::string& out);
  /// KernelMap: the map of `font` on a display mounted so, the wiring whose order of segments is
  /// the map's, and that order as a message gives it.
  void (*map)(std::string& out, const DigitFont& font, const Mounting& mounting);
  std::string_view mapWiring;
  std::string_view mapOrder;
  /// Board frames that are the images' bytes as they are, so that a run of them goes out whole.
  bool framesAreBytes;
};

/// The kinds of digit a format is for.
class Kinds {
public:
  template <typename... Each>
  constexpr explicit Kinds(Each... each) : bits_((0U | ... | Bit(each))) {}
  [[nodiscard]] constexpr bool Has(DigitKind kind) const { return (bits_ & Bit(kind)) != 0; }

private:
  static constexpr unsigned Bit(DigitKind kind) { return 1U << static_cast<unsigned>(kind); }
  unsigned bits_ = 0;
};

inline constexpr Kinds kEveryKind(DigitKind::Seven, DigitKind::Fourteen, DigitKind::Sixteen);

/// What the message for a kind of digit a format is not for says: to seven segments (where no
/// --segments was given) and to the wider kinds.
struct OtherKinds {
  std::string_view seven;
  std::string_view wider;
};

/// Everything the program knows of a format.
struct FormatInfo {
  Format format;
  /// The value of --format.
  std::string_view name;
  /// The commands that take it.
  Commands commands;
  /// The kinds of digit it is for, and what the message for another kind says.
  Kinds kinds;
  OtherKinds otherKinds;
  Writing writing;
  /// The language of an array the format names (c, python), and whether it takes AVR's PROGMEM.
  std::optional<Language> language;
  bool progmem;
  /// Its line in the help of encode, table and convert, which write codes.
  std::string_view help;
  /// What it writes, as a message names it.
  std::string_view what;
  /// Its line in the help of frame and of animate, which write a board's bytes; empty where the
  /// command does not take it.
  std::string_view frameHelp;
  std::string_view animateHelp;
  const FormatWriter* writer;
};

namespace writers {

// What a format that has no such output has in its place: reached only by a mistake in the table.
[[noreturn]] void Missing();

/// The defaults of a writer: nothing of any Writing.
struct None {
  static char8_t* Code(char8_t* /*out*/, std::uint32_t /*code*/, CodeForm /*form*/,
                       bool /*first*/) {
    Missing();
  }
  static char8_t* LineEnd(char8_t* /*out*/) { Missing(); }
  static std::size_t MaxBytes(CodeForm /*form*/) { Missing(); }
  static void Head(std::string& /*out*/, const Heading& /*heading*/, std::size_t /*count*/) {
    Missing();
  }
  static void Item(std::string& /*out*/, std::uint32_t /*code*/, std::size_t /*width*/,
                   std::string_view /*label*/, bool /*first*/) {
    Missing();
  }
  static void Tail(std::string& /*out*/, std::size_t /*count*/) { Missing(); }
  static void Image(std::string& /*out*/, const Heading& /*heading*/,
                    std::span<const std::uint8_t> /*image*/) {
    Missing();
  }
  static void FramesHead(std::string& /*out*/, const Heading& /*heading*/,
                         const FrameArray& /*array*/) {
    Missing();
  }
  static void Frame(std::string& /*out*/, std::span<const std::uint8_t> /*image*/) { Missing(); }
  static void FramesTail(std::string& /*out*/) { Missing(); }
  static void Map(std::string& /*out*/, const DigitFont& /*font*/, const Mounting& /*mounting*/) {
    Missing();
  }
  static constexpr std::string_view kMapWiring{};
  static constexpr std::string_view kMapOrder{};
  static constexpr bool kFramesAreBytes = false;
};

/// A line of codes with spaces between them and a line feed at its end.
struct Spaced : None {
  static char8_t* LineEnd(char8_t* out) {
    *out++ = u8'\n';
    return out;
  }
  static char8_t* Space(char8_t* out, bool first) {
    if (!first) {
      *out++ = u8' ';
    }
    return out;
  }
  // A board's frame: its bytes as hexadecimal codes, a line each.
  static void Frame(std::string& out, std::span<const std::uint8_t> image);
  static void Image(std::string& out, const Heading& /*heading*/,
                    std::span<const std::uint8_t> image) {
    Frame(out, image);
  }
  static void FramesHead(std::string& /*out*/, const Heading& /*heading*/,
                         const FrameArray& /*array*/) {}
  static void FramesTail(std::string& /*out*/) {}
};

/// 0x3F, with as many digits as the width takes: 0x0C3F for 16 bits.
struct Hex : Spaced {
  static char8_t* Code(char8_t* out, std::uint32_t code, CodeForm form, bool first) {
    out = Space(out, first);
    const std::size_t digits = (form.width + 3) / 4;
    out[0] = u8'0';
    out[1] = u8'x';
    for (std::size_t digit = 0; digit < digits; ++digit) {
      out[2 + digit] =
          static_cast<char8_t>(kHexDigits[(code >> (4 * (digits - 1 - digit))) & 0x0FU]);
    }
    return out + 2 + digits;
  }
  static std::size_t MaxBytes(CodeForm form) { return 3 + (form.width + 3) / 4; }
};

/// 0b00111111, a digit a bit.
struct Bin : Spaced {
  static char8_t* Code(char8_t* out, std::uint32_t code, CodeForm form, bool first) {
    out = Space(out, first);
    *out++ = u8'0';
    *out++ = u8'b';
    for (std::size_t bit = form.width; bit-- > 0;) {
      *out++ = ((code >> bit) & 1U) != 0 ? u8'1' : u8'0';
    }
    return out;
  }
  static std::size_t MaxBytes(CodeForm form) { return 3 + form.width; }
};

/// 63.
struct Dec : Spaced {
  static char8_t* Code(char8_t* out, std::uint32_t code, CodeForm /*form*/, bool first) {
    out = Space(out, first);
    if (code < 1000) {
      // A byte's three digits at most, without a division loop.
      if (code >= 100) {
        *out++ = static_cast<char8_t>(u8'0' + code / 100);
      }
      if (code >= 10) {
        *out++ = static_cast<char8_t>(u8'0' + code / 10 % 10);
      }
      *out++ = static_cast<char8_t>(u8'0' + code % 10);
      return out;
    }
    std::array<char8_t, 10> digits{};
    std::size_t count = 0;
    for (; code != 0; code /= 10) {
      digits[count++] = static_cast<char8_t>(u8'0' + code % 10);
    }
    while (count > 0) {
      *out++ = digits[--count];
    }
    return out;
  }
  static std::size_t MaxBytes(CodeForm /*form*/) { return 11; }
};

/// The bytes themselves: one a code, or two (four past 16 bits) in the form's byte order.
struct Raw : None {
  static std::size_t Bytes(CodeForm form) { return form.width <= 8 ? 1 : form.width <= 16 ? 2 : 4; }
  static char8_t* Code(char8_t* out, std::uint32_t code, CodeForm form, bool /*first*/) {
    const std::size_t bytes = Bytes(form);
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t shift = 8 * (form.bigEndian ? bytes - 1 - i : i);
      *out++ = static_cast<char8_t>((code >> shift) & 0xFFU);
    }
    return out;
  }
  static char8_t* LineEnd(char8_t* out) { return out; }
  static std::size_t MaxBytes(CodeForm form) { return Bytes(form); }
  static void Frame(std::string& out, std::span<const std::uint8_t> image) {
    out.append(reinterpret_cast<const char*>(image.data()), image.size());
  }
  static void Image(std::string& out, const Heading& /*heading*/,
                    std::span<const std::uint8_t> image) {
    Frame(out, image);
  }
  static void FramesHead(std::string& /*out*/, const Heading& /*heading*/,
                         const FrameArray& /*array*/) {}
  static void FramesTail(std::string& /*out*/) {}
  static constexpr bool kFramesAreBytes = true;
};

/// A C array: the comment, the array of codes of the width's type, a comment for each code; for
/// frames a constant of the step time and an array of arrays of bytes.
struct C : None {
  static void Head(std::string& out, const Heading& heading, std::size_t count);
  static void Item(std::string& out, std::uint32_t code, std::size_t width, std::string_view label,
                   bool first);
  static void Tail(std::string& out, std::size_t count);
  static void Image(std::string& out, const Heading& heading, std::span<const std::uint8_t> image);
  static void FramesHead(std::string& out, const Heading& heading, const FrameArray& array);
  static void Frame(std::string& out, std::span<const std::uint8_t> image);
  static void FramesTail(std::string& out);
};

/// A Python tuple, the same as C's array.
struct Python : None {
  static void Head(std::string& out, const Heading& heading, std::size_t count);
  static void Item(std::string& out, std::uint32_t code, std::size_t width, std::string_view label,
                   bool first);
  static void Tail(std::string& out, std::size_t count);
  static void Image(std::string& out, const Heading& heading, std::span<const std::uint8_t> image);
  static void FramesHead(std::string& out, const Heading& heading, const FrameArray& array);
  static void Frame(std::string& out, std::span<const std::uint8_t> image);
  static void FramesTail(std::string& out);
};

/// The window's common-output line: for "0-F" in dp-a it is the window's text byte for byte.
struct Line : None {
  static void Head(std::string& out, const Heading& heading, std::size_t count);
  static void Item(std::string& out, std::uint32_t code, std::size_t width, std::string_view label,
                   bool first);
  static void Tail(std::string& out, std::size_t count);
};

/// The kernel's 128-byte seven-segment map.
struct MapSeg7 : None {
  static void Map(std::string& out, const DigitFont& font, const Mounting& mounting);
  static constexpr std::string_view kMapWiring = kOrderDpA;
  static constexpr std::string_view kMapOrder = "bit 0 = a ... bit 6 = g, bit 7 = 0";
};

/// The kernel's 256-byte fourteen-segment map.
struct MapSeg14 : None {
  static void Map(std::string& out, const DigitFont& font, const Mounting& mounting);
  static constexpr std::string_view kMapWiring = "linux";
  static constexpr std::string_view kMapOrder = "bit 0 = a ... bit 13 = m";
};

template <typename W>
inline constexpr FormatWriter kWriter{.code = &W::Code,
                                      .lineEnd = &W::LineEnd,
                                      .maxBytes = &W::MaxBytes,
                                      .head = &W::Head,
                                      .item = &W::Item,
                                      .tail = &W::Tail,
                                      .image = &W::Image,
                                      .framesHead = &W::FramesHead,
                                      .frame = &W::Frame,
                                      .framesTail = &W::FramesTail,
                                      .map = &W::Map,
                                      .mapWiring = W::kMapWiring,
                                      .mapOrder = W::kMapOrder,
                                      .framesAreBytes = W::kFramesAreBytes};

}  // namespace writers

/// The formats, in the order of Format. A new format is a value of Format, a writer (in writers,
/// with the members of its Writing) and a row here: every command the row names writes it with the
/// row's writer, and --format's help, its list and the completions come from the row.
inline constexpr std::array<FormatInfo, 9> kFormats{{
    {Format::Hex,
     "hex",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     kEveryKind,
     {},
     Writing::Stream,
     std::nullopt,
     false,
     "0x3F: upper-case digits, separated by spaces",
     "hexadecimal codes",
     "0x06 0xDB 0x4F 0x66: the image's bytes in address order",
     "A line for each frame, its bytes as frame writes them",
     &writers::kWriter<writers::Hex>},
    {Format::Bin,
     "bin",
     Commands(Command::Encode, Command::Table, Command::Convert),
     kEveryKind,
     {},
     Writing::Stream,
     std::nullopt,
     false,
     "0b00111111, separated by spaces",
     "binary codes",
     "",
     "",
     &writers::kWriter<writers::Bin>},
    {Format::Dec,
     "dec",
     Commands(Command::Encode, Command::Table, Command::Convert),
     kEveryKind,
     {},
     Writing::Stream,
     std::nullopt,
     false,
     "63, separated by spaces",
     "decimal codes",
     "",
     "",
     &writers::kWriter<writers::Dec>},
    {Format::C,
     "c",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     kEveryKind,
     {},
     Writing::WholeText,
     Language::C,
     true,
     "A C array, a comment for each code",
     "the C array",
     "A C array of the image's bytes, the board in a comment",
     "A C array of the frames' bytes and a constant of the step time",
     &writers::kWriter<writers::C>},
    {Format::Python,
     "python",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     kEveryKind,
     {},
     Writing::WholeText,
     Language::Python,
     false,
     "A Python tuple, a comment for each code",
     "the Python tuple",
     "A Python tuple of the image's bytes, the board in a comment",
     "A Python tuple of the frames' tuples and a constant of the step time",
     &writers::kWriter<writers::Python>},
    {Format::Raw,
     "raw",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     kEveryKind,
     {},
     Writing::Stream,
     std::nullopt,
     false,
     "The bytes themselves, nothing between them",
     "raw bytes",
     "The image's bytes themselves, nothing between them",
     "The frames' bytes themselves, one frame after another",
     &writers::kWriter<writers::Raw>},
    {Format::Line,
     "line",
     Commands(Command::Table),
     Kinds(DigitKind::Seven),
     {"", "the common-output line is for seven segments"},
     Writing::WholeText,
     std::nullopt,
     false,
     "The window's common-output line",
     "the common-output line",
     "",
     "",
     &writers::kWriter<writers::Line>},
    {Format::MapSeg7,
     "map_seg7",
     Commands(Command::Table),
     Kinds(DigitKind::Seven),
     {"", "map_seg7 is for seven segments"},
     Writing::KernelMap,
     std::nullopt,
     false,
     "The kernel's 128-byte character map",
     "the kernel's character map",
     "",
     "",
     &writers::kWriter<writers::MapSeg7>},
    {Format::MapSeg14,
     "map_seg14",
     Commands(Command::Table),
     Kinds(DigitKind::Fourteen),
     {"the fourteen-segment map needs --segments 14", "map_seg14 is for fourteen segments"},
     Writing::KernelMap,
     std::nullopt,
     false,
     "The kernel's 256-byte fourteen-segment map (--segments 14)",
     "the kernel's fourteen-segment map",
     "",
     "",
     &writers::kWriter<writers::MapSeg14>},
}};

constexpr bool BoardHelpsGiven() {
  return std::all_of(kFormats.begin(), kFormats.end(), [](const FormatInfo& info) {
    return info.commands.Has(Command::Frame) == !info.frameHelp.empty() &&
           info.commands.Has(Command::Animate) == !info.animateHelp.empty();
  });
}
static_assert(BoardHelpsGiven(), "frame and animate have a help line for each format they take");

constexpr bool KindMessagesGiven() {
  return std::all_of(kFormats.begin(), kFormats.end(), [](const FormatInfo& info) {
    const bool wider = info.kinds.Has(DigitKind::Fourteen) && info.kinds.Has(DigitKind::Sixteen);
    return info.kinds.Has(DigitKind::Seven) == info.otherKinds.seven.empty() &&
           wider == info.otherKinds.wider.empty();
  });
}
static_assert(KindMessagesGiven(), "a format says why where it is not for a kind of digit");

constexpr const FormatInfo& InfoOf(Format format) {
  return kFormats[static_cast<std::size_t>(format)];
}
constexpr const FormatWriter& WriterOf(Format format) { return *InfoOf(format).writer; }

/// The format called `name`, or nothing.
std::optional<Format> FormatNamed(std::string_view name);

/// Reads the value of --format for `command`. Throws UsageError for a name that is no format or
/// a format the command does not take.
Format ParseFormat(std::string_view text, Command command);

/// Checks that `format` is for digits of `kind`; throws UsageError naming it.
void CheckFormatKind(Format format, DigitKind kind);

/// The help of --format: "Output format: hex (default), bin, ...", the formats `command` takes.
std::string FormatOptionHelp(Command command, Format byDefault);
/// The help's list of the formats `command` takes, a line each with what it writes.
std::string FormatList(Command command);

/// Checks --name and --progmem against the format (only c and python have a name, PROGMEM is
/// C's alone) and the name against the format's language; returns the name, `byDefault` when none
/// was given. Throws UsageError.
std::string CheckArrayOptions(Format format, const std::optional<std::string>& name,
                              std::string_view byDefault, bool progmem);

/// Calls `run` with the format as a template argument, so that the choice of format is made
/// once and not for every code: a command's streaming loop then calls the format's writer
/// directly.
template <typename Run>
void WithFormat(Format format, Run&& run) {
  const auto dispatch = [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((format == kFormats[I].format ? run.template operator()<kFormats[I].format>() : void()), ...);
  };
  dispatch(std::make_index_sequence<kFormats.size()>());
}

/// A streaming format's code, with the format known when compiling so that the call is direct.
template <Format F>
char8_t* WriteCode(char8_t* out, std::uint32_t code, CodeForm form, bool first) {
  static_assert(InfoOf(F).writing == Writing::Stream);
  constexpr auto kCode = InfoOf(F).writer->code;
  return kCode(out, code, form, first);
}
template <Format F>
char8_t* WriteLineEnd(char8_t* out) {
  constexpr auto kLineEnd = InfoOf(F).writer->lineEnd;
  return kLineEnd(out);
}

/// Appends the codes in a whole-text format, each with its comment's text.
struct LabelledCode {
  std::uint32_t code;
  std::string label;
};
void AppendWholeText(std::string& out, Format format, const Heading& heading,
                     std::span<const LabelledCode> codes);

}  // namespace segcode::cli
