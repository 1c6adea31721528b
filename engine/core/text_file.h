#pragma once
// Small text files read whole, for the device module's sources (kernel files, the id file).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The file's bytes, at most `maxBytes` of them; empty optional when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = 1u << 20);
/// `text` without leading and trailing spaces, tabs, newlines and NUL bytes.
std::string_view TrimmedText(std::string_view text);

}  // namespace engine
