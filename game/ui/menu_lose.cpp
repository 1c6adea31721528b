/*
 * Sends a retry tap through the ad guard and changes state only in the continuation. The game is
 * looked up at that later moment, so a missing one leaves the state alone.
 */
#include "game/ui/menu_lose.h"

#include "game/core/game.h"
#include "game/core/game_feedback.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

void MenuLose::Awake() {
  AMenu::Awake();
  if (!bRetry) return;
  bRetry->onClick().Add(engine::Ref<engine::Object>(this), [this] {
    PlayFeedback(Feedback::Tap);
    _retryAd.ShowInterstitialThen(*this, [this] {
      if (Game* g = game()) g->SetState(Game::States::Home);
    });
  });
}

void MenuLose::Register(engine::ComponentRegistry& registry) {
  registry.Register<MenuLose>("MenuLose").Field("bRetry", &MenuLose::bRetry);
}

}  // namespace Orvane
