// How messages show text that came from the user: printable UTF-8 as it is, anything that could
// break the message's line, its encoding or the terminal that shows it written out.
#pragma once

#include <string>
#include <string_view>

namespace segcode {

/// True for a character a message can show as it is: not a control character (C0, DEL, C1), not
/// a line or paragraph separator and not a control of the text's direction.
bool IsPrintable(char32_t character);

/// `text` with every character that IsPrintable() refuses written as U+XXXX and every byte that is
/// not part of UTF-8 as \xNN, so that the result is one line of valid UTF-8 whatever the input.
std::string EscapedText(std::string_view text);

/// EscapedText() in single quotes: how a message names a word the user gave, such as '0x1FF'.
std::string QuotedText(std::string_view text);

}  // namespace segcode
