// Reading a small file with a bound, and telling a directory from a file first: on Linux a
// directory opens as a file that reads as empty.
#include "small_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace segcode::cli {

SmallFile ReadSmallFile(const std::string& path, std::size_t most) {
  std::error_code error;
  if (std::filesystem::is_directory(std::filesystem::path(std::u8string(path.begin(), path.end())),
                                    error)) {
    return {SmallFile::Status::Directory, {}};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return {SmallFile::Status::Unreadable, {}};
  }
  std::string bytes(most + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return {SmallFile::Status::Read, std::move(bytes)};
}

}  // namespace segcode::cli
