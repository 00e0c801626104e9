// segcode-cli: builds the command line, runs the chosen command and turns every failure into one
// line on standard error and an exit status: 2 for usage errors, 1 for data that cannot be used.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "animate_command.h"
#include "arguments.h"
#include "board/board.h"
#include "board_detect_command.h"
#include "command.h"
#include "completion.h"
#include "console.h"
#include "convert_command.h"
#include "decode_command.h"
#include "detect_command.h"
#include "digit/digit_wiring.h"
#include "digit/wiring.h"
#include "encode_command.h"
#include "failure.h"
#include "formats.h"
#include "frame_command.h"
#include "output.h"
#include "table_command.h"
#include "text/plain_text.h"

namespace {

using namespace segcode::cli;
using segcode::EscapedText;
using segcode::Quoted;
using segcode::TypefaceName;
using segcode::Typefaces;
using segcode::WiringPreset;
using segcode::WiringPresets;

constexpr char kProgram[] = "segcode-cli";
constexpr char kManFooter[] = "Wirings, formats and examples: man segcode-cli.";
// The hidden command that writes the completion scripts: segcode-cli __complete bash|zsh|fish.
constexpr std::string_view kCompleteCommand = "__complete";

// The value names of the options whose values the completions offer.
constexpr char kWiringValue[] = "WIRING";
constexpr char kFormatValue[] = "FORMAT";
constexpr char kUnknownValue[] = "WHAT";
constexpr char kBoardValue[] = "BOARD";
constexpr char kAlignValue[] = "SIDE";
constexpr char kSegmentsValue[] = "SEGMENTS";
constexpr char kNamesValue[] = "NAMING";
constexpr char kByteOrderValue[] = "ORDER";
constexpr char kFontValue[] = "FONT";
constexpr char kPointValue[] = "off|on";
// What decode and detect read besides codes as text.
constexpr char kInputFormatValue[] = "INPUT";

// What runs a command, with the values its options were given.
using Runner = std::function<void(Output&)>;

// An option that takes a value; given twice, the last one counts.
template <typename Value>
CLI::Option* AddValue(CLI::App& command, const std::string& names, Value& value,
                      const std::string& help, const char* valueName) {
  return command.add_option(names, value, help)
      ->type_name(valueName)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// "The font: segcode (the default: our own font), linux (...; 7 and 14 segments) or linux-lc
// (...; 7 segments)": every font and the kinds of digit it draws.
std::string FontHelp() {
  std::string fonts;
  for (const TypefaceName& typeface : Typefaces()) {
    const std::string kinds = typeface.fourteen && typeface.sixteen ? ""
                              : typeface.fourteen                   ? "; 7 and 14 segments"
                                                                    : "; 7 segments";
    fonts += (fonts.empty()                      ? ""
              : &typeface == &Typefaces().back() ? " or "
                                                 : ", ") +
             std::string(typeface.name) + " (" + (fonts.empty() ? "the default: " : "") +
             std::string(typeface.description) + kinds + ")";
  }
  return "The font: " + fonts;
}

void AddDisplayOptions(CLI::App& command, DisplayOptions& options) {
  AddValue(command, "-w,--wiring", options.wiring,
           "Segments from the highest bit down: dp-a (default), a-dp, max7219, or eight names "
           "such as dp,a,b,c,d,e,f,g; for 14 segments ht16k33 (default) or linux, for 16 m-a1 "
           "(default) or dp-a1, or names with - for an unused bit",
           kWiringValue);
  command.add_flag("--anode", options.anode, "Common anode: a lit segment is a 0 bit");
  command.add_flag("--no-tails", options.noTails, "Draw 6 and 9 without their tails");
  command.add_flag("--hooked-seven", options.hookedSeven, "Draw 7 with segment f");
  AddValue(command, "--font", options.font, FontHelp(), kFontValue);
  command
      .add_option(
          "--shape", options.shapes,
          "Draw character C with these segments, such as 'I=b c' or B=abcdefgdp; repeatable")
      ->type_name("C=SEGMENTS")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  AddValue(command, "--dp", options.dp, "Hold dp off or on in every code", kPointValue);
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

// The format's default is the value the options start with; the help lists the formats the
// command takes.
void AddFormat(CLI::App& command, std::string& format, Command id) {
  AddValue(command, "-f,--format", format,
           FormatOptionHelp(id, FormatNamed(format).value_or(Format::Hex)), kFormatValue);
  command.footer(FormatList(id) + "\n" + kManFooter);
}

void AddName(CLI::App& command, std::optional<std::string>& name) {
  AddValue(command, "--name", name, "Name of the C array or Python tuple", "NAME");
}

void AddProgmem(CLI::App& command, bool& progmem) {
  command.add_flag("--progmem", progmem, "Put the C array in AVR program memory");
}

// --segments and the naming of the segments; --font where a command has no display options but
// reads characters (`fontHelp` says how); --byte-order where raw codes are written.
void AddKindOptions(CLI::App& command, KindOptions& kind, bool byteOrder,
                    std::optional<std::string>* font = nullptr, const std::string& fontHelp = {}) {
  AddValue(command, "--segments", kind.segments,
           "Segments of a digit: 7 (default), 14 or 16; a wide wiring implies it", kSegmentsValue);
  AddValue(command, "--names", kind.names,
           "Names of 14 and 16 segments: kernel (default; h i j k l m) or adafruit (H J K L M N)",
           kNamesValue);
  if (font != nullptr) {
    AddValue(command, "--font", *font, fontHelp, kFontValue);
  }
  if (byteOrder) {
    AddValue(command, "--byte-order", kind.byteOrder,
             "Byte order of wide raw codes: little (default, as the HT16K33 takes them) or big",
             kByteOrderValue);
  }
}

Runner SetUpEncode(CLI::App& command) {
  auto encode = std::make_shared<EncodeOptions>();
  AddDisplayOptions(command, encode->display);
  AddMountingOptions(command, encode->display, true);
  AddFormat(command, encode->format, Command::Encode);
  std::string choices;
  for (const UnknownChoice& choice : UnknownChoices()) {
    choices += choices.empty() ? DefaultMarked(choice.name)
                               : (&choice == &UnknownChoices().back() ? " or " : ", ") +
                                     std::string(choice.name);
  }
  AddValue(command, "--unknown", encode->unknown, "A character without a shape: " + choices,
           kUnknownValue);
  AddProgmem(command, encode->progmem);
  AddName(command, encode->name);
  command.add_option("TEXT", encode->texts, "Texts, joined with one space");
  AddKindOptions(command, encode->kind, true);
  return [encode](Output& out) { RunEncode(*encode, out); };
}

Runner SetUpTable(CLI::App& command) {
  auto table = std::make_shared<TableOptions>();
  AddDisplayOptions(command, table->display);
  AddMountingOptions(command, table->display, false);
  AddFormat(command, table->format, Command::Table);
  AddName(command, table->name);
  command.add_flag("--all", table->all, "Every character that has a shape, in font order");
  AddProgmem(command, table->progmem);
  command.add_option("CHARS", table->characters, "The characters, in order");
  AddKindOptions(command, table->kind, true);
  return [table](Output& out) { RunTable(*table, out); };
}

Runner SetUpDecode(CLI::App& command) {
  auto decode = std::make_shared<DecodeOptions>();
  AddDisplayOptions(command, decode->display);
  AddMountingOptions(command, decode->display, true);
  CLI::Option* art =
      command.add_flag("--art", decode->art, "Draw the digits (default on a terminal)");
  CLI::Option* noArt = command.add_flag("--no-art", decode->noArt, "Do not draw the digits");
  art->excludes(noArt);
  noArt->excludes(art);
  AddValue(command, "-f,--format", decode->format,
           "map_seg7: read a kernel character map from standard input", kInputFormatValue);
  command
      .add_option("CODE", decode->codes,
                  "Codes such as 0x3F, 0b00111111, B00111111 or 63, or a table pasted as it stands "
                  "from C, Python or assembler source")
      ->type_name("");
  AddKindOptions(command, decode->kind, false);
  AddValue(command, "--map", decode->map, "Read a map_seg14 file (- for standard input)", "FILE");
  return [decode](Output& out) { RunDecode(*decode, IsTerminal(STDOUT_FILENO), out); };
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

Runner SetUpDetect(CLI::App& command) {
  auto detect = std::make_shared<DetectOptions>();
  AddValue(command, "--chars", detect->characters,
           "The characters the codes are for (default: 0123456789ABCDEF, as many as there are "
           "codes)",
           "CHARS");
  AddValue(command, "-f,--format", detect->format,
           "map_seg7: read a kernel character map from standard input", kInputFormatValue);
  command
      .add_option("CODE", detect->codes,
                  "The table's codes, such as 0x3F 0x06, or the table pasted as it stands from C, "
                  "Python or assembler source")
      ->type_name("");
  AddValue(command, "--image", detect->image,
           "The codes are a board's memory image of TEXT, such as 12:34: find the digits' bytes "
           "and the colon too, as frame's options",
           "TEXT");
  AddValue(command, "--known-wiring", detect->wiring, "With --image: the wiring the board has",
           kWiringValue);
  AddKindOptions(command, detect->kind, false, &detect->font,
                 "The font of a table of 14 or 16 segments (default: each); a seven-segment table "
                 "is tried in every font");
  return [detect](Output& out) {
    for (const std::string& note : RunDetect(*detect, out)) {
      Complain("note: " + note);
    }
  };
}

Runner SetUpConvert(CLI::App& command) {
  auto convert = std::make_shared<ConvertOptions>();
  AddValue(command, "--from", convert->from, "The wiring the codes are for", kWiringValue);
  command.add_flag("--from-anode", convert->fromAnode, "The codes are for a common-anode digit");
  AddValue(command, "--to", convert->to, "The wiring to write them for", kWiringValue);
  command.add_flag("--to-anode", convert->toAnode, "Write them for a common-anode digit");
  AddFormat(command, convert->format, Command::Convert);
  AddName(command, convert->name);
  command.add_option("CODE", convert->codes, "Codes such as 0x3F, 0b00111111 or 63")->type_name("");
  AddKindOptions(command, convert->kind, true, &convert->font,
                 "The font the comments of an array name the codes' characters in");
  return [convert](Output& out) { RunConvert(*convert, out); };
}

// The board as a preset, description or file, or as words of their own; --wiring is left to the
// board unless given.
void AddBoardOptions(CLI::App& command, BoardOptions& board) {
  std::string presets;
  for (const segcode::BoardPreset& preset : segcode::BoardPresets()) {
    presets += (presets.empty() ? "" : ", ") + std::string(preset.name);
  }
  AddValue(command, "-b,--board", board.board,
           "A preset (" + presets +
               "), a description such as 'digits=4 colon=dp2', or a file holding one",
           kBoardValue);
  AddValue(command, "--digits", board.digits, "Without --board: the number of digits", "N");
  AddValue(command, "--order", board.order,
           "Without --board: the memory place of each digit from the left, such as 2,1,0,5,4,3",
           "LIST");
  AddValue(command, "--offsets", board.offsets,
           "Without --board: the byte of each digit from the left, such as 0,2,6,8", "LIST");
  AddValue(command, "--colon", board.colon,
           "Without --board: the colon's bit, BYTE.BIT such as 4.1, or dpN for digit N's dp",
           "PLACE");
}

// On a board the digits' wiring is the board's own unless --wiring is given.
void SayBoardWiring(CLI::App& command) {
  command.get_option("--wiring")
      ->description(
          "Segments from the highest bit down: the board's wiring (default), or one of its "
          "digits' kind: dp-a, a-dp, max7219 or eight names such as dp,a,b,c,d,e,f,g; for 14 "
          "segments ht16k33 or linux, for 16 m-a1 or dp-a1, or names with - for an unused bit");
}

void AddAlign(CLI::App& command, std::string& align) {
  AddValue(command, "--align", align,
           "Where a text shorter than the board goes: " + DefaultMarked(kAlignChoices[0]) + " or " +
               std::string(kAlignChoices[1]),
           kAlignValue);
}

Runner SetUpFrame(CLI::App& command) {
  auto frame = std::make_shared<FrameOptions>();
  AddBoardOptions(command, frame->board);
  AddDisplayOptions(command, frame->display);
  SayBoardWiring(command);
  AddMountingOptions(command, frame->display, true);
  AddAlign(command, frame->align);
  AddFormat(command, frame->format, Command::Frame);
  AddProgmem(command, frame->progmem);
  AddName(command, frame->name);
  AddValue(command, "--leds", frame->leds,
           "The board's LEDs from the first, 1 lit and 0 dark, such as 10000001", "BITS");
  command.add_flag("--art", frame->art, "Draw the digits the board shows instead");
  command.add_flag("--scroll", frame->scroll,
                   "A text of any length as a marquee's frames, as animate --scroll writes them");
  command.add_option("TEXT", frame->texts, "Texts, joined with one space; - reads standard input");
  return [frame](Output& out) { RunFrame(*frame, out); };
}

Runner SetUpAnimate(CLI::App& command) {
  auto animate = std::make_shared<AnimateOptions>();
  AddBoardOptions(command, animate->board);
  AddDisplayOptions(command, animate->display);
  SayBoardWiring(command);
  AddMountingOptions(command, animate->display, true);
  AddValue(command, "--scroll", animate->scroll,
           "A marquee of TEXT entering from the right; - reads standard input", "TEXT");
  command.add_flag("--spinner", animate->spinner, "One segment running round every digit");
  command.add_flag("--chase", animate->chase, "One segment running round the board's edge");
  AddValue(command, "--blink", animate->blink, "TEXT, then the board dark", "TEXT");
  AddValue(command, "--frames", animate->frames,
           "The frames of a spinner, chase or blink (default: one cycle)", "N");
  AddValue(command, "--step-ms", animate->stepMs,
           "Milliseconds a frame is shown (default 200): for --play and the arrays' constant",
           "MS");
  AddAlign(command, animate->align);
  AddFormat(command, animate->format, Command::Animate);
  AddProgmem(command, animate->progmem);
  AddName(command, animate->name);
  command.add_flag("--art", animate->art, "Draw the frames side by side instead");
  command.add_flag("--play", animate->play,
                   "With --art on a terminal: play the frames one after another");
  return [animate](Output& out) {
    // Off a terminal, or on one that takes no cursor controls, --play draws as --art does.
    RunAnimate(*animate, animate->play && UseTerminalControls(STDOUT_FILENO), out);
  };
}

// The commands. A new command is a Command and its name (command.h), its options and run (a
// SetUp function here), and a row.
struct CommandRow {
  Command command;
  std::string_view summary;
  /// Adds the command's options and returns what runs it with their values.
  Runner (*setUp)(CLI::App& command);
};

constexpr std::array<CommandRow, kCommandNames.size()> kCommands{{
    {Command::Encode, "The codes of texts; with no TEXT, or -, every line of standard input",
     SetUpEncode},
    {Command::Table, "The codes of CHARS, by default 0123456789ABCDEF", SetUpTable},
    {Command::Decode, "What codes show; with no CODE, the codes on standard input", SetUpDecode},
    {Command::Detect,
     "The wiring, polarity and drawing a table of codes is for, as table's options", SetUpDetect},
    {Command::Convert, "Codes for another wiring and polarity, the same segments lit",
     SetUpConvert},
    {Command::Frame, "The memory image of a whole board (TM1637, HT16K33, MAX7219 ...) for a text",
     SetUpFrame},
    {Command::Animate, "Frames for a board: a scrolling text, a spinner, a chase, blinking",
     SetUpAnimate},
}};

constexpr bool CommandsInOrder() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (static_cast<std::size_t>(kCommands[i].command) != i) {
      return false;
    }
  }
  return true;
}
static_assert(CommandsInOrder(), "kCommands is indexed by Command");

// The words the completions offer for the value of `option` of `command`; none where the value
// is the user's own text.
std::vector<std::string> ValueWords(const CLI::Option& option, Command command) {
  std::vector<std::string> words;
  const std::string type = option.get_type_name();
  if (type == kWiringValue) {
    for (const WiringPreset& preset : WiringPresets()) {
      words.emplace_back(preset.name);
    }
    for (const segcode::DigitWiringPreset& preset : segcode::DigitWiringPresets()) {
      words.emplace_back(preset.name);
    }
  } else if (type == kFormatValue) {
    for (const FormatInfo& info : kFormats) {
      if (info.commands.Has(command)) {
        words.emplace_back(info.name);
      }
    }
  } else if (type == kUnknownValue) {
    for (const UnknownChoice& choice : UnknownChoices()) {
      words.emplace_back(choice.name);
    }
  } else if (type == kBoardValue) {
    for (const segcode::BoardPreset& preset : segcode::BoardPresets()) {
      words.emplace_back(preset.name);
    }
  } else if (type == kAlignValue) {
    for (const std::string_view side : kAlignChoices) {
      words.emplace_back(side);
    }
  } else if (type == kSegmentsValue) {
    words.assign(std::begin(kSegmentsValues), std::end(kSegmentsValues));
  } else if (type == kNamesValue) {
    words.assign(std::begin(kNamesValues), std::end(kNamesValues));
  } else if (type == kByteOrderValue) {
    words.assign(std::begin(kByteOrderValues), std::end(kByteOrderValues));
  } else if (type == kFontValue) {
    for (const TypefaceName& typeface : Typefaces()) {
      words.emplace_back(typeface.name);
    }
  } else if (type == kPointValue) {
    words = {"off", "on"};
  } else if (type == kInputFormatValue) {
    words.emplace_back(InfoOf(Format::MapSeg7).name);
  }
  return words;
}

std::vector<CompletionOption> OptionsOf(const CLI::App& app, std::optional<Command> command) {
  std::vector<CompletionOption> options;
  for (const CLI::Option* option : app.get_options()) {
    CompletionOption entry;
    for (const std::string& name : option->get_snames()) {
      entry.names.push_back("-" + name);
    }
    for (const std::string& name : option->get_lnames()) {
      entry.names.push_back("--" + name);
    }
    if (entry.names.empty()) {
      continue;  // a positional argument: the user's own text
    }
    entry.help = option->get_description();
    entry.takesValue = option->get_items_expected_max() > 0;
    if (entry.takesValue && command) {
      entry.values = ValueWords(*option, *command);
    }
    options.push_back(std::move(entry));
  }
  return options;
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

// CLI11 collects what it does not know; the first such argument is the one to name. It also
// keeps the "--" after which every argument was taken as a text or a code.
void RejectExtras(const CLI::App& app) {
  std::vector<std::string> extras = app.remaining();
  const auto end = std::find(extras.begin(), extras.end(), kEndOfOptions);
  if (end != extras.end()) {
    extras.erase(end);
  }
  if (extras.empty()) {
    return;
  }
  const std::string& first = extras.front();
  if (first.size() > 1 && first.front() == '-') {
    throw UsageError("unknown option " + Quoted(first));
  }
  if (app.get_parent() == nullptr) {
    throw UsageError("unknown command " + Quoted(first) + " (" + CommandList() + ")");
  }
  throw UsageError("unexpected argument " + Quoted(first));
}

std::string Reworded(const CLI::ParseError& error) {
  std::string message = error.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return message.substr(0, message.find(':')) + " needs a value";
  }
  return message;
}

// segcode-cli __complete SHELL: the completion script for bash, zsh or fish, made from the same
// option table as the commands' help.
std::string CompletionScript(CLI::App& app, std::string_view shell) {
  CompletionModel model{kProgram, OptionsOf(app, std::nullopt), {}};
  for (const CommandRow& row : kCommands) {
    CLI::App& command = *app.get_subcommand(std::string(NameOf(row.command)));
    row.setUp(command);
    model.commands.push_back({std::string(NameOf(row.command)), std::string(row.summary),
                              OptionsOf(command, row.command)});
  }
  if (shell == "bash") {
    return BashCompletion(model);
  }
  if (shell == "zsh") {
    return ZshCompletion(model);
  }
  if (shell == "fish") {
    return FishCompletion(model);
  }
  throw UsageError(Quoted(shell) + " is not a shell with a completion (bash, zsh, fish)");
}

int Run(int argc, char** argv) {
  CLI::App app{
      "Seven-segment LED codes for any wiring: encode texts, write font tables in C or "
      "Python, decode codes.",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + SEGCODE_VERSION);
  app.require_subcommand(0, 1);
  app.footer("Run 'segcode-cli COMMAND --help' for a command's options; see segcode-cli(1).");
  app.allow_extras();

  // Only the chosen command gets its options: setting up options is most of what the program
  // does before it starts work, and it should start as fast as a bare C++ program. A command
  // named first is the only one the run can reach, so the others are not even made; after the
  // program's own options (help, version) or without a command they are all there to be listed.
  const std::string_view chosen = ChosenCommand(argc, argv);
  const bool namedFirst =
      argc > 1 && chosen.data() == argv[1] &&
      std::any_of(kCommands.begin(), kCommands.end(),
                  [&](const CommandRow& row) { return chosen == NameOf(row.command); });
  std::array<CLI::App*, kCommands.size()> commands{};
  std::array<Runner, kCommands.size()> runners;
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const CommandRow& row = kCommands[i];
    if (namedFirst && chosen != NameOf(row.command)) {
      continue;
    }
    commands[i] = app.add_subcommand(std::string(NameOf(row.command)), std::string(row.summary));
    commands[i]->allow_extras();
    commands[i]->footer(kManFooter);
    if (chosen == NameOf(row.command)) {
      runners[i] = row.setUp(*commands[i]);
    }
  }

  const CLI::App* current = &app;
  Output out(STDOUT_FILENO);
  try {
    if (argc == 3 && argv[1] == kCompleteCommand) {
      out.Append(CompletionScript(app, argv[2]));
      out.Flush();
      return kExitOk;
    }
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
    RejectEmptyValues(std::span(argv + 1, static_cast<std::size_t>(argc - 1)));
    const auto* ran = std::find(commands.begin(), commands.end(), current);
    if (ran == commands.end()) {
      throw UsageError("a command is needed: " + CommandList("or"));
    }
    runners[static_cast<std::size_t>(ran - commands.begin())](out);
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
