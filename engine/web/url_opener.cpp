/*
 * Checks an address with IsWebAddress and, when it passes, gives it to the owned launcher as the
 * only argument of xdg-open.
 */
#include "engine/web/url_opener.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/web/web_address.h"

namespace engine {

UrlOpener::UrlOpener() : UrlOpener(std::make_unique<SpawnLauncher>()) {}

UrlOpener::UrlOpener(std::unique_ptr<ProcessLauncher> launcher) : launcher_(std::move(launcher)) {}

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    log::Warning("web: refusing to open '" + AddressForLog(url) +
                 "': only http and https addresses open in the browser");
    return false;
  }
  // True means only that xdg-open was started, not that a page was shown.
  return launcher_->Launch({"xdg-open", std::string(url)});
}

}  // namespace engine
