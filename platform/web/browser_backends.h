#pragma once
// BrowserBackends(): the engine's backends in a browser page, the counterpart of
// DesktopBackends(): preferences in IndexedDB (in memory when it is unavailable), web requests
// through fetch, reachability from navigator.onLine, the device's facts from what the browser
// tells, web addresses opened in a new tab, and videos decoded by the browser's video element.

#include "engine/backends/engine_backends.h"

namespace platform {

/// `loopbackOnly`: web requests reach 127.0.0.1 alone (see FetchWebBackend).
engine::EngineBackends BrowserBackends(bool loopbackOnly);

}  // namespace platform
