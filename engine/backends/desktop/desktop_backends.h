#pragma once
// The desktop's backends, the one place that names them: preferences in SQLite (WAL) in the
// data folder, web requests on libcurl, videos on FFmpeg (a module loaded with the first
// video), reachability from the network interfaces, the device's facts from Linux's files,
// web addresses through xdg-open.
//
// SQLite, libcurl and FFmpeg are optional (cmake/Dependencies.cmake): a build without one
// leaves its member null, so the engine runs on the refusing one
// (engine/backends/refusing_backends.h) and preferences stay in memory.

#include <filesystem>
#include <memory>

#include "engine/backends/engine_backends.h"

namespace engine {

/// The full desktop set; preferences in `dataFolder` (see OpenPreferenceStore).
EngineBackends DesktopBackends(const std::filesystem::path& dataFolder);

/// libcurl's transfers, or the refusing backend in a build without libcurl (tools).
std::unique_ptr<WebBackend> DesktopWebBackend();

/// The SQLite file in `dataFolder`, or a memory store when the folder is empty, the file
/// cannot be opened (one error line) or the build has no SQLite. Never null.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataFolder);

/// Which of the optional libraries this build holds.
struct DesktopLibraries {
  bool sqlite = false;
  bool curl = false;
  bool ffmpeg = false;
};
DesktopLibraries DesktopLibrariesBuiltIn();

}  // namespace engine
