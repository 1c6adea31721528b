#pragma once
// The backends of a headless test engine, handed over through EngineConfig::backends like the
// program's: the desktop's real ones (SQLite in the data folder, libcurl, which the test
// programs keep on loopback, FFmpeg), with two changes so that no test depends on the machine:
// the network reads as reachable by decree rather than from the interfaces, and there is no
// browser launcher, so a test that opens an address starts nothing (it records with its own).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/backends/desktop/desktop_backends.h"
#include "engine/engine.h"

namespace engine::testing {

/// Skips the calling test (from its body or SetUp) in a build without `library`: sqlite, curl
/// or ffmpeg (cmake/Dependencies.cmake), the test being about what that library does.
#define SR_SKIP_WITHOUT(library)                                      \
  if (!::engine::DesktopLibrariesBuiltIn().library) GTEST_SKIP() << "this build has no " #library

/// The test set over `dataFolder` (preferences in memory when empty).
inline EngineBackends TestBackends(const std::filesystem::path& dataFolder = {}) {
  EngineBackends backends = DesktopBackends(dataFolder);
  backends.reachability = std::make_unique<FixedReachability>(true);
  backends.browser = nullptr;
  return backends;
}

/// `config` with the test backends over its data folder.
inline EngineConfig WithTestBackends(EngineConfig config) {
  config.backends = TestBackends(config.dataFolder);
  return config;
}

}  // namespace engine::testing
