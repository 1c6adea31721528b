#pragma once
// Font: the bytes of a TrueType file, as the platform's text renderer reads them.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Font {
  std::string name;
  std::string path;                 // where it was loaded from
  std::vector<std::uint8_t> data;   // the whole .ttf file
};

}  // namespace engine
