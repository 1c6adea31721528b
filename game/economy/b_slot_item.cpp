/*
 * Sells one skin from a shop slot and shows whether it is for sale, owned or worn. Awake rebuilds
 * the state from the data store, and later changes come from taps, which lead to BuyItem or
 * EquipSkin. A paid purchase ends in EquipSkin, which clears the other slots through the shop
 * before marking this one. ShowState draws both owned states, so the label and its background
 * change together.
 */
#include "game/economy/b_slot_item.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/economy/currency_manager.h"
#include "game/economy/menu_shop.h"
#include "game/core/game_feedback.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

namespace {
// The first active rich text label on `object` or below it.
engine::Text* FirstRichText(const engine::GameObject& object) {
  for (engine::Text* t : object.GetComponentsInChildren<engine::Text>())
    if (t->richText()) return t;
  return nullptr;
}
}  // namespace

void BSlotItem::Awake() {
  AMenu::Awake();
  _button = gameObject().GetComponent<engine::Button>();
  tPrice = FirstRichText(gameObject());
  // The price goes up first; for an owned slot BuyItem below replaces it with a state word.
  if (tPrice) tPrice->SetText(std::to_string(price));
  if (!item) engine::log::Error(gameObject().name() + ": the shop slot sells no item");
  // This string is the key of the saved purchase, so renaming the slot object or the item object
  // makes a bought slot read as unsold.
  _slotID = gameObject().name() + (item ? item->gameObject().name() : std::string());
  const DataManager* data = dataManager();
  _isBought = data && data->GetSkinBoughtStatus(_slotID);
  if (_isBought || buyAtStart) {
    // The free path neither charges nor records, so it can restore an old purchase at each
    // creation without paying again.
    BuyItem(true);
    if (buyAtStart) EquipSkin();
  }
  if (icon && item) icon->SetSprite(item->icon);
  if (_button)
    _button->onClick().Add(engine::Ref<engine::Object>(this), [this] { OnTap(); });
  else
    engine::log::Error(gameObject().name() + ": the shop slot has no button");
}

void BSlotItem::OnTap() {
  // Set for the length of the handler, this stops a second tap that arrives from within the first,
  // for example through a callback. The code below has no early return, so the flag is cleared at
  // the end.
  if (_handlingTap) return;
  const Game* g = game();
  const auto* shop = g ? dynamic_cast<const MenuShop*>(g->menuShop.Get()) : nullptr;
  if (shop && !shop->isOpen()) return;  // the shop is closing
  _handlingTap = true;
  PlayFeedback(Feedback::Tap);
  if (_isBought) {
    // At a price of 50, a balance of 50 buys and leaves 0, while 49 falls through to the shop's
    // not-enough message.
    EquipSkin();
  } else if (CurrencyManager* currencies = CurrencyManager::Instance.Get();
             currencies && currencies->GetCurrency(CurrencyManager::CurrencyType::Gem) >= price) {
    BuyItem(false);
  } else if (auto* open = g ? dynamic_cast<MenuShop*>(g->menuShop.Get()) : nullptr) {
    open->ShowNotEnoughDiamonds();
  }
  _handlingTap = false;
}

void BSlotItem::BuyItem(bool isFree) {
  // Set before anything is drawn, because ResetSlot shows the possessed state just for bought
  // slots.
  _isBought = true;
  if (iGem) iGem->SetSprite(validateIcon);
  if (isFree) {
    ResetSlot();
    return;
  }
  if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
    currencies->AddCurrency(CurrencyManager::CurrencyType::Gem, -price);
  if (DataManager* data = dataManager()) data->SetSkinBoughtStatus(_slotID);
  EquipSkin();
}

void BSlotItem::EquipSkin() {
  Game* g = game();
  // The reset has to come before the lines below: run after them, it could wipe the equipped look
  // and flag this slot has just been given.
  if (auto* shop = g ? dynamic_cast<MenuShop*>(g->menuShop.Get()) : nullptr) shop->ResetAllSlots();
  ShowState(EQUIPPED_KEY, selectedColor);
  _isEquipped = true;
  if (DataManager* data = dataManager()) data->SetString(DataManager::LAST_EQUIPPED_SKIN, _slotID);
  if (item) item->EquipSkin();
}

void BSlotItem::ResetSlot() {
  _isEquipped = false;
  // An unsold slot is left alone here, so its label keeps the number written in Awake.
  if (_isBought) ShowState(POSSESSED_KEY, defaultColor);
}

void BSlotItem::RefreshLabel() {
  // The flags decide what to show, not the label's text, so this also works after a language
  // change.
  if (_isEquipped)
    ShowState(EQUIPPED_KEY, selectedColor);
  else
    ResetSlot();
}

void BSlotItem::ShowState(const char* key, const std::shared_ptr<engine::Sprite>& background) {
  if (tPrice) tPrice->SetText(Translate(key));
  if (priceBackground) priceBackground->SetSprite(background);
}

void BSlotItem::Register(engine::ComponentRegistry& registry) {
  registry.Register<BSlotItem>("BSlotItem")
      .Field("priceBackground", &BSlotItem::priceBackground)
      .Field("price", &BSlotItem::price)
      .Field("iGem", &BSlotItem::iGem)
      .Field("item", &BSlotItem::item)
      .Field("icon", &BSlotItem::icon)
      .Field("buyAtStart", &BSlotItem::buyAtStart)
      .Field("defaultColor", &BSlotItem::defaultColor)
      .Field("selectedColor", &BSlotItem::selectedColor)
      .Field("validateIcon", &BSlotItem::validateIcon);
}

}  // namespace Orvane
