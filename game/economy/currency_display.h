#pragma once
// CurrencyDisplay: shows one balance, on a plain label ("{0:0,0}": 00, 07, 1,234) and/or on a
// rich text label that counts from the number it shows to the new balance in
// timeAnimCounter seconds. It follows CurrencyManager::onCurrencyValueChange from its
// creation to its destruction and asks for a refresh each time it is enabled.
//
// A counter interrupted by a new change continues from the number it had reached. A rich text
// label that does not hold a number (empty, say) never counts: give it "0" from the start.
// Without a CurrencyManager in the scene it logs one error line and disables itself.

#include "engine/tween/tween.h"
#include "engine/ui/event.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_manager.h"

namespace Orvane {

class CurrencyDisplay : public OVBehaviour {
 public:
  CurrencyManager::CurrencyType currencyType = CurrencyManager::CurrencyType::None;
  /// Optional plain label.
  engine::Ref<engine::Text> textDisplay;
  /// Optional counting label.
  engine::Ref<engine::Text> tmpDisplay;
  /// Receives the currency's icon at creation; optional.
  engine::Ref<engine::Image> currencyIcon;
  /// Seconds of game time of the counting animation.
  float timeAnimCounter = 0.15f;

  /// Base step; takes the manager, subscribes and sets the icon.
  void Awake() override;
  /// Refreshes every display of this currency (AddCurrency(type, 0)).
  void OnEnable() override;
  /// Base step, then unsubscribes.
  void OnDestroy() override;

  /// The event handler: refreshes the labels when `ct` is this display's currency.
  void OnCurrencyValueChange(CurrencyManager::CurrencyType ct);
  /// Writes the balance on the plain label.
  void UpdateText();
  /// Counts the rich text label from the number it shows to the balance.
  void UpdateCounterText();

  /// The object whose world position the win screen's diamonds fly to (the icon's, or this
  /// display's own when it has no icon).
  engine::Transform& iconTransform() const;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Ref<CurrencyManager> _currencyManager;
  engine::ListenerId _listener = 0;
};

}  // namespace Orvane
