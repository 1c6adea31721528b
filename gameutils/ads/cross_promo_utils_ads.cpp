/*
 * Builds the service addresses and sends them as GET requests through the root's request manager,
 * which is looked up on each call; without one, nothing is sent. The ad's identity is not passed
 * in but read from the cross-promotion player at the moment of the call. Only the fetch looks at
 * its answer, turning the body into an ad through JsonToObject(); the two reports pass an empty
 * callback.
 */
#include "gameutils/ads/cross_promo_utils_ads.h"

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "gameutils/ads/cross_promo_ads.h"
#include "gameutils/analytics/request_manager.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

std::string UtilsAds::GetUrl(std::string_view action) {
  OVManager* root = ovManager();
  RequestManager* requests = root ? root->requestManager() : nullptr;
  if (!requests) return {};
  std::string gets;
  // With no ad loaded, as on the first fetch, these members are left out. A later fetch still
  // carries those of the ad loaded before it, because the player keeps that ad until the new one
  // arrives.
  if (const Ads* player = crossPromo(); player && player->ad()) {
    const AdJson& ad = *player->ad();
    gets += RequestManager::QueryMember("ads_game_key", ad.game_key);
    gets += RequestManager::QueryMember("ads_game_id", std::to_string(ad.game_id));
    gets += RequestManager::QueryMember("ads_device_id", std::to_string(ad.device_id));
    gets += RequestManager::QueryMember("ads_video_id", std::to_string(ad.video_id));
  }
  return requests->GetUrl("ads/" + std::string(action), gets);
}

void UtilsAds::RequestAd(OnComplete action) {
  OVManager* root = ovManager();
  RequestManager* requests = root ? root->requestManager() : nullptr;
  if (!requests || requests->GetGameKey().empty()) return;
  requests->SendGet(GetUrl("request"), [action = std::move(action)](const std::optional<std::string>& body) {
    // A failed request has no body and gives nullopt without the warning line, which
    // JsonToObject() writes only for a body that was received.
    if (action) action(body ? JsonToObject(*body) : std::nullopt);
  });
}

void UtilsAds::DisplayAd() {
  OVManager* root = ovManager();
  if (RequestManager* requests = root ? root->requestManager() : nullptr) requests->SendGet(GetUrl("display"), {});
}

void UtilsAds::ClickAd() {
  OVManager* root = ovManager();
  if (RequestManager* requests = root ? root->requestManager() : nullptr) requests->SendGet(GetUrl("click"), {});
}

std::optional<AdJson> UtilsAds::JsonToObject(std::string_view str) {
  std::string why;
  std::optional<AdJson> ad = ParseAdAnswer(str, why);
  if (!ad) engine::log::Warning("[GameUtils] UtilsAds : the service's answer is not an ad (" + why + ")");
  return ad;
}

void UtilsAds::Register(engine::ComponentRegistry& registry) { registry.Register<UtilsAds>("UtilsAds"); }

}  // namespace Orvane::GameUtils
