// The command's text where it meets the system. Everything inside is UTF-8 bytes; on Windows the
// arguments arrive as UTF-16, the C run time would rewrite line ends, and a console takes and
// gives UTF-16, so this is where those differences end.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace segcode::cli {

/// Makes standard input, output and error carry bytes untouched. On Windows the C run time
/// otherwise writes "\r\n" for every "\n" (which would corrupt --format raw) and stops reading
/// at a Ctrl+Z byte.
void UseBinaryStreams();

/// Whether `fd` is a terminal a person reads: a tty, or on Windows a console.
bool IsTerminal(int fd);

/// Whether the terminal on `fd` takes the cursor controls that animate --play draws with (ECMA-48
/// cursor up and erase in line): a tty unless TERM says it is dumb, or a Windows console that
/// was switched to them (Windows 10 and later) until the program ends. Older consoles refuse.
bool UseTerminalControls(int fd);

#ifdef _WIN32
/// The program's arguments, from the UTF-16 that Windows hands over, as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);
#endif

/// A Windows console on a standard stream. It is written and read as UTF-16, so that UTF-8 text
/// shows and is typed correctly whatever code page the console is set to. Files, pipes and
/// terminals elsewhere have none and take the bytes as they are.
class Console {
public:
  /// The console on `fd`, or null when there is none.
  static std::unique_ptr<Console> On(int fd);

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() = default;

  /// Shows UTF-8 text. A character cut at the end is held back until its rest comes, or shown
  /// as U+FFFD by Finish(). Returns false when the console refused the text.
  bool Write(std::string_view text);
  /// Shows what Write() holds back.
  bool Finish();
  /// Reads what was typed into `buffer` as UTF-8: the count of bytes, 0 at the end of input
  /// (Ctrl+Z), or -1 when reading failed. `buffer` must hold at least 8 bytes.
  std::ptrdiff_t Read(std::span<char> buffer);

private:
#ifdef _WIN32
  explicit Console(void* handle) : handle_(handle) {}
  bool Show(std::string_view text);

  void* handle_;
  // The start of a UTF-8 character the last Write() ended in.
  std::string heldBack_;
  // The first half of a surrogate pair the last Read() ended in.
  wchar_t highSurrogate_ = 0;
  bool ended_ = false;
#else
  Console() = default;
#endif
};

}  // namespace segcode::cli
