#pragma once
// Who the game is to the engine and the services: the program's start-up (app/main.cpp, the
// browser page's app/web_main.cpp) hands this to EngineConfig::product, and everything that
// names the product reads it from the engine from there on (the window's title, the device
// description the services report, the data folder's and the log file's names). The one place
// these names are written.

#include "engine/core/product_info.h"

namespace Orvane {

/// Splash Rider's package id, name, data folder's and log file's names.
inline engine::ProductInfo GameProduct() {
  return {.packageId = "com.orvane.splashrider",
          .productName = "Splash Rider",
          .dataFolderName = "splash-rider",
          .logFileName = "splash-rider.log"};
}

}  // namespace Orvane
