// The temporary file behind SpillBuffer: opened without a name where the system allows it (a name
// removed at once elsewhere, delete-on-close on Windows), written and read at explicit offsets.
#include "spill_buffer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "failure.h"
#include "text/plain_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace segcode::cli {
namespace {

#ifdef _WIN32

// The system's text for the last error of this thread, or "error N" when there is no text for it.
std::string LastError() {
  std::array<char, 256> text{};
  const DWORD size =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     GetLastError(), 0, text.data(), static_cast<DWORD>(text.size()), nullptr);
  std::string message(text.data(), size);
  // The text ends in a full stop and a line end, which would break the sentence Fail() puts it in.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == '.' || message.back() == ' ')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(GetLastError()) : message;
}

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// Splits a file offset into the two halves ReadFile and WriteFile take: 0x100000005 becomes Offset
// 5 and OffsetHigh 1.
OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32U);
  return at;
}

#else

std::string Folder() {
  const char* folder = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as not set.
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

#endif

[[noreturn]] void Fail(const std::string& what) {
  throw DataError("cannot hold a long line in a temporary file: " + what);
}

}  // namespace

SpillBuffer::~SpillBuffer() {
  // -1 means that no file was ever opened. Closing is also what removes the file, since it has no
  // name left or is marked delete-on-close.
  if (file_ == -1) {
    return;
  }
#ifdef _WIN32
  CloseHandle(AsHandle(file_));
#else
  ::close(static_cast<int>(file_));
#endif
}

void SpillBuffer::Append(std::string_view bytes) {
  pending_.append(bytes);
  // Once set, this stays until Clear(), even after pending_ has been emptied into the file. With a
  // limit of 0 the first byte sets it, but the file is made only when kPiece bytes wait.
  if (!spilled_ && pending_.size() > memoryLimit_) {
    spilled_ = true;
  }
  if (spilled_ && pending_.size() >= kPiece) {
    WritePending();
  }
}

void SpillBuffer::Read(std::uint64_t offset, std::span<char> out) {
  // For example, with 65536 bytes in the file and 100 pending, a read of 100 from 65500 ends at
  // 65600, so the pending bytes are written and the whole read comes from the file.
  if (offset + out.size() > fileSize_ && offset < fileSize_) {
    // A read across the end of the file: the rest goes to the file first.
    WritePending();
  }
  // Here the range lies wholly in pending_, whose first byte has the offset fileSize_.
  if (offset >= fileSize_) {
    std::memcpy(out.data(), pending_.data() + (offset - fileSize_), out.size());
    return;
  }
  while (!out.empty()) {
#ifdef _WIN32
    OVERLAPPED at = At(offset);
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(out.size(), kPiece));
    if (ReadFile(AsHandle(file_), out.data(), wanted, &got, &at) == 0 || got == 0) {
      Fail(LastError());
    }
#else
    const ssize_t got =
        ::pread(static_cast<int>(file_), out.data(), out.size(), static_cast<off_t>(offset));
    // A read of 0 bytes means the end of the file; without the error the loop would never finish.
    if (got <= 0) {
      if (got < 0 && errno == EINTR) {
        continue;
      }
      Fail(got < 0 ? std::strerror(errno) : "the file is shorter than was written");
    }
#endif
    offset += static_cast<std::uint64_t>(got);
    out = out.subspan(static_cast<std::size_t>(got));
  }
}

std::span<const char> SpillBuffer::View(std::uint64_t offset, std::size_t size) {
  // A range that starts in the file but ends in pending_ does not come here; Read() joins the two
  // parts.
  if (offset >= fileSize_) {
    return {pending_.data() + (offset - fileSize_), size};
  }
  // The buffer only grows, so reading a run back in equal blocks allocates once.
  view_.resize(std::max(view_.size(), size));
  Read(offset, std::span(view_.data(), size));
  return {view_.data(), size};
}

void SpillBuffer::Clear() {
  pending_.clear();
  // The next run starts in memory again, although the file stays open for it.
  spilled_ = false;
  if (fileSize_ == 0) {
    return;
  }
  // Set before the file is cut, so the buffer is already empty if that throws.
  fileSize_ = 0;
#ifdef _WIN32
  LARGE_INTEGER start{};
  // SetEndOfFile cuts at the file pointer, so the pointer goes to the start first.
  if (SetFilePointerEx(AsHandle(file_), start, nullptr, FILE_BEGIN) == 0 ||
      SetEndOfFile(AsHandle(file_)) == 0) {
    Fail(LastError());
  }
#else
  if (::ftruncate(static_cast<int>(file_), 0) != 0) {
    Fail(std::strerror(errno));
  }
#endif
}

void SpillBuffer::Open() {
#ifdef _WIN32
  std::array<wchar_t, MAX_PATH + 1> folder{};
  std::array<wchar_t, MAX_PATH + 1> name{};
  if (GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()) == 0 ||
      GetTempFileNameW(folder.data(), L"sgc", 0, name.data()) == 0) {
    Fail(LastError());
  }
  const HANDLE file =
      CreateFileW(name.data(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken before DeleteFileW, which may change the last error.
    const std::string message = LastError();
    DeleteFileW(name.data());
    Fail(message);
  }
  file_ = reinterpret_cast<std::intptr_t>(file);
#else
  const std::string folder = Folder();
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
#endif
  // Reached with -1 where O_TMPFILE is not defined, and also where the file system refuses it.
  if (fd < 0) {
    std::string name = folder + "/segcode-cli.XXXXXX";
    // mkstemp writes the name it chose over the X's in place, and that name is then unlinked while
    // the descriptor stays open.
    fd = ::mkstemp(name.data());
    if (fd < 0) {
      Fail(Quoted(folder) + ": " + std::strerror(errno));
    }
    ::unlink(name.c_str());
  }
  file_ = fd;
#endif
}

void SpillBuffer::WritePending() {
  if (pending_.empty()) {
    return;
  }
  if (file_ == -1) {
    Open();
  }
  std::string_view rest = pending_;
  while (!rest.empty()) {
#ifdef _WIN32
    // fileSize_ is the place to write at and moves on with each partial write.
    OVERLAPPED at = At(fileSize_);
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(rest.size(), kPiece));
    if (WriteFile(AsHandle(file_), rest.data(), count, &written, &at) == 0 || written == 0) {
      Fail(LastError());
    }
#else
    const ssize_t written =
        ::pwrite(static_cast<int>(file_), rest.data(), rest.size(), static_cast<off_t>(fileSize_));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail(std::strerror(errno));
    }
#endif
    fileSize_ += static_cast<std::uint64_t>(written);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  // size() adds the file and pending_, so bytes left here would count twice.
  pending_.clear();
}

}  // namespace segcode::cli
