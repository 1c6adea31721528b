/*
 * Registers the currency type and its icon as named fields, so that component data can fill them
 * in.
 */
#include "game/economy/currency_item.h"

#include "engine/resources/field_registry.h"

namespace Orvane {

void CurrencyItem::Register(engine::ComponentRegistry& registry) {
  registry.Register<CurrencyItem>("CurrencyItem")
      .Field("currencyType", &CurrencyItem::currencyType)
      .Field("iconCurrency", &CurrencyItem::iconCurrency);
}

}  // namespace Orvane
