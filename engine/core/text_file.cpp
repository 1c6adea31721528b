#include "engine/core/text_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  std::error_code error;
  // Opening a folder succeeds on Linux and then fails on the first read; say no up front.
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Kernel files report a size of 0, so read in chunks until the end or the cap.
  std::string text;
  char chunk[4096];
  while (text.size() < maxBytes && in) {
    std::size_t wanted = std::min(sizeof chunk, maxBytes - text.size());
    in.read(chunk, static_cast<std::streamsize>(wanted));
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return text;
}

std::string_view TrimmedText(std::string_view text) {
  constexpr std::string_view kBlank{" \t\r\n\0", 5};
  std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

}  // namespace engine
