/*
 * Grants an amount of currency in return for an interstitial, a rewarded ad or a price in
 * currency. Awake hides the optional parts and finds the manager and the button; OnEnable relies
 * on both, shows what the chosen source needs and wires the click to one of three actions. The two
 * ad actions hand over a callback that leads to Grant, while PayThenGrant settles at once.
 */
#include "game/economy/currency_button.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/core/game_feedback.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

namespace {
// The null test lets icons and labels stay unset in data.
void SetObjectActive(engine::Component* c, bool active) {
  if (c) c->gameObject().SetActive(active);
}
}  // namespace

void CurrencyButton::Awake() {
  OVBehaviour::Awake();
  // All source-specific parts start hidden; the setup called from OnEnable turns on those it uses.
  SetObjectActive(rewardedIcon.Get(), false);
  SetObjectActive(currencyIcon.Get(), false);
  if (textValue) textValue->SetText(std::to_string(value));
  ActivePriceText(false);
  _currencyManager = CurrencyManager::Instance;
  if (!_currencyManager) {
    engine::log::Error("There is no Currency manager in this scene");
    // Without a manager nothing can be paid out. Returning here also leaves button empty, so
    // WireClick would add no listener.
    SetEnabled(false);
    return;
  }
  button = gameObject().GetComponent<engine::Button>();
  if (!button) engine::log::Error(gameObject().name() + ": a CurrencyButton needs a Button on its object");
}

void CurrencyButton::OnEnable() {
  // Every case returns, so the error below is reached only by a value that matches none of them.
  switch (obtainableBy) {
    case ObtainableBy::Inter: return SetupInter();
    case ObtainableBy::Rewarded: return SetupRewarded();
    case ObtainableBy::Currency: return SetupCurrency();
  }
  engine::log::Error(gameObject().name() + ": unknown price source " + std::to_string(static_cast<int>(obtainableBy)) +
                     " on a CurrencyButton; the button does nothing");
}

void CurrencyButton::SetupInter() { WireClick(&CurrencyButton::GrantAfterInterstitial); }

void CurrencyButton::SetupRewarded() {
  SetObjectActive(rewardedIcon.Get(), true);
  WireClick(&CurrencyButton::GrantAfterRewarded);
}

void CurrencyButton::SetupCurrency() {
  ActivePriceText(true);
  if (currencyIcon) {
    currencyIcon->gameObject().SetActive(true);
    // Without a manager the icon keeps the sprite it already has.
    if (_currencyManager) currencyIcon->SetSprite(_currencyManager->GetCurrencyIcon(typeNeeded));
  }
  if (priceText) priceText->SetText(std::to_string(priceCurrency));
  WireClick(&CurrencyButton::PayThenGrant);
}

void CurrencyButton::ActivePriceText(bool b) { SetObjectActive(priceText.Get(), b); }

void CurrencyButton::WireClick(void (CurrencyButton::*action)()) {
  // OnEnable can run many times, and a second listener would grant twice for one tap. The action
  // wired first therefore stays for good.
  if (_clickWired || !button) return;
  _clickWired = true;
  button->onClick().Add(engine::Ref<engine::Object>(this), [this, action] {
    PlayFeedback(Feedback::Tap);
    (this->*action)();
  });
}

void CurrencyButton::GrantAfterInterstitial() {
  // This callback carries no result, so the grant follows whenever it is called.
  _ad.ShowInterstitialThen(*this, [this] { Grant(); });
}

void CurrencyButton::GrantAfterRewarded() {
  // Pays out only when the callback reports the reward as earned.
  _ad.ShowRewardedThen(*this, [this](bool earned) {
    if (earned) Grant();
  });
}

void CurrencyButton::PayThenGrant() {
  CurrencyManager* manager = _currencyManager.Get();
  if (!manager) return;
  // A negative price would pass the balance test and then add currency: -5 negated is a gain of 5.
  if (priceCurrency < 0) {
    engine::log::Error(gameObject().name() + ": a negative price is not sold");
    return;
  }
  // Computed in 64 bits so that a very low balance cannot overflow. A balance of 30 buys at price
  // 30 (difference 0) but not at 31 (difference -1).
  if (static_cast<std::int64_t>(manager->GetCurrency(typeNeeded)) - priceCurrency < 0) return;
  manager->AddCurrency(typeNeeded, -priceCurrency);
  manager->AddCurrency(typeEarned, value);
}

void CurrencyButton::Grant() {
  // The manager is looked up at the moment of the grant, since it may be gone by the time an ad's
  // callback runs.
  if (CurrencyManager* manager = _currencyManager.Get()) manager->AddCurrency(typeEarned, value);
}

void CurrencyButton::Register(engine::ComponentRegistry& registry) {
  registry.Register<CurrencyButton>("CurrencyButton")
      .Field("value", &CurrencyButton::value)
      .Field("textValue", &CurrencyButton::textValue)
      .Field("typeEarned", &CurrencyButton::typeEarned)
      .Field("obtainableBy", &CurrencyButton::obtainableBy)
      .Field("rewardedIcon", &CurrencyButton::rewardedIcon)
      .Field("typeNeeded", &CurrencyButton::typeNeeded)
      .Field("priceCurrency", &CurrencyButton::priceCurrency)
      .Field("currencyIcon", &CurrencyButton::currencyIcon)
      .Field("priceText", &CurrencyButton::priceText);
}

}  // namespace Orvane
