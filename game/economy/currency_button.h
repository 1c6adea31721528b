#pragma once
// CurrencyButton: grants `value` of `typeEarned` per successful tap, paid for by watching an
// interstitial, by watching a rewarded video (granted only when the reward was earned), or
// with `priceCurrency` of `typeNeeded` (ignored without a message when the balance is short).
//
// An ad-priced button takes no tap while its ad is pending, so one ad grants once. The click
// action is added once, the first time the button is enabled, however often it is
// enabled afterwards; the price source is read at that moment. Without a CurrencyManager in
// the scene it logs one error line and disables itself.

#include <array>
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_manager.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

class CurrencyButton : public OVBehaviour {
 public:
  enum class ObtainableBy : std::int32_t { Inter = 0, Rewarded = 1, Currency = 3 };

  /// Amount granted per successful tap.
  int value = 0;
  engine::Ref<engine::Text> textValue;
  CurrencyManager::CurrencyType typeEarned = CurrencyManager::CurrencyType::None;
  ObtainableBy obtainableBy = ObtainableBy::Inter;
  /// Marks a rewarded-video button; shown by SetupRewarded.
  engine::Ref<engine::Image> rewardedIcon;
  /// What a Currency button is paid with, and how much.
  CurrencyManager::CurrencyType typeNeeded = CurrencyManager::CurrencyType::None;
  int priceCurrency = 0;
  engine::Ref<engine::Image> currencyIcon;
  engine::Ref<engine::Text> priceText;

  /// Base step; hides the icons and the price, shows `value`, takes the manager and the
  /// button of its own object.
  void Awake() override;
  /// Wires the click action for `obtainableBy` (once per button).
  void OnEnable() override;

  /// Click: an interstitial, then the grant.
  void SetupInter();
  /// Shows the rewarded icon; click: a rewarded video, then the grant when earned.
  void SetupRewarded();
  /// Shows the price and the paying currency's icon; click: pay, then grant.
  void SetupCurrency();
  /// Shows or hides the price label's object.
  void ActivePriceText(bool b);

  static void Register(engine::ComponentRegistry& registry);

 private:
  /// Adds `action` as the click listener unless one was added already.
  void WireClick(void (CurrencyButton::*action)());
  void GrantAfterInterstitial();
  void GrantAfterRewarded();
  void PayThenGrant();
  void Grant();

  engine::Ref<CurrencyManager> _currencyManager;
  engine::Ref<engine::Button> button;
  bool _clickWired = false;
  AdRequestGuard _ad;
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::CurrencyButton::ObtainableBy> {
  static constexpr std::array values{std::pair{"Inter", Orvane::CurrencyButton::ObtainableBy::Inter},
                                     std::pair{"Rewarded", Orvane::CurrencyButton::ObtainableBy::Rewarded},
                                     std::pair{"Currency", Orvane::CurrencyButton::ObtainableBy::Currency}};
};
