/*
 * Delegates to each component's own Register, which holds its registered name and, for Ads, its
 * field bindings.
 */
#include "gameutils/ads/cross_promo_registration.h"

#include "gameutils/ads/cross_promo_ads.h"
#include "gameutils/ads/cross_promo_utils_ads.h"

namespace Orvane::GameUtils {

void RegisterCrossPromoComponents(engine::ComponentRegistry& registry) {
  Ads::Register(registry);
  UtilsAds::Register(registry);
}

}  // namespace Orvane::GameUtils
