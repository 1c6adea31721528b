#pragma once
// BSlotItem: one slot of the shop, selling one SkinItem for `price` diamonds. It shows one of
// three states on its price label: for sale (the price), "Possessed" (bought, not worn) or
// "Equipped" (bought and worn).
//
// Tap: a bought slot is equipped; otherwise, with enough diamonds, it is bought (paid,
// remembered as bought in the data store under its slotID, equipped). Short of diamonds the
// tap does nothing. Taps are ignored while the shop is closing and while a tap is being
// handled, so one tap never pays twice.
//
// slotID is the slot object's name followed by the item object's name, so two slots selling
// the same item are bought separately. Equipping records the slot under LAST_EQUIPPED_SKIN;
// the shop equips that slot again at start (MenuShop). The state words are localisation keys
// ("Possessed", "Equipped"), translated when shown and again each time the shop opens.

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/skin_item.h"
#include "game/ui/amenu.h"

namespace Orvane {

class BSlotItem : public AMenu {
 public:
  static constexpr const char* POSSESSED_KEY = "Possessed";
  static constexpr const char* EQUIPPED_KEY = "Equipped";

  /// Behind the price label; its sprite marks the possessed and equipped states.
  engine::Ref<engine::Image> priceBackground;
  /// Price in diamonds.
  int price = 0;
  /// Beside the price: a diamond until bought, then validateIcon.
  engine::Ref<engine::Image> iGem;
  engine::Ref<SkinItem> item;
  /// Shows item.icon.
  engine::Ref<engine::Image> icon;
  /// Owned from the start and equipped at creation (the default item).
  bool buyAtStart = false;
  std::shared_ptr<engine::Sprite> defaultColor;
  std::shared_ptr<engine::Sprite> selectedColor;
  std::shared_ptr<engine::Sprite> validateIcon;

  /// Base step; finds the button and price label, builds slotID, restores the bought state,
  /// equips a buyAtStart slot and adds the tap listener.
  void Awake() override;

  /// Marks the slot bought; unless free, pays the price, records the purchase and equips it.
  void BuyItem(bool isFree);
  /// Makes this the one equipped slot (the others show possessed) and dresses the player.
  void EquipSkin();
  /// A bought slot shows the possessed state; a slot for sale keeps its price.
  void ResetSlot();
  /// Shows the slot's state again in the current language (the shop does it on opening).
  void RefreshLabel();
  /// The tap: equip, buy, or nothing (see the header comment).
  void OnTap();

  const std::string& slotID() const { return _slotID; }
  bool isBought() const { return _isBought; }
  /// This is the slot equipped last.
  bool isEquipped() const { return _isEquipped; }
  /// The price label found at creation.
  engine::Text* priceLabel() const { return tPrice.Get(); }

  static void Register(engine::ComponentRegistry& registry);

 private:
  void ShowState(const char* key, const std::shared_ptr<engine::Sprite>& background);

  engine::Ref<engine::Button> _button;
  bool _isBought = false;
  bool _isEquipped = false;
  bool _handlingTap = false;
  std::string _slotID;
  engine::Ref<engine::Text> tPrice;
};

}  // namespace Orvane
