// Digits drawn as text, so a code can be checked by eye: five rows per digit.
#pragma once

#include <array>
#include <span>
#include <string>

#include "digit/mounting.h"
#include "digit/wide_segments.h"

namespace segcode {

/// Rows of text per digit.
inline constexpr std::size_t kArtRows = 5;
/// Columns of text per digit, the gap to the next digit included.
inline constexpr std::size_t kArtColumns = 6;

/// The five rows of one digit of `kind` showing `lit`, each kArtColumns wide: bars as "-", the
/// verticals as "|", the diagonals as "/" and "\", dp as "." at the bottom right. A split bar's
/// halves each take the middle column and their own side one. On a mounted display dp is drawn
/// where the reader sees it: top left when turned, bottom left in a mirror, top right with both.
std::array<std::string, kArtRows> DigitArt(DigitKind kind, WideMask lit,
                                           const Mounting& mounting = {});

/// The digits side by side, five lines each ending in "\n", trailing spaces removed.
std::string ArtOf(DigitKind kind, std::span<const WideMask> digits, const Mounting& mounting = {});

}  // namespace segcode
