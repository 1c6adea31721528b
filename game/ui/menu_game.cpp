/*
 * Switches the run's controls and handles leaving the run early. A press on back goes through the
 * ad guard to AbandonRun, which settles the diamonds before changing state.
 */
#include "game/ui/menu_game.h"

#include "engine/scene/game_object.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "game/core/game_feedback.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

void MenuGame::Awake() {
  AMenuGame::Awake();
  // The listener is registered with this screen as its owner because the lambda captures this.
  if (bBack) bBack->onClick().Add(engine::Ref<engine::Object>(this), [this] {
      PlayFeedback(Feedback::Tap);
      _backAd.ShowInterstitialThen(*this, [this] { AbandonRun(); });
    });
}

void MenuGame::Display() {
  AMenu::Display();
  if (buttonsList) buttonsList->SetActive(true);
  ShowBackButton(true);
}

void MenuGame::ActiveQTE() {
  if (buttonsList) buttonsList->SetActive(false);
  // From the final jump on the run is as good as won: leaving it then would throw the win away.
  ShowBackButton(false);
  InvokeCallback(
      QTE_DELAY,
      [this] {
        // QTE is checked when the delay ends, not when it is set, as the panel may be gone by
        // then.
        if (QTE) QTE->SetActive(true);
      },
      false);
}

void MenuGame::ShowBackButton(bool shown) {
  if (bBack) bBack->gameObject().SetActive(shown);
}

void MenuGame::AbandonRun() {
  Game* g = game();
  if (!g) return;
  const Map* m = g->map();
  // Paid in as a negative amount: a run that paid 12 diamonds adds -12. This comes before
  // SetState, while the run's map is in hand.
  if (CurrencyManager* currencies = CurrencyManager::Instance.Get(); currencies && m)
    currencies->AddCurrency(CurrencyManager::CurrencyType::Gem, -m->gemsPaidIn());
  g->SetState(Game::States::Home);
}

void MenuGame::Register(engine::ComponentRegistry& registry) {
  registry.Register<MenuGame>("MenuGame")
      .Field("bBack", &MenuGame::bBack)
      .Field("QTE", &MenuGame::QTE)
      .Field("buttonsList", &MenuGame::buttonsList)
      .Field("darkScreenTutorial", &MenuGame::darkScreenTutorial);
}

}  // namespace Orvane
