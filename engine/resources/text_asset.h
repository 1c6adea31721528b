#pragma once
// TextAsset: the text of a resource file (JSON documents, string tables, data).

#include <string>

namespace engine {

struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace engine
