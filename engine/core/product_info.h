#pragma once
// ProductInfo: which product the engine runs, named by the program's start-up through
// EngineConfig::product. The engine names no product of its own: it hands these names on in
// the device description (Engine::device(), device_info.h), where the services read them; the
// data folder and the log file take the product's names (data_folder.h, log_file.h). Every
// field is empty until the program fills it.

#include <string>

namespace engine {

struct ProductInfo {
  /// The store's package identifier ("com.example.game"), reported to the services.
  std::string packageId{};
  /// The name a player sees (the window's title, the consent screen's text).
  std::string productName{};
  /// The data folder's name inside the XDG data home (data_folder.h); empty: only a folder
  /// given on the command line is used.
  std::string dataFolderName{};
  /// The log file's name inside the data folder (log_file.h).
  std::string logFileName{};
};

}  // namespace engine
