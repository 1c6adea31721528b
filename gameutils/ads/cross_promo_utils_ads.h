#pragma once
// UtilsAds: the cross-promotion's three calls to the publisher's web service, through the
// root's RequestManager: fetch an ad ("ads/request"), report that the current ad is shown
// ("ads/display") and that it was tapped ("ads/click"). Every address carries the identity
// query and, once an ad is loaded, the ad's own members, all percent-encoded.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gameutils/ads/cross_promo_ad_json.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class UtilsAds : public BaseManager {
 public:
  /// Receives the fetched ad, or nullopt when the fetch failed or the answer was no ad.
  using OnComplete = std::function<void(std::optional<AdJson> ad)>;

  /// The service address of "ads/" + `action` with the query described above.
  std::string GetUrl(std::string_view action);
  /// Fetches an ad; without a configured game key nothing is sent and `action` never runs.
  void RequestAd(OnComplete action);
  /// Fire-and-forget reports about the current ad.
  void DisplayAd();
  void ClickAd();
  /// The ad in the "data" member of `str`; nullopt (one warning line) when there is none.
  static std::optional<AdJson> JsonToObject(std::string_view str);

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane::GameUtils
