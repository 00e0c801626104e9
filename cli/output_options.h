// The options of what a command writes that several commands share: the format, and the name and
// the memory of a C array or Python tuple.
#pragma once

#include <optional>
#include <string>

#include "command.h"

namespace segcode::cli {

class OptionSet;

/// Adds --format, whose default is the value `format` starts with, and the help's list of the
/// formats `command` takes.
void AddFormat(OptionSet& options, std::string& format, Command command);
/// Adds the --format of decode and detect, which read a kernel map instead of codes as text.
void AddInputFormat(OptionSet& options, std::string& format);
/// Adds --name, the name of the C array or Python tuple.
void AddName(OptionSet& options, std::optional<std::string>& name);
/// Adds --progmem.
void AddProgmem(OptionSet& options, bool& progmem);

}  // namespace segcode::cli
