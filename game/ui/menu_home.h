#pragma once
// MenuHome: the start screen. Play asks for an interstitial and starts the run when control
// comes back (without a level, one error line and nothing else: the screen stays usable);
// settings opens the services' settings panel; shop opens the shop (which hides the shop
// button while it is open). While the screen is shown, late in every frame, it asks
// the services to show or hide the no-internet screen, except while a full-screen ad is up.

#include "engine/ui/button.h"
#include "game/ui/amenu.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

class MenuHome : public AMenu {
 public:
  engine::Ref<engine::Button> bPlay;
  engine::Ref<engine::Button> bSetting;
  engine::Ref<engine::Button> bShop;
  /// The level banner and the balance, hidden while the shop is open: the shop shows its own
  /// balance, and the banner would cover the previewed hat.
  engine::Ref<engine::GameObject> levelBanner;
  engine::Ref<engine::GameObject> balance;

  /// Base step; wires the three buttons (one listener each).
  void Awake() override;
  /// The connectivity check.
  void LateUpdate() override;
  /// The screen, with the cross-promotion box beside it; Hide takes the box away with it.
  void Display() override;
  void Hide() override;
  /// Hides the shop button, the level banner, the balance and the cross-promotion box while
  /// the shop is open, and shows them again when it closes.
  void ShowShopOpen(bool open);

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Play();
  void OpenShop();

  AdRequestGuard _playAd;
  bool _shopOpen = false;
};

}  // namespace Orvane
