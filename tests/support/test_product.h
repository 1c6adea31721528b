#pragma once
// The product a test engine runs when the test reads the product's names (the window's title,
// the consent text, the package id the services report). Its names are none of the game's, so
// a part that reads a constant of its own instead of the engine's product fails its test.

#include "engine/core/product_info.h"

namespace engine::testing {

inline ProductInfo TestProduct() {
  return {.packageId = "com.example.testrider",
          .productName = "Test Rider",
          .dataFolderName = "test-rider",
          .logFileName = "test-rider.log"};
}

}  // namespace engine::testing
