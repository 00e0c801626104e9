// segcode-cli encode: the codes of texts, from the arguments or streamed from standard input, for
// digits of every kind.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display_options.h"
#include "kind_options.h"
#include "option_set.h"
#include "output.h"
#include "text/text_reader.h"

namespace segcode::cli {

/// The name of the array when --name is not given.
inline constexpr std::string_view kEncodeArrayName = "segcode_text";

struct EncodeOptions {
  DisplayOptions display;
  KindOptions kind;
  std::string format = "hex";
  std::string unknown = "error";
  bool progmem = false;
  /// The array's name; only the c and python formats have one.
  std::optional<std::string> name;
  /// Joined with single spaces; none, or "-" alone, reads standard input.
  std::vector<std::string> texts;
};

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpEncode(OptionSet& options);

/// Runs the command. Throws UsageError or DataError.
void RunEncode(const EncodeOptions& options, Output& out);

/// Where an encoder stopped, as messages name it: the line from standard input, or from the
/// arguments when their text has several, then the character or the byte.
std::string FailurePlace(const EncodeFailure& failure, bool fromInput);
/// The message of an encoder's failure to find a shape, read UTF-8 or light a dp that `wiring`
/// (its name) has no bit for.
std::string DescribeEncodeFailure(const EncodeFailure& failure, bool fromInput,
                                  const std::string& wiring);

/// Reads --unknown; throws UsageError.
UnknownCharacters ParseUnknown(const std::string& text);

}  // namespace segcode::cli
