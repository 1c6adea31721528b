#pragma once
// What the shared bases need from the publisher services, which sit above them in the
// layering: the live services root (for the OVMANAGER slot) and the debug log categories of
// the services' configuration (for the resource loaders' log lines). The services' root sets
// the link when it is created; until then the slot stays empty and no category is active.

#include <functional>

#include "bases/ov_log_categories.h"
#include "engine/scene/ref.h"

namespace Orvane::GameUtils {
class OVManager;
}

namespace Orvane {

struct ServicesLink {
  /// The live services root (OVManager::instance); empty when there is none.
  std::function<engine::Ref<GameUtils::OVManager>()> root;
  /// The configuration's activeLogs; None when there is no root or no configuration.
  std::function<OVLogCategories()> activeLogs;
};

}  // namespace Orvane
