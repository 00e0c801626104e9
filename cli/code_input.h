// Codes given as arguments or streamed from standard input, as decode, detect and convert take
// them for every kind of digit: the one place that reads them, and the kernel's maps read back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code_scanner.h"
#include "digit/digit_kind.h"
#include "font/kernel_map.h"
#include "output.h"

namespace segcode::cli {

/// Hands the codes of up to `width` bits of the arguments, each read as text pasted from firmware
/// (so "{0x3F, 0x06};" and "B01111110, /* 0 */" work), to `sink`, and then one line end: the
/// arguments are one line. Throws UsageError quoting the first text that is no code, and
/// DataError when the arguments hold no code at all.
///
/// With no argument, hands over the codes of standard input as it is read, with a line end after
/// each of its lines, and writes `out`'s complete lines before each read, so that a pipe sees each
/// line's output as soon as its input came. Throws DataError naming the line and column of the
/// first text that is no code, or when a text that is not empty holds no code at all.
void ReadCodes(const std::vector<std::string>& arguments, std::size_t width,
               CodeScanner::Sink& sink, Output& out);

/// Checks --format of decode and detect, which read "map_seg7" from standard input only, and for
/// digits of seven segments only.
void CheckMapFormat(std::string_view format, DigitKind kind,
                    const std::vector<std::string>& arguments);

/// A map_seg7 file from standard input, as the kernel's sysfs file gives it: exactly 128 bytes.
/// Throws DataError otherwise.
std::array<std::uint8_t, kKernelMapSize> ReadKernelMapInput();

/// The bytes of the map file of `size` bytes that --map names ("-" for standard input), `what`
/// being the map's format ("map_seg14"). Reads one byte past `size` at most, so that a file without
/// end is refused as the larger file it is. Throws DataError naming the file where it cannot be
/// read, is a directory or has more than `size` bytes.
std::string ReadMapFile(const std::string& path, std::size_t size, std::string_view what);

}  // namespace segcode::cli
