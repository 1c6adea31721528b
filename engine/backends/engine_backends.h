#pragma once
// EngineBackends: the parts of the engine that talk to the machine, handed to it at creation
// (EngineConfig::backends) so that the engine names no platform's libraries itself. The
// desktop's set is DesktopBackends() (engine/backends/desktop/desktop_backends.h); a browser
// build makes its own; a test engine gets the test set through the same member.
//
// Every member may be left null: the engine then runs on the one that needs nothing of the
// machine (refusing_backends.h): preferences in memory, web requests that fail at once,
// videos that fail to open, no network reachable, every device fact unknown, no browser.

#include <memory>

#include "engine/device/device_info.h"
#include "engine/prefs/preference_store.h"
#include "engine/video/video_backend.h"
#include "engine/web/network_reachability.h"
#include "engine/web/url_opener.h"
#include "engine/web/web_backend.h"

namespace engine {

struct EngineBackends {
  /// Where committed preferences live (opened on the data folder by whoever makes the set).
  std::unique_ptr<PreferenceStore> preferences;
  /// Moves the bytes of web requests.
  std::unique_ptr<WebBackend> web;
  /// Decodes videos for VideoPlayer components.
  std::unique_ptr<VideoBackend> video;
  /// Whether some network can be reached.
  std::unique_ptr<NetworkReachability> reachability;
  /// The machine's own facts (model, OS, memory, processors, language).
  std::unique_ptr<DeviceProbe> deviceProbe;
  /// Shows web addresses in the browser.
  std::unique_ptr<BrowserLauncher> browser;
};

}  // namespace engine
