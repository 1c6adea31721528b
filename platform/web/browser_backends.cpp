/*
 * Gathers the engine's backends for a browser page: three small adapters turn navigator facts and
 * window.open into engine interfaces, and join the storage, fetch and video backends. The adapters
 * hold no state, so every call asks the browser afresh. The device facts cross from JavaScript as
 * one heap string, which the C++ caller must free.
 */
#include "platform/web/browser_backends.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/device/system_language.h"
#include "platform/web/fetch_web_backend.h"
#include "platform/web/html_video_backend.h"
#include "platform/web/indexed_db_store.h"

namespace platform {
namespace {

// clang-format off
EM_JS(int, BrowserIsOnline, (), { return navigator.onLine ? 1 : 0; });

// With "noopener" the browser hands back no window, so a blocked pop-up cannot be told from
// an opened one: both count as shown.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// "model\nos\nmemoryMb\ncores\nlanguage"
EM_JS(char*, ReadBrowserFacts, (), {
  const ua = navigator.userAgent;
  const data = navigator.userAgentData;
  const os = (data && data.platform) || (/Android/.test(ua) ? "Android" : /iPhone|iPad/.test(ua) ? "iOS"
      : /Mac/.test(ua) ? "macOS" : /Win/.test(ua) ? "Windows" : /Linux/.test(ua) ? "Linux" : "Unknown");
  const model = (data && data.mobile ? "Phone browser" : "Browser") + (data && data.brands && data.brands.length
      ? " (" + data.brands[data.brands.length - 1].brand + ")" : "");
  const memory = navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0;
  return allocateUTF8([model, os, memory, navigator.hardwareConcurrency || 0, navigator.language || ""].join("\n"));
});
// clang-format on

class OnlineReachability final : public engine::NetworkReachability {
 public:
  // True means only that the browser believes it has a network; a request can still fail.
  bool IsReachable() const override { return BrowserIsOnline() != 0; }
};

class NewTabLauncher final : public engine::BrowserLauncher {
 public:
  bool Show(std::string_view url) override {
    // The string copy supplies the terminating NUL that UTF8ToString reads up to and that a
    // string_view need not have.
    OpenInNewTab(std::string(url).c_str());
    return true;
  }
};

class BrowserProbe final : public engine::DeviceProbe {
 public:
  engine::SystemFacts Read() const override {
    char* raw = ReadBrowserFacts();
    std::string text(raw);
    std::free(raw);
    std::string lines[5];
    // Takes one field per turn; once the text runs out, the remaining fields become empty.
    // "Browser\nLinux\n8192\n8\npt-BR" gives 8192 MB, 8 processors and the locale pt-BR.
    for (std::string& line : lines) {
      const std::size_t end = text.find('\n');
      line = text.substr(0, end);
      text = end == std::string::npos ? std::string() : text.substr(end + 1);
    }
    engine::SystemFacts facts;
    facts.model = lines[0];
    facts.operatingSystem = lines[1];
    // 0 when the browser does not tell its memory; the processor count below behaves the same way.
    facts.memoryMb = std::atoi(lines[2].c_str());
    facts.processorCount = std::atoi(lines[3].c_str());
    facts.processorName = "WebAssembly";
    // "pt-BR" is written as a locale "pt_BR" would be.
    std::string locale = lines[4];
    for (char& c : locale)
      if (c == '-') c = '_';
    const std::string language = engine::LanguageOfLocale(locale);
    // An empty result leaves the language that SystemFacts starts with.
    if (!language.empty()) facts.language = language;
    return facts;
  }
};

}  // namespace

engine::EngineBackends BrowserBackends(bool loopbackOnly) {
  engine::EngineBackends backends;
  backends.preferences = IndexedDbStore::Open();
  // The flag limits this backend's requests alone; the new-tab launcher is not given it.
  backends.web = std::make_unique<FetchWebBackend>(loopbackOnly);
  backends.video = std::make_unique<HtmlVideoBackend>();
  backends.reachability = std::make_unique<OnlineReachability>();
  backends.deviceProbe = std::make_unique<BrowserProbe>();
  backends.browser = std::make_unique<NewTabLauncher>();
  return backends;
}

}  // namespace platform
