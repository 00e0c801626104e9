// The output options.
#include "output_options.h"

#include "formats.h"
#include "option_set.h"

namespace segcode::cli {

// `format` must already hold the default: the help text is built from it, and a name FormatNamed
// does not know counts as Hex.
void AddFormat(OptionSet& options, std::string& format, Command command) {
  std::vector<std::string> words;
  for (const FormatInfo& info : kFormats) {
    // The completions offer just what this command takes, in the order of kFormats.
    if (info.commands.Has(command)) {
      words.emplace_back(info.name);
    }
  }
  options.Value("-f,--format", format,
                FormatOptionHelp(command, FormatNamed(format).value_or(Format::Hex)), "FORMAT",
                std::move(words));
  options.Footer(FormatList(command) + "\n" + std::string(kManFooter));
}

void AddInputFormat(OptionSet& options, std::string& format) {
  // The name comes from the format table, so the help and the one word offered agree with it.
  const std::string map(InfoOf(Format::MapSeg7).name);
  options.Value("-f,--format", format, map + ": read a kernel character map from standard input",
                "INPUT", {map});
}

void AddName(OptionSet& options, std::optional<std::string>& name) {
  options.Value("--name", name, "Name of the C array or Python tuple", "NAME");
}

void AddProgmem(OptionSet& options, bool& progmem) {
  options.Flag("--progmem", progmem, "Put the C array in AVR program memory");
}

}  // namespace segcode::cli
