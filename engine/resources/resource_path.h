#pragma once
// Resource paths: what game code and data name assets by ("Sprites/I18n/FR", "Maps/Map3").
// A resource path is relative to the resource root, uses "/" between names and has no
// extension. Outside input (data files, command lines) reaches the file system only through
// the normal form made here, so it can never name a file outside the root.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The normal form of `path`: "\\" read as "/", empty and "." parts dropped, no leading or
/// trailing "/". Empty result for "" or "." (the root itself). Nullopt, with `why` set, for
/// absolute paths, drive letters, ".." parts and control characters.
std::optional<std::string> NormalizeResourcePath(std::string_view path, std::string* why = nullptr);

/// The last part of a resource path ("Sprites/I18n/FR" → "FR").
std::string_view ResourceName(std::string_view path);

}  // namespace engine
