#pragma once
// RateManager: the bridge to the rating-prompt package (sdk::RatePrompt, owned here for the
// run; the package counts the launch when it is made, at this manager's creation). With the
// configuration's RateBoxShow on, it gives the package the store identifiers at scene start.
// The ad manager asks IsShow before an interstitial, so no ad covers the popup.

#include <memory>

#include "gameutils/ads/ad_collaborators.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace sdk {
class RatePrompt;
}

namespace Orvane::GameUtils {

class RateManager : public BaseManager, public AdRatePrompt {
 public:
  /// The root property this manager fills.
  ManagerSlot managerSlot() const override { return ManagerSlot::Rate; }
  /// The package is made at creation, not here.
  RateManager();
  ~RateManager() override;

  /// Base step, then makes the package (settings section "rating" of the SDK settings).
  void Awake() override;
  /// With RateBoxShow: the iOS application id (appleId) and the Android package id.
  void Start() override;

  /// The rating popup is on screen.
  bool IsShow() const override;
  /// With RateBoxShow and a completed level, asks the package to show its popup.
  void OnGameFinished(bool levelComplete);
  /// Asks the package to show its popup; `force` bypasses its display conditions.
  void Show(bool force);

  /// The package; null before creation.
  sdk::RatePrompt* prompt() const { return _prompt.get(); }

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  bool RateBoxShow() const;

  std::unique_ptr<sdk::RatePrompt> _prompt;
};

}  // namespace Orvane::GameUtils
