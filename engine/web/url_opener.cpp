/*
 * Hands an address to the launcher only after IsWebAddress accepts it. That check comes first, so
 * a bad address is reported as refused even without a launcher; otherwise the launcher's own
 * answer is returned.
 */
#include "engine/web/url_opener.h"

#include <string>

#include "engine/core/log.h"
#include "engine/web/web_address.h"

namespace engine {

UrlOpener::UrlOpener(std::unique_ptr<BrowserLauncher> launcher) : launcher_(std::move(launcher)) {}

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    log::Warning("web: refusing to open '" + AddressForLog(url) +
                 "': only http and https addresses open in the browser");
    return false;
  }
  if (!launcher_) {
    log::Warning("web: cannot open '" + AddressForLog(url) + "': this build has no browser launcher");
    return false;
  }
  return launcher_->Show(url);
}

}  // namespace engine
