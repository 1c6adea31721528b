/*
 * Passes one registry to the Register function of each economy component type in turn. Nothing is
 * kept between calls, so a new component type needs its own line here to be loadable with the
 * others.
 */
#include "game/economy/economy_registration.h"

#include "game/economy/currency_button.h"
#include "game/economy/currency_display.h"
#include "game/economy/currency_item.h"
#include "game/economy/currency_manager.h"
#include "game/economy/b_slot_item.h"
#include "game/economy/menu_shop.h"
#include "game/economy/skin_item.h"

namespace Orvane {

void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
  CurrencyManager::Register(registry);
  CurrencyItem::Register(registry);
  CurrencyDisplay::Register(registry);
  CurrencyButton::Register(registry);
  SkinItem::Register(registry);
  BSlotItem::Register(registry);
  MenuShop::Register(registry);
}

}  // namespace Orvane
