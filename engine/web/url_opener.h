#pragma once
// Opens web addresses in the user's browser. Only http and https addresses (IsWebAddress) are
// opened: anything else (file:, javascript:, custom schemes, addresses with spaces or control
// bytes) is refused with one log line, because a system opener would hand those to whatever
// program claims them. Showing the address is the platform's BrowserLauncher (xdg-open on the
// desktop: engine/backends/desktop/xdg_open_launcher.h); without one every address is refused.

#include <memory>
#include <string_view>

namespace engine {

/// The platform's way to show a web address in the browser.
class BrowserLauncher {
 public:
  virtual ~BrowserLauncher() = default;
  /// Shows `url`, an http or https address (not retained); false when it could not start.
  /// Never waits for the browser.
  virtual bool Show(std::string_view url) = 0;
};

class UrlOpener {
 public:
  /// Refuses every address (a build or a test without a browser), with one log line each.
  UrlOpener() = default;
  /// Shows addresses through `launcher`, which it owns; null refuses like the default.
  explicit UrlOpener(std::unique_ptr<BrowserLauncher> launcher);

  /// Asks the browser to show `url` (not retained); false when refused or the launcher could
  /// not start. Does not wait for the browser.
  bool Open(std::string_view url);

 private:
  std::unique_ptr<BrowserLauncher> launcher_;
};

}  // namespace engine
