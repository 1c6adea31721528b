#pragma once
// RecordingLauncher: a process launcher that records each command line it is asked to start
// (the program and its arguments) instead of starting anything, so no browser opens in a test.

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/process_launcher.h"
#include "engine/backends/desktop/xdg_open_launcher.h"
#include "engine/web/url_opener.h"

namespace engine::testing {

class RecordingLauncher final : public ProcessLauncher {
 public:
  explicit RecordingLauncher(std::vector<std::vector<std::string>>& launched) : launched_(launched) {}
  bool Launch(const std::vector<std::string>& argv) override {
    launched_.push_back(argv);
    return true;
  }

 private:
  std::vector<std::vector<std::string>>& launched_;
};

/// The desktop's URL opener (xdg-open) with its command lines recorded into `launched`.
inline UrlOpener RecordingUrlOpener(std::vector<std::vector<std::string>>& launched) {
  return UrlOpener(std::make_unique<XdgOpenLauncher>(std::make_unique<RecordingLauncher>(launched)));
}

}  // namespace engine::testing
