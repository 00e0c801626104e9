// The commands of segcode-cli by name, and sets of them: what the formats and the messages need
// to know of the commands without their options.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace segcode::cli {

/// The program's name, as its messages and help give it.
inline constexpr char kProgram[] = "segcode-cli";
/// The last line of every command's help.
inline constexpr std::string_view kManFooter = "Wirings, formats and examples: man segcode-cli.";

/// The commands, in the order the program lists them.
enum class Command : std::uint8_t { Encode, Table, Decode, Detect, Convert, Frame, Animate };

/// The commands' names, indexed by Command.
inline constexpr std::array<std::string_view, 7> kCommandNames{
    "encode", "table", "decode", "detect", "convert", "frame", "animate"};

constexpr std::string_view NameOf(Command command) {
  return kCommandNames[static_cast<std::size_t>(command)];
}

/// A set of commands, one bit each.
class Commands {
public:
  constexpr Commands() = default;
  template <typename... Each>
  constexpr explicit Commands(Each... each) : bits_((0U | ... | Bit(each))) {}

  [[nodiscard]] constexpr bool Has(Command command) const { return (bits_ & Bit(command)) != 0; }
  /// "'table'", "'encode' and 'table'", "'encode', 'table' and 'convert'".
  [[nodiscard]] std::string Quoted() const;

private:
  static constexpr unsigned Bit(Command command) { return 1U << static_cast<unsigned>(command); }
  unsigned bits_ = 0;
};

/// The names joined as a list: "encode, table, decode" with `last` before the last name when it
/// is given ("encode, table or decode").
std::string CommandList(std::string_view last = {});

}  // namespace segcode::cli
