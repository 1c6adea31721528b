/*
 * Chooses the desktop implementations, partly at compile time through the SR_HAVE macros and
 * partly at run time, when opening the preference database can fail. DesktopBackends gathers them
 * into one set and hands over ownership.
 */
#include "engine/backends/desktop/desktop_backends.h"

#include "engine/backends/desktop/interface_reachability.h"
#include "engine/backends/desktop/linux_probe.h"
#include "engine/backends/desktop/xdg_open_launcher.h"
#include "engine/backends/refusing_backends.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_store.h"
#ifdef SR_HAVE_SQLITE
#include "engine/backends/desktop/sqlite_store.h"
#endif
#ifdef SR_HAVE_CURL
#include "engine/backends/desktop/curl_web_backend.h"
#endif
#ifdef SR_HAVE_FFMPEG
#include "engine/backends/desktop/lazy_video_backend.h"
#endif

namespace engine {

DesktopLibraries DesktopLibrariesBuiltIn() {
  DesktopLibraries built;
#ifdef SR_HAVE_SQLITE
  built.sqlite = true;
#endif
#ifdef SR_HAVE_CURL
  built.curl = true;
#endif
#ifdef SR_HAVE_FFMPEG
  built.ffmpeg = true;
#endif
  return built;
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataFolder) {
  // Checked before SQLite is tried, so running without a data folder logs no error.
  if (dataFolder.empty()) return std::make_unique<MemoryStore>();
#ifdef SR_HAVE_SQLITE
  std::string error;
  // A failed open gives null and falls through to the memory store, so callers need no null check,
  // but changes last only for this run.
  if (auto store = SqliteStore::Open({.path = dataFolder / kPreferenceFileName}, error)) return store;
  log::Error("preferences: " + error + "; this run keeps preferences in memory only");
#endif
  // Without SQLite keeping nothing is the build's choice, not a fault of this run: no line.
  return std::make_unique<MemoryStore>();
}

// Gives a usable object in either build, unlike the web member below, which is left unset without
// libcurl.
std::unique_ptr<WebBackend> DesktopWebBackend() {
#ifdef SR_HAVE_CURL
  return std::make_unique<CurlWebBackend>();
#else
  return std::make_unique<RefusingWebBackend>();
#endif
}

EngineBackends DesktopBackends(const std::filesystem::path& dataFolder) {
  EngineBackends backends;
  backends.preferences = OpenPreferenceStore(dataFolder);
#ifdef SR_HAVE_CURL
  backends.web = DesktopWebBackend();
#endif
#ifdef SR_HAVE_FFMPEG
  backends.video = std::make_unique<LazyVideoBackend>();
#endif
  // These three depend on no optional library, so they are set in every build.
  backends.reachability = std::make_unique<InterfaceReachability>();
  backends.deviceProbe = std::make_unique<LinuxProbe>();
  backends.browser = std::make_unique<XdgOpenLauncher>();
  return backends;
}

}  // namespace engine
