#pragma once
// Reading JSON that comes from outside the game: files named on the command line (--config,
// --script) and answers of web services. One size limit and one nesting limit hold for all of
// them, checked before the document is built, so no input can exhaust memory or the stack of
// code that walks a document recursively (copies, overlays, destruction). Each refusal is one
// line that names the limit. The game's own resources are read by json_asset.h.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Largest outside document, in bytes: ample for a configuration, a script or an answer.
inline constexpr std::size_t kMaxOutsideJsonBytes = 4u << 20;
/// Deepest nesting of arrays and objects in an outside document.
inline constexpr int kMaxOutsideJsonDepth = 64;

/// Parses `text` into `out`; false with `error` set to why not: "larger than 4194304 bytes",
/// "nested deeper than 64 levels" or the parser's "parse error at line L, column C: ...".
/// Never throws.
bool ParseOutsideJson(std::string_view text, nlohmann::json& out, std::string& error);

/// Reads at most the size limit of `file` (so an endless device or a huge file costs no more)
/// and parses it like ParseOutsideJson; `error` says "cannot read <file>" or
/// "<file>: <reason>".
bool ReadOutsideJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace engine
