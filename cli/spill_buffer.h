// Bytes that must wait, such as a long line's output until the line is known to be good or a line's
// codes until they can be written in reverse: in memory up to a limit and beyond it in a temporary
// file, so that the program's memory stays the same however long a line is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace segcode::cli {

/// A growing run of bytes that can be read back from any place. Beyond the memory limit the bytes
/// go to an unnamed file in TMPDIR (on Windows the temporary folder), which the system removes when
/// the program ends, however it ends.
class SpillBuffer {
public:
  explicit SpillBuffer(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}
  SpillBuffer(const SpillBuffer&) = delete;
  SpillBuffer& operator=(const SpillBuffer&) = delete;
  ~SpillBuffer();

  /// Adds bytes at the end. Throws DataError when the file cannot be made or written.
  void Append(std::string_view bytes);
  /// Copies the bytes from `offset` into `out`, which must not reach past the end.
  void Read(std::uint64_t offset, std::span<char> out);
  /// The `size` bytes from `offset`, valid until the next call: where they are still in memory,
  /// there, else read into a buffer of its own. For reading a run back a block at a time.
  std::span<const char> View(std::uint64_t offset, std::size_t size);
  [[nodiscard]] std::uint64_t size() const { return fileSize_ + pending_.size(); }
  [[nodiscard]] bool empty() const { return size() == 0; }
  /// Forgets every byte; the file, if there is one, is kept for the next time.
  void Clear();

private:
  // What goes to the file is gathered into pieces of this size first.
  static constexpr std::size_t kPiece = std::size_t{64} * 1024;

  void Open();
  void WritePending();

  std::size_t memoryLimit_;
  // The bytes not in the file: all of them until the limit is passed, then the file's unwritten
  // end.
  std::string pending_;
  std::uint64_t fileSize_ = 0;
  bool spilled_ = false;
  // What View() reads from the file into, made on first use.
  std::string view_;
  // A file descriptor, or on Windows a HANDLE.
  std::intptr_t file_ = -1;
};

}  // namespace segcode::cli
