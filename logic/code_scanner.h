// Codes taken out of text pasted from firmware as it stands: C and C++ arrays, Arduino's binary
// constants, Python lists, tuples and dicts, assembler data and segcode-cli's own formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace segcode {

/// Why a token is not a code, and where it stands.
struct ScanError {
  /// What is wrong, quoting the token: "'3F' is not a code: hexadecimal codes start with 0x, as
  /// in 0x3F".
  std::string message;
  /// Where the token starts, from 1; the column counts characters, not bytes.
  std::size_t line = 0;
  std::size_t column = 0;
};

/// Reads pasted source a line at a time and keeps what spans lines (a block comment, a Python
/// triple-quoted string), so that input can be read as it comes.
///
/// Every number is a code, written 0x3F, 0X3F, 0b00111111, B00111111 (Arduino), 63, 3Fh or $3F
/// (assemblers), with C's U, L, UL and ULL suffixes in either case. The words around them are
/// passed over: comments (/* */, //, # and, where it starts a line or follows a data directive,
/// ;), string and character literals, names, types, keywords, labels, directives other than
/// #define, array sizes such as [16], and dict keys such as the 0 in {0: 0x3F}. A token that
/// starts like a number but is not a code (3F, 0xGG, 1e3, 256) is an error; so is an octal
/// literal whose value C reads otherwise than a person does (077 is 63 to C), and the message
/// names both readings.
class CodeScanner {
public:
  /// Reads one line, without its line end (a "\r" at its end is dropped), and appends its codes to
  /// `codes`. Returns the first error; the codes before it on the line are appended. After an
  /// error, nothing more may be fed.
  std::optional<ScanError> Feed(std::string_view line, std::vector<std::uint8_t>& codes);

  /// The number of lines fed so far.
  [[nodiscard]] std::size_t lines() const { return line_; }

private:
  enum class Span : std::uint8_t { None, BlockComment, TripleDouble, TripleSingle };
  Span span_ = Span::None;
  std::size_t line_ = 0;
};

}  // namespace segcode
