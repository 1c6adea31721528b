#include "engine/resources/outside_json.h"

#include <fstream>

#include "engine/resources/json_asset.h"

namespace engine {
namespace {

// The deepest nesting of `text`, counted without building anything and stopping as soon as it
// passes `limit`. Brackets inside strings do not count.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

bool ParseOutsideJson(std::string_view text, nlohmann::json& out, std::string& error) {
  if (text.size() > kMaxOutsideJsonBytes) {
    error = "larger than " + std::to_string(kMaxOutsideJsonBytes) + " bytes";
    return false;
  }
  if (NestsDeeperThan(text, kMaxOutsideJsonDepth)) {
    error = "nested deeper than " + std::to_string(kMaxOutsideJsonDepth) + " levels";
    return false;
  }
  if (!ParseJsonText(text, out, error)) {
    // "/: parse error ..." names a place in a resource; here the caller names the source.
    if (error.rfind("/: ", 0) == 0) error.erase(0, 3);
    return false;
  }
  return true;
}

bool ReadOutsideJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  // One byte past the limit is enough to know the file is too large.
  std::string text(kMaxOutsideJsonBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (ParseOutsideJson(text, out, error)) return true;
  error = file.string() + ": " + error;
  return false;
}

}  // namespace engine
