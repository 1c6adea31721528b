#include "game/ui/menu_home.h"

#include <utility>

#include "engine/core/log.h"
#include "game/core/game.h"
#include "game/core/game_feedback.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

void MenuHome::Awake() {
  AMenu::Awake();
  const engine::Ref<engine::Object> owner(this);
  if (bPlay) bPlay->onClick().Add(owner, [this] { Play(); });
  if (bSetting) bSetting->onClick().Add(owner, [] {
      PlayFeedback(Feedback::Tap);
      ShowSettingsPanel();
    });
  if (bShop) bShop->onClick().Add(owner, [this] { OpenShop(); });
}

void MenuHome::Display() {
  AMenu::Display();
  ShowCrossPromotion(true);
}

void MenuHome::Hide() {
  ShowCrossPromotion(false);
  AMenu::Hide();
}

void MenuHome::LateUpdate() {
  // Skipped during an ad so that the no-internet screen does not compete with it.
  if (!IsFullScreenAdVisible()) CheckInternet();
}

void MenuHome::Play() {
  PlayFeedback(Feedback::Tap);
  if (const Game* g = game(); g && !g->map()) {
    engine::log::Error("[MenuHome] this level could not be built: there is nothing to play");
    return;
  }
  _playAd.ShowInterstitialThen(*this, [this] {
    if (Game* g = game()) g->SetState(Game::States::Playing);
  });
}

void MenuHome::OpenShop() {
  PlayFeedback(Feedback::Tap);
  Game* g = game();
  // The shop is displayed directly, with no state change, so this screen is not hidden by the
  // state machine.
  if (AMenu* shop = g ? g->menuShop.Get() : nullptr) shop->Display();
}

void MenuHome::ShowShopOpen(bool open) {
  for (engine::GameObject* piece : {bShop ? &bShop->gameObject() : nullptr, levelBanner.Get(), balance.Get()})
    if (piece) piece->SetActive(!open);
  // The cross-promotion box would stand over the shop's sheet: it steps aside while the shop
  // is open. Only on a change, since every showing of the box reports a display; the shop
  // also says "closed" when it is hidden with the other menus.
  if (std::exchange(_shopOpen, open) == open || !gameObject().activeInHierarchy()) return;
  ShowCrossPromotion(!open);
}

void MenuHome::Register(engine::ComponentRegistry& registry) {
  registry.Register<MenuHome>("MenuHome")
      .Field("bPlay", &MenuHome::bPlay)
      .Field("bSetting", &MenuHome::bSetting)
      .Field("bShop", &MenuHome::bShop)
      .Field("levelBanner", &MenuHome::levelBanner)
      .Field("balance", &MenuHome::balance);
}

}  // namespace Orvane
