#pragma once
// Where the log file lives: splash-rider.log in the data folder. A file that has grown past
// the limit is moved to splash-rider.log.1 when the next run opens it, so the folder holds
// at most two runs' worth of old lines plus the current run.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

inline constexpr std::string_view kLogFileName = "splash-rider.log";
inline constexpr std::uintmax_t kLogRotateBytes = 4u * 1024u * 1024u;

/// Moves `file` to "<file>.1" (replacing an older one) when it is larger than `limit` bytes,
/// so a file appended to by every run keeps at most two runs' worth of old lines. A file that
/// cannot be moved is left in place with one warning: it is then simply appended to.
void RotateFileIfLarger(const std::filesystem::path& file, std::uintmax_t limit);

/// Opens the log file in `dataFolder` for appending (creating the folder), after moving an
/// existing file larger than `rotateAboveBytes` to "<name>.1". The caller owns the sink and
/// adds it to the log. Returns null after one log line when the file cannot be opened.
std::unique_ptr<FileLogSink> OpenLogFileIn(const std::filesystem::path& dataFolder,
                                           std::uintmax_t rotateAboveBytes = kLogRotateBytes);

}  // namespace engine
