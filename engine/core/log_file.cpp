/*
 * Moves an overgrown log aside, then opens the log file for this run; the move comes first because
 * a sink already open would go on writing to the renamed file.
 */
#include "engine/core/log_file.h"

#include <system_error>

namespace engine {

void RotateFileIfLarger(const std::filesystem::path& file, std::uintmax_t limit) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(file, error);
  // A missing file ends here through the error, as on a first run; a file of exactly the limit
  // stays.
  if (error || size <= limit) return;
  std::filesystem::path older = file;
  older += ".1";
  std::filesystem::rename(file, older, error);
  if (error) log::Warning("cannot move " + file.string() + " aside (" + error.message() + "); appending to it");
}

std::unique_ptr<FileLogSink> OpenLogFileIn(const std::filesystem::path& dataFolder, std::string_view fileName,
                                           std::uintmax_t rotateAboveBytes) {
  std::error_code error;
  // The error is not looked at: without the folder the open below fails and gives the warning.
  std::filesystem::create_directories(dataFolder, error);
  std::filesystem::path file = dataFolder / fileName;
  RotateFileIfLarger(file, rotateAboveBytes);
  auto sink = std::make_unique<FileLogSink>(file.string());
  if (sink->IsOpen()) return sink;
  log::Warning("log: cannot open " + file.string() + "; lines go to stderr only");
  return nullptr;
}

}  // namespace engine
