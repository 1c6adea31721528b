#pragma once
// The services' root with the attribution wiring: MmpManager on the root's object and the
// two SDK managers on inactive children, as the services' prefab lays them out.

#include <string>

#include "gameutils/attribution/adjust_manager.h"
#include "gameutils/attribution/fb_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/attribution/tenjin_manager.h"
#include "tests/gameutils/settings/services_root_fixture.h"

namespace Orvane::GameUtils::testing {

inline constexpr const char* kApiKey = "Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YSE";
inline constexpr const char* kAppToken = "t8kq2zr5mv1x";
inline constexpr const char* kFbAppId = "471190023385512";

inline OVConfig AttributionConfig(bool adjust = true, bool tenjin = true) {
  OVConfig config = FullConfig();
  config.MmpAdjust = adjust;
  config.MmpTenjin = tenjin;
  config.MmpAdjustAppToken = kAppToken;
  config.MmpTenjinApiKey = kApiKey;
  config.FbAppId = kFbAppId;
  return config;
}

/// Adds MmpManager and the SDK managers to a detached root.
inline void AddAttribution(engine::GameObject& root) {
  auto* mmp = root.AddComponent<MmpManager>();
  auto adjust = engine::GameObject::CreateDetached("Adjust");
  adjust->SetActive(false);
  mmp->adjustManager = adjust->AddComponent<AdjustManager>();
  auto tenjin = engine::GameObject::CreateDetached("Tenjin");
  tenjin->SetActive(false);
  mmp->tenjinManager = tenjin->AddComponent<TenjinManager>();
  root.transform().AttachDetachedChild(std::move(adjust));
  root.transform().AttachDetachedChild(std::move(tenjin));
}

}  // namespace Orvane::GameUtils::testing
