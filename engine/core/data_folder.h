#pragma once
// The game's data folder: where the preferences, the log file, the device id and the SDK
// stand-ins' journal live.
//
// Resolution, first that applies: the folder given on the command line (--data-dir), then
// $XDG_DATA_HOME/NAME, then $HOME/.local/share/NAME, NAME being the product's data-folder name
// (ProductInfo::dataFolderName, product_info.h). Following the XDG base directory rules, a
// relative XDG_DATA_HOME is ignored. Without a name only the command line names a folder, so
// nothing lands loose in the data home. When none applies the game runs with preferences in
// memory only.

#include <filesystem>
#include <string>

namespace engine {

/// What the folder is resolved from; empty strings stand for unset.
struct DataFolderSources {
  std::string commandLine{};  // --data-dir
  std::string xdgDataHome{};  // $XDG_DATA_HOME
  std::string home{};         // $HOME
  std::string folderName{};   // the product's folder inside the data home
};

/// The sources of this process: `commandLine` and the product's `folderName`, plus
/// XDG_DATA_HOME and HOME from the environment.
DataFolderSources DataFolderSourcesOfProcess(std::string commandLine, std::string folderName);
/// The folder the sources name; empty when none applies. Touches no file.
std::filesystem::path ResolveDataFolder(const DataFolderSources& sources);
/// Creates `folder` and its missing parents; false with `error` (one line) when it cannot.
bool CreateDataFolder(const std::filesystem::path& folder, std::string& error);
/// Whether this process may create files in `folder` (false for an empty path, a read-only
/// folder or medium).
bool DataFolderIsWritable(const std::filesystem::path& folder);
/// Resolves and creates the folder; empty (memory only, logged once) when that fails.
std::filesystem::path PrepareDataFolder(const DataFolderSources& sources);

}  // namespace engine
