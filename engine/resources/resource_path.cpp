/*
 * Rewrites a path into one normal form or refuses it with a reason. It works purely on the text
 * and never asks the file system whether anything exists.
 */
#include "engine/resources/resource_path.h"

#include <cctype>

namespace engine {
namespace {

bool HasControlCharacter(std::string_view path) {
  // The cast matters where char is signed: bytes of UTF-8 names above 0x7f would be negative and
  // wrongly count as control characters.
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

bool StartsWithDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

std::optional<std::string> Reject(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NormalizeResourcePath(std::string_view path, std::string* why) {
  if (HasControlCharacter(path)) return Reject(why, "control character in path");
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return Reject(why, "absolute path");
  if (StartsWithDriveLetter(path)) return Reject(why, "absolute path");
  std::string out;
  out.reserve(path.size());
  size_t start = 0;
  // Each turn takes the part up to the next separator. "a\\./b/" splits into "a", ".", "b" and an
  // empty part, giving "a/b". After the last part, start becomes size + 1 and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return Reject(why, "\"..\" leaves the resource root");
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  return out;
}

std::string_view ResourceName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
