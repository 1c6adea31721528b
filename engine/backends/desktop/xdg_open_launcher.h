#pragma once
// The desktop's BrowserLauncher: xdg-open with the address as one argument of an argument
// vector, never text for a shell.

#include <memory>
#include <string_view>

#include "engine/backends/desktop/process_launcher.h"
#include "engine/web/url_opener.h"

namespace engine {

class XdgOpenLauncher final : public BrowserLauncher {
 public:
  /// Starts xdg-open through a SpawnLauncher.
  XdgOpenLauncher();
  /// Starts programs through `launcher`, which it owns (tests record what would run).
  explicit XdgOpenLauncher(std::unique_ptr<ProcessLauncher> launcher);

  bool Show(std::string_view url) override;

 private:
  std::unique_ptr<ProcessLauncher> launcher_;
};

}  // namespace engine
