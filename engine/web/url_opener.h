#pragma once
// Opens web addresses in the user's browser through xdg-open. Only http and https addresses
// (IsWebAddress) are opened: anything else (file:, javascript:, custom schemes, addresses with
// spaces or control bytes) is refused with one log line, because a system opener would hand
// those to whatever program claims them. The address is one argument of an argument vector,
// never text for a shell.

#include <memory>
#include <string_view>

#include "engine/backends/desktop/process_launcher.h"

namespace engine {

class UrlOpener {
 public:
  /// Starts xdg-open through a SpawnLauncher.
  UrlOpener();
  /// Starts programs through `launcher`, which it owns (tests record what would run).
  explicit UrlOpener(std::unique_ptr<ProcessLauncher> launcher);

  /// Asks the browser to show `url` (not retained); false when refused or the opener could
  /// not start. Does not wait for the browser.
  bool Open(std::string_view url);

 private:
  std::unique_ptr<ProcessLauncher> launcher_;
};

}  // namespace engine
