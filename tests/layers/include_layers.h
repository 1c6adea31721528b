#pragma once
// The layering of the source tree, read from the includes themselves: every file belongs to
// the layer of the folder it sits in, and may include its own layer and the layers that layer
// sees, nothing else of ours. An include the table does not allow is an upward or sideways
// include; a source file in a folder that no layer claims is a fault too, so a new folder gets
// its row here before it gets code.
//
// A module's internal/ folder is its own: "engine/physics/internal/collide.h" may be included
// from engine/physics/ and tests/engine/physics/ only.
//
// Quoted includes are paths below the source root (or, without a folder, beside the file).
// Angle includes are checked only for the desktop libraries that the layers above the engine
// must not name (SDL, OpenGL, libcurl, SQLite, FFmpeg), and the engine must not draw (SDL,
// OpenGL): those belong to the platform and to the engine's backends.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Layer {
  std::string_view name;
  /// Folders below the source root, each ending in '/'. The longest match wins, so a test
  /// folder can sit below a folder of another layer.
  std::vector<std::string_view> folders;
  /// The other layers whose files this one may include.
  std::vector<std::string_view> sees;
  /// Whether the desktop libraries (SDL, OpenGL, libcurl, SQLite, FFmpeg) are off limits.
  bool noDesktopLibraries = false;
  /// Whether SDL and OpenGL are off limits (the engine: drawing and windows are the platform's).
  bool noWindowLibraries = false;
};

/// The layer table of this source tree.
const std::vector<Layer>& SourceLayers();

/// The layer of a file named by its path below the source root ("game/core/game.h"), or null
/// when no layer claims its folder.
const Layer* LayerOf(std::string_view path);

/// Why `includingFile` may not include `included` (both paths below the source root, the
/// second as written in a quoted include, resolved), or empty when it may. A file that no
/// layer claims is reported; an included path that no layer claims is taken as not ours.
std::string QuotedIncludeFault(std::string_view includingFile, std::string_view included);

/// Why `includingFile` may not include the library header `<header>`, or empty when it may.
std::string AngleIncludeFault(std::string_view includingFile, std::string_view header);

struct Fault {
  std::string file;  ///< below the source root
  int line = 0;      ///< 1-based
  std::string what;
};

/// Reads every C and C++ source below `root` (skipping hidden folders and build trees: any
/// folder holding a CMakeCache.txt) and returns each include the table does not allow, and
/// each source file in a folder no layer claims, in path order.
std::vector<Fault> CheckTree(const std::filesystem::path& root);

}  // namespace layers
