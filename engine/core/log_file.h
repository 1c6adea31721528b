#pragma once
// Where the log file lives: in the data folder, under the name the product gives it
// (ProductInfo::logFileName, product_info.h). A file that has grown past the limit is moved to
// "<name>.1" when the next run opens it, so the folder holds at most two runs' worth of old
// lines plus the current run.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

inline constexpr std::uintmax_t kLogRotateBytes = 4u * 1024u * 1024u;

/// Moves `file` to "<file>.1" (replacing an older one) when it is larger than `limit` bytes,
/// so a file appended to by every run keeps at most two runs' worth of old lines. A file that
/// cannot be moved is left in place with one warning: it is then simply appended to.
void RotateFileIfLarger(const std::filesystem::path& file, std::uintmax_t limit);

/// Opens the log file `fileName` in `dataFolder` for appending (creating the folder), after
/// moving an existing file larger than `rotateAboveBytes` to "<fileName>.1". The caller owns
/// the sink and adds it to the log. Returns null after one log line when the file cannot be
/// opened.
std::unique_ptr<FileLogSink> OpenLogFileIn(const std::filesystem::path& dataFolder, std::string_view fileName,
                                           std::uintmax_t rotateAboveBytes = kLogRotateBytes);

}  // namespace engine
