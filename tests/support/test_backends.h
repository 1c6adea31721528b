#pragma once
// The backends of a headless test engine, handed over through EngineConfig::backends like the
// program's: the desktop's real ones (SQLite in the data folder, libcurl, which the test
// programs keep on loopback, FFmpeg), with two changes so that no test depends on the machine:
// the network reads as reachable by decree rather than from the interfaces, and there is no
// browser launcher, so a test that opens an address starts nothing (it records with its own).

#include <filesystem>
#include <memory>

#include "engine/backends/desktop/desktop_backends.h"
#include "engine/engine.h"

namespace engine::testing {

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
