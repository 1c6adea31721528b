/*
 * Turns the command line and two environment variables into one folder and makes sure it exists.
 * The environment is read up front into a DataFolderSources, and resolving works from those
 * strings alone. PrepareDataFolder chains resolving and creating; an empty path from it tells the
 * caller that there is no folder to use.
 */
#include "engine/core/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string EnvironmentValue(const char* name) {
  // getenv gives null for an unset name, and a std::string must not be built from null.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DataFolderSources DataFolderSourcesOfProcess(std::string commandLine, std::string folderName) {
  return {std::move(commandLine), EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME"), std::move(folderName)};
}

fs::path ResolveDataFolder(const DataFolderSources& sources) {
  if (!sources.commandLine.empty()) return fs::path(sources.commandLine);
  if (sources.folderName.empty()) return {};
  const fs::path xdg(sources.xdgDataHome);
  // /srv/data with the name game gives /srv/data/game. An unset variable is an empty path, which
  // is not absolute, so it falls through to HOME.
  if (xdg.is_absolute()) return xdg / sources.folderName;
  if (!sources.home.empty()) return fs::path(sources.home) / ".local" / "share" / sources.folderName;
  return {};
}

bool DataFolderIsWritable(const fs::path& folder) { return !folder.empty() && access(folder.c_str(), W_OK) == 0; }

bool CreateDataFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An existing folder is no error for create_directories, so success is judged by what now stands
  // at the path.
  if (!ec && fs::is_directory(folder, ec)) return true;
  error = "cannot create " + folder.string() + ": " +
          (ec ? ec.message() : std::string("a file of that name is in the way"));
  return false;
}

fs::path PrepareDataFolder(const DataFolderSources& sources) {
  const fs::path folder = ResolveDataFolder(sources);
  if (folder.empty()) {
    log::Error(std::string("data folder: ") +
               (sources.folderName.empty() ? "no --data-dir, and the product names no data folder"
                                           : "neither --data-dir, XDG_DATA_HOME nor HOME is set") +
               "; preferences are kept in memory only");
    return {};
  }
  std::string error;
  if (CreateDataFolder(folder, error)) return folder;
  log::Error("data folder: " + error + "; preferences are kept in memory only");
  return {};
}

}  // namespace engine
