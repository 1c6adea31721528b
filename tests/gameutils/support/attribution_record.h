#pragma once
// The second attribution SDK's wiring (the one that receives events), as the services prefab
// lays it below the root, and what its stand-in has been sent, so tests see which milestones
// leave and when. Everything is real: the manager, its SDK stand-in and the key check.

#include <string>
#include <vector>

#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/attribution/tenjin_manager.h"
#include "sdk/attribution/tenjin_sdk.h"
#include "tests/gameutils/support/services_world.h"

namespace Orvane::GameUtils::testing {

/// A TenjinManager with a well-formed key on a new child "Attribution", made `mmp`'s second SDK.
inline TenjinManager* AddAttributionRecord(ServicesWorld& world, MmpManager* mmp) {
  auto* tenjin = world.AddManager<TenjinManager>("Attribution");
  tenjin->API_KEY = "Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YSE";
  mmp->tenjinManager = tenjin;
  return tenjin;
}

/// The events the SDK has received since it started (none before).
inline std::vector<std::string> SentEvents(const TenjinManager* tenjin) {
  return tenjin->sdk() ? tenjin->sdk()->sentEvents() : std::vector<std::string>{};
}

}  // namespace Orvane::GameUtils::testing
