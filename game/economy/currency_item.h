#pragma once
// CurrencyItem: declares one currency and its icon on the CurrencyManager's object. The
// manager collects the items of its own object at creation; the first item of a type gives
// that currency's icon.

#include <memory>

#include "engine/render/sprite.h"
#include "game/economy/currency_manager.h"

namespace Orvane {

class CurrencyItem : public OVBehaviour {
 public:
  CurrencyManager::CurrencyType currencyType = CurrencyManager::CurrencyType::None;
  /// Shared with the resource cache.
  std::shared_ptr<engine::Sprite> iconCurrency;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
