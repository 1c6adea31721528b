#pragma once
// Registers the cross-promotion components (Ads, UtilsAds) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

/// Adds Ads and UtilsAds to `registry`.
void RegisterCrossPromoComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane::GameUtils
