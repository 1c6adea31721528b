#pragma once
// CurrencyManager: the scene singleton through which every balance changes. Balances are not
// held in memory: each read and write goes to the game data store (DATAMANAGER) under
// PREFIX + the currency's upper-case name ("CURRENCY_GEM", stored as CURRENCY_GEM1).
//
// AddCurrency clamps to 0 ... 2,147,483,647 and then raises the static onCurrencyValueChange
// event; SetCurrency writes exactly what it is given and raises nothing. At scene start every
// declared currency is re-clamped with AddCurrency(type, 0), so stored values come back into
// range and every display shows its balance.
//
// Instance is the one live manager (a checked handle: empty once it is destroyed). A second
// manager logs "A singleton can only be instantiated once!" and destroys its own object.
// Displays and buttons look the manager up once at their creation, so it must be created
// before them (earlier in hierarchy order).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/render/sprite.h"
#include "engine/resources/enum_names.h"
#include "engine/ui/event.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class CurrencyItem;

class CurrencyManager : public OVBehaviour {
 public:
  enum class CurrencyType : std::int32_t { None = 0, Gem = 1 };

  /// Raised by AddCurrency after the new balance is stored. Subscribers add themselves with
  /// an owner (dropped once it is destroyed) and remove themselves at destruction.
  static inline engine::Event<CurrencyType> onCurrencyValueChange;
  /// The live manager, or empty.
  static inline engine::Ref<CurrencyManager> Instance;

  /// Prefix of every balance's key.
  std::string PREFIX = "CURRENCY_";

  /// Base step; becomes Instance (or destroys its object when one exists); collects the
  /// CurrencyItem components of its own object, in component order.
  void Awake() override;
  /// Re-clamps every declared currency (AddCurrency(type, 0)).
  void Start() override;
  /// Base step; clears Instance when it is this manager.
  void OnDestroy() override;

  /// Adds a signed `value` to the balance, clamped to 0 ... INT32_MAX, stores it and raises
  /// onCurrencyValueChange(type).
  void AddCurrency(CurrencyType type, int value);
  /// Stores `value` as the balance, unclamped, without an announcement.
  void SetCurrency(CurrencyType type, int value);
  /// The stored balance; 0 when never stored.
  int GetCurrency(CurrencyType type) const;
  /// Whether the balance plus the signed change `value` is at least 0 (a price is negative).
  bool CanBuy(CurrencyType type, int value) const;
  /// The icon of the first CurrencyItem of `ct`; null with one error line when there is none.
  std::shared_ptr<engine::Sprite> GetCurrencyIcon(CurrencyType ct) const;

  /// PREFIX + upper-case name of `type` (the logical key in the data store).
  std::string KeyOf(CurrencyType type) const;
  const std::vector<engine::Ref<CurrencyItem>>& currencyItems() const { return _currencyItems; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  std::vector<engine::Ref<CurrencyItem>> _currencyItems;
};

/// Name of a currency as it appears in data and in keys' source ("Gem").
std::string CurrencyName(CurrencyManager::CurrencyType type);

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::CurrencyManager::CurrencyType> {
  static constexpr std::array values{std::pair{"None", Orvane::CurrencyManager::CurrencyType::None},
                                     std::pair{"Gem", Orvane::CurrencyManager::CurrencyType::Gem}};
};
