#pragma once
// MenuShop: the shop screen. Display pops it in (scale 0 to 1, 0.25 s, OutBack), switches the
// camera to the shop view and hides the home screen's shop button; Hide shrinks it (0.2 s,
// Linear) and, when the shrink ends, switches the camera back, shows the shop button and
// deactivates the screen. The state machine hides it on every state change, so the shrink
// also runs when the shop is already closed.
//
// Opening shows every slot's state again, in the language of the moment. Display cancels a
// shrink still running, so a shop reopened quickly stays open. The close control (bClose)
// calls Hide. At start the slot recorded under LAST_EQUIPPED_SKIN is equipped again when it
// is still bought.

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/economy/b_slot_item.h"
#include "game/ui/amenu.h"

namespace Orvane {

class MenuShop : public AMenu {
 public:
  static constexpr float POP_IN_SECONDS = 0.25f;
  static constexpr float SHRINK_SECONDS = 0.2f;

  static constexpr float NOTICE_SECONDS = 1.6f;

  /// The shop's close control.
  engine::Ref<engine::Button> bClose;
  /// The line that says a tapped skin costs more than the balance (inactive until then).
  engine::Ref<engine::GameObject> notice;

  /// Base step; collects every active slot below the shop, in hierarchy order; wires the
  /// close control.
  void Awake() override;
  /// Equips the remembered slot again.
  void Start() override;

  /// Opens the shop with a pop-in (cancelling a pending shrink).
  void Display() override;
  /// Closes it with a shrink; the screen deactivates when the shrink ends.
  void Hide() override;
  /// Every slot collected at creation shows its possessed or for-sale state.
  void ResetAllSlots();

  /// Shown and not shrinking.
  bool isOpen() const;
  /// Shows the notice for NOTICE_SECONDS with a little pop; a second call starts it again.
  void ShowNotEnoughDiamonds();
  const std::vector<engine::Ref<BSlotItem>>& bHeadSlots() const { return _bHeadSlots; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  void FinishClosing();
  void EquipRememberedSlot();
  /// Switches the shop camera and the home screen's shop button for an open or closed shop.
  void ShowShopView(bool inShop);

  std::vector<engine::Ref<BSlotItem>> _bHeadSlots;
  /// The slot equipped when the game last ran, read at creation.
  std::string _rememberedSlot;
  /// Counts the notices shown, so only the latest one's timer hides it.
  int _noticeCount = 0;
  engine::Tween _noticePop;
  engine::Tween _popIn;
  engine::Tween _shrink;
};

}  // namespace Orvane
