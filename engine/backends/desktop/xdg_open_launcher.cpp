/*
 * Shows a URL by handing it to xdg-open as one separate argument; true means only that the
 * launcher reported a start.
 */
#include "engine/backends/desktop/xdg_open_launcher.h"

#include <string>

namespace engine {

XdgOpenLauncher::XdgOpenLauncher() : XdgOpenLauncher(std::make_unique<SpawnLauncher>()) {}

XdgOpenLauncher::XdgOpenLauncher(std::unique_ptr<ProcessLauncher> launcher) : launcher_(std::move(launcher)) {}

bool XdgOpenLauncher::Show(std::string_view url) { return launcher_->Launch({"xdg-open", std::string(url)}); }

}  // namespace engine
