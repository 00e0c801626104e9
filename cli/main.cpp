// segcode-cli: builds the command line, runs the chosen command and turns every failure into one
// line on standard error and an exit status: 2 for usage errors, 1 for data that cannot be used.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "console.h"
#include "convert_command.h"
#include "decode_command.h"
#include "detect_command.h"
#include "encode_command.h"
#include "failure.h"
#include "formats.h"
#include "output.h"
#include "quoting.h"
#include "table_command.h"

namespace {

using namespace segcode::cli;
using segcode::EscapedText;
using segcode::QuotedText;

constexpr char kProgram[] = "segcode-cli";

void AddDisplayOptions(CLI::App& command, DisplayOptions& options) {
  command
      .add_option("-w,--wiring", options.wiring,
                  "Segments from bit 7 to bit 0: dp-a (default), a-dp, max7219, or eight names "
                  "such as dp,a,b,c,d,e,f,g")
      ->type_name("WIRING")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_flag("--anode", options.anode, "Common anode: a lit segment is a 0 bit");
  command.add_flag("--no-tails", options.noTails, "Draw 6 and 9 without their tails");
  command.add_flag("--hooked-seven", options.hookedSeven, "Draw 7 with segment f");
}

// A table has no digit order, so only commands that write or draw digits take --reverse.
void AddMountingOptions(CLI::App& command, DisplayOptions& options, bool digitOrder) {
  command.add_flag("--rotate", options.rotate,
                   digitOrder ? "Display mounted upside down: a<->d, b<->e, c<->f, digits reversed"
                              : "Display mounted upside down: a<->d, b<->e, c<->f");
  command.add_flag("--mirror", options.mirror,
                   digitOrder ? "Display seen in a mirror: b<->f, c<->e, digits reversed"
                              : "Display seen in a mirror: b<->f, c<->e");
  if (digitOrder) {
    command.add_flag("--reverse", options.reverse,
                     "Digits in reverse order: the first register is the rightmost digit");
  }
}

void AddFormat(CLI::App& command, std::string& format, const std::string& names) {
  command.add_option("-f,--format", format, "Output format: " + names)
      ->type_name("FORMAT")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void AddName(CLI::App& command, std::string& name) {
  command.add_option("--name", name, "Name of the C array or Python tuple")
      ->type_name("NAME")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void AddEncodeOptions(CLI::App& command, EncodeOptions& encode) {
  AddDisplayOptions(command, encode.display);
  AddMountingOptions(command, encode.display, true);
  AddFormat(command, encode.format, "hex (default), bin, dec, c, python, raw");
  command
      .add_option("--unknown", encode.unknown,
                  "A character without a shape: error (default), blank or minus")
      ->type_name("WHAT")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_flag("--progmem", encode.progmem, "Put the C array in AVR program memory");
  AddName(command, encode.name);
  command.add_option("TEXT", encode.texts, "Texts, joined with one space");
}

void AddTableOptions(CLI::App& command, TableOptions& table) {
  AddDisplayOptions(command, table.display);
  AddMountingOptions(command, table.display, false);
  AddFormat(command, table.format, "c (default), python, hex, bin, dec, raw, line, map_seg7");
  AddName(command, table.name);
  command.add_flag("--all", table.all, "Every character that has a shape, in font order");
  command.add_flag("--progmem", table.progmem, "Put the C array in AVR program memory");
  command.add_option("CHARS", table.characters, "The characters, in order");
}

void AddDecodeOptions(CLI::App& command, DecodeOptions& decode) {
  AddDisplayOptions(command, decode.display);
  AddMountingOptions(command, decode.display, true);
  CLI::Option* art =
      command.add_flag("--art", decode.art, "Draw the digits (default on a terminal)");
  CLI::Option* noArt = command.add_flag("--no-art", decode.noArt, "Do not draw the digits");
  art->excludes(noArt);
  noArt->excludes(art);
  command.add_option("CODE", decode.codes,
                     "Codes such as 0x3F, 0b00111111 or 63; a pasted {0x3F, 0x06}; works");
}

void AddDetectOptions(CLI::App& command, DetectOptions& detect) {
  command
      .add_option("--chars", detect.characters,
                  "The characters the codes are for (default: 0123456789ABCDEF, as many as "
                  "there are codes)")
      ->type_name("CHARS")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_option("CODE", detect.codes,
                     "The table's codes, such as 0x3F 0x06 or a pasted {0x3F, 0x06};");
}

void AddConvertOptions(CLI::App& command, ConvertOptions& convert) {
  command.add_option("--from", convert.from, "The wiring the codes are for")
      ->type_name("WIRING")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_flag("--from-anode", convert.fromAnode, "The codes are for a common-anode digit");
  command.add_option("--to", convert.to, "The wiring to write them for")
      ->type_name("WIRING")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command.add_flag("--to-anode", convert.toAnode, "Write them for a common-anode digit");
  AddFormat(command, convert.format, "hex (default), bin, dec, c, python, raw");
  AddName(command, convert.name);
  command.add_option("CODE", convert.codes, "Codes such as 0x3F, 0b00111111 or 63");
}

// The program's own options take no values, so the first argument that is not an option names
// the command.
std::string_view ChosenCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.empty() || argument.front() != '-') {
      return argument;
    }
  }
  return {};
}

// CLI11 collects what it does not know; the first such argument is the one to name.
void RejectExtras(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining();
  if (extras.empty()) {
    return;
  }
  const std::string& first = extras.front();
  if (first.size() > 1 && first.front() == '-') {
    throw UsageError("unknown option " + QuotedText(first));
  }
  if (app.get_parent() == nullptr) {
    throw UsageError("unknown command " + QuotedText(first) +
                     " (encode, table, decode, detect, convert)");
  }
  throw UsageError("unexpected argument " + QuotedText(first));
}

