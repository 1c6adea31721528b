/*
 * Holds the currency balances, which live in the data store and not in this object. A change goes
 * through AddCurrency, which reads, clamps and stores the balance and then fires the change event
 * that displays listen to. Awake claims the single Instance and gathers the items that supply
 * icons; Start then announces each of their currencies once.
 */
#include "game/economy/currency_manager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/data_manager.h"
#include "game/economy/currency_item.h"

namespace Orvane {

std::string CurrencyName(CurrencyManager::CurrencyType type) {
  const std::string_view name = engine::EnumName(type);
  // A value without a name falls back to its number, so it still gets a key of its own.
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

void CurrencyManager::Awake() {
  OVBehaviour::Awake();
  if (Instance && Instance != this) {
    engine::log::Warning("A singleton can only be instantiated once!");
    // A duplicate takes its whole object with it and returns before collecting items.
    if (engine::Scene* s = scene()) s->Destroy(&gameObject());
    return;
  }
  Instance = this;
  _currencyItems.clear();
  for (CurrencyItem* item : gameObject().GetComponents<CurrencyItem>()) _currencyItems.emplace_back(item);
}

void CurrencyManager::Start() {
  // Adding 0 announces the stored balance to whoever has subscribed by now.
  for (const auto& item : _currencyItems)
    if (item) AddCurrency(item->currencyType, 0);
}

void CurrencyManager::OnDestroy() {
  OVBehaviour::OnDestroy();
  // The test keeps a destroyed duplicate from clearing the Instance that belongs to the first
  // manager.
  if (Instance == this) Instance.Reset();
}

// Saved balances are found by this key, so changing PREFIX or a currency's name points to a
// different entry. PREFIX is used as written; just the name is put in upper case.
std::string CurrencyManager::KeyOf(CurrencyType type) const {
  std::string name = CurrencyName(type);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return PREFIX + name;
}

void CurrencyManager::AddCurrency(CurrencyType type, int value) {
  // Wide enough that no sum of two ints wraps.
  const std::int64_t sum = static_cast<std::int64_t>(GetCurrency(type)) + value;
  // A balance of 30 with -50 added gives -20, stored as 0; a sum above the 32-bit maximum is
  // stored as that maximum.
  const auto clamped = std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max());
  SetCurrency(type, static_cast<int>(clamped));
  // Fired after the store, since listeners read the balance back. SetCurrency on its own notifies
  // nobody.
  onCurrencyValueChange.Invoke(type);
}

void CurrencyManager::SetCurrency(CurrencyType type, int value) {
  DataManager* data = dataManager();
  if (!data) {
    engine::log::Error("There is no DataManager in this scene: " + KeyOf(type) + " is not stored");
    return;
  }
  data->SetInt(KeyOf(type), value);
}

int CurrencyManager::GetCurrency(CurrencyType type) const {
  const DataManager* data = dataManager();
  if (!data) {
    engine::log::Error("There is no DataManager in this scene: " + KeyOf(type) + " reads 0");
    return 0;
  }
  return data->GetInt(KeyOf(type), 0);
}

// value is the signed change, so a price is passed as a negative number: with a balance of 30, -30
// is allowed and -31 is not.
bool CurrencyManager::CanBuy(CurrencyType type, int value) const {
  return static_cast<std::int64_t>(GetCurrency(type)) + value >= 0;
}

std::shared_ptr<engine::Sprite> CurrencyManager::GetCurrencyIcon(CurrencyType ct) const {
  // The first item of the type wins, even if its icon is null; in that case null is returned
  // without an error line.
  for (const auto& item : _currencyItems)
    if (item && item->currencyType == ct) return item->iconCurrency;
  engine::log::Error("There isn't currency item : " + CurrencyName(ct) + " on the currency manager component");
  return nullptr;
}

void CurrencyManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<CurrencyManager>("CurrencyManager").Field("PREFIX", &CurrencyManager::PREFIX);
}

}  // namespace Orvane
