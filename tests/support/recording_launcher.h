#pragma once
// RecordingLauncher: a process launcher that records each command line it is asked to start
// (the program and its arguments) instead of starting anything, so no browser opens in a test.

#include <string>
#include <vector>

#include "engine/backends/desktop/process_launcher.h"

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

}  // namespace engine::testing