std::string Reworded(const CLI::ParseError& error) {
  std::string message = error.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return message.substr(0, message.find(':')) + " needs a value";
  }
  return message;
}

// Flushes what is left for the last words of a run, which have nowhere to report that they could
// not be written; says whether they were.
bool TryFlush(Output& out) {
  try {
    out.Flush();
    return true;
  } catch (const DataError&) {
    return false;
  }
}

// One line on standard error, through the console when there is one so that a quoted argument
// shows as it was typed; the program's name starts it unless it is a hint that follows a message.
// Whatever the message holds, it stays one line of valid UTF-8.
void Complain(std::string_view message, bool named = true) {
  Output err(STDERR_FILENO);
  err.Append((named ? std::string(kProgram) + ": " : std::string()) + EscapedText(message) + "\n");
  TryFlush(err);
}

int Run(int argc, char** argv) {
  CLI::App app{
      "Seven-segment LED codes for any wiring: encode texts, write font tables in C or "
      "Python, decode codes.",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + SEGCODE_VERSION);
  app.require_subcommand(0, 1);
  app.footer("Run 'segcode-cli COMMAND --help' for a command's options; see segcode-cli(1).");

  // Only the chosen command gets its options: setting up options is most of what the program
  // does before it starts work, and it should start as fast as a bare C++ program.
  const std::string_view chosen = ChosenCommand(argc, argv);
  EncodeOptions encode;
  CLI::App* encodeCommand = app.add_subcommand(
      "encode", "The codes of texts; with no TEXT, or -, every line of standard input");
  if (chosen == "encode") {
    AddEncodeOptions(*encodeCommand, encode);
  }
  TableOptions table;
  CLI::App* tableCommand =
      app.add_subcommand("table", "The codes of CHARS, by default 0123456789ABCDEF");
  if (chosen == "table") {
    AddTableOptions(*tableCommand, table);
  }
  DecodeOptions decode;
  CLI::App* decodeCommand =
      app.add_subcommand("decode", "What codes show; with no CODE, the codes on standard input");
  if (chosen == "decode") {
    AddDecodeOptions(*decodeCommand, decode);
  }
  DetectOptions detect;
  CLI::App* detectCommand = app.add_subcommand(
      "detect", "The wiring, polarity and drawing a table of codes is for, as table's options");
  if (chosen == "detect") {
    AddDetectOptions(*detectCommand, detect);
  }
  ConvertOptions convert;
  CLI::App* convertCommand =
      app.add_subcommand("convert", "Codes for another wiring and polarity, the same segments lit");
  if (chosen == "convert") {
    AddConvertOptions(*convertCommand, convert);
  }

  for (CLI::App* command :
       {&app, encodeCommand, tableCommand, decodeCommand, detectCommand, convertCommand}) {
    command->allow_extras();
  }
  for (CLI::App* command :
       {encodeCommand, tableCommand, decodeCommand, detectCommand, convertCommand}) {
    command->footer("Wirings, formats and examples: man segcode-cli.");
  }

  const CLI::App* current = &app;
  Output out(STDOUT_FILENO);
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::Success&) {
      throw;
    } catch (const CLI::ParseError& error) {
      for (const CLI::App* command : app.get_subcommands()) {
        current = command;
      }
      throw UsageError(Reworded(error));
    }
    RejectExtras(app);
    for (const CLI::App* command : app.get_subcommands()) {
      current = command;
      RejectExtras(*command);
    }
    if (current == encodeCommand) {
      RunEncode(encode, out);
    } else if (current == tableCommand) {
      RunTable(table, out);
    } else if (current == decodeCommand) {
      RunDecode(decode, IsTerminal(STDOUT_FILENO), out);
    } else if (current == detectCommand) {
      for (const std::string& note : RunDetect(detect, out)) {
        Complain("note: " + note);
      }
    } else if (current == convertCommand) {
      RunConvert(convert, out);
    } else {
      throw UsageError("a command is needed: encode, table, decode, detect or convert");
    }
    out.Flush();
    return kExitOk;
  } catch (const CLI::Success& success) {
    // The help and the version go through the same checked writes as everything else.
    std::ostringstream text;
    std::ostringstream errors;
    const int status = app.exit(success, text, errors);
    out.Append(text.str());
    try {
      out.Flush();
    } catch (const DataError& error) {
      Complain(error.what());
      return kExitData;
    }
    return status;
  } catch (const UsageError& error) {
    const std::string command =
        current == &app ? std::string(kProgram) : std::string(kProgram) + " " + current->get_name();
    Complain(error.what());
    Complain("Run '" + command + " --help' for usage.", false);
    return kExitUsage;
  } catch (const DataError& error) {
    out.DropPartial();
    // Should the codes before it fail to go out too, the data error is still the one to report.
    TryFlush(out);
    Complain(error.what());
    return kExitData;
  }
}

int Main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Past the limit on a file's size a write fails and says so, rather than the program being
  // killed with its output cut short.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
    UseBinaryStreams();
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    Complain("out of memory");
  } catch (const std::exception& error) {
    Complain(std::string("unexpected failure: ") + error.what());
  } catch (...) {
    Complain("unexpected failure");
  }
  return kExitData;
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; the narrow ones of main() would be in the ANSI code
// page, which has no '°' or '共' to give.
int wmain(int argc, wchar_t** wideArgv) {
  std::vector<std::string> arguments = Utf8Arguments(argc, wideArgv);
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return Main(argc, argv.data());
}
#else
int main(int argc, char** argv) { return Main(argc, argv); }
#endif
