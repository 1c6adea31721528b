#pragma once
// MenuLose: the screen of a lost run. Retry asks for an interstitial and returns Home when
// control comes back, which rebuilds the same map.

#include "engine/ui/button.h"
#include "game/ui/amenu.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

class MenuLose : public AMenu {
 public:
  engine::Ref<engine::Button> bRetry;

  /// Base step; wires the retry button.
  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  AdRequestGuard _retryAd;
};

}  // namespace Orvane
