/*
 * Opens and closes the shop with two scale tweens, _popIn and _shrink; Display and Hide each kill
 * both before starting their own, so the two never fight over the scale. Both ways end in
 * ShowShopView, which moves the camera and the home button together. The slots gathered in Awake
 * are the list that the refresh, reset and re-equip loops walk.
 */
#include "game/economy/menu_shop.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/player/cam.h"
#include "game/ui/menu_home.h"
#include "game/core/game_feedback.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

void MenuShop::Awake() {
  AMenu::Awake();
  _bHeadSlots.clear();
  for (BSlotItem* slot : gameObject().GetComponentsInChildren<BSlotItem>()) _bHeadSlots.emplace_back(slot);
  if (bClose) bClose->onClick().Add(engine::Ref<engine::Object>(this), [this] {
    PlayFeedback(Feedback::Tap);
    Hide();
  });
  // Read before the slots wake: the default slot records itself as it equips at creation.
  if (const DataManager* data = dataManager()) _rememberedSlot = data->GetString(DataManager::LAST_EQUIPPED_SKIN, "");
}

void MenuShop::Start() {
  EquipRememberedSlot();
}

// The first bought slot with the recorded id wins and ends the search. An empty record, an unknown
// id or a slot no longer bought changes nothing.
void MenuShop::EquipRememberedSlot() {
  if (_rememberedSlot.empty()) return;
  for (const auto& slot : _bHeadSlots)
    if (slot && slot->isBought() && slot->slotID() == _rememberedSlot) return slot->EquipSkin();
}

void MenuShop::Display() {
  // A shrink left running would reach FinishClosing and deactivate the screen that is being
  // opened.
  _shrink.Kill(false);
  _popIn.Kill(false);
  transform().SetLocalScale({0, 0, 0});
  for (const auto& slot : _bHeadSlots)
    if (slot) slot->RefreshLabel();
  if (notice) notice->SetActive(false);
  AMenu::Display();
  if (engine::Engine* e = engine())
    _popIn = e->tweens().Scale(transform(), {1, 1, 1}, POP_IN_SECONDS).SetEase(engine::Ease::OutBack);
  ShowShopView(true);
}

void MenuShop::Hide() {
  engine::Engine* e = engine();
  _popIn.Kill(false);
  _shrink.Kill(false);
  // Without an engine there is no tween to wait for, so closing completes at once.
  if (!e) return FinishClosing();
  _shrink = e->tweens().Scale(transform(), {0, 0, 0}, SHRINK_SECONDS).SetEase(engine::Ease::Linear).OnComplete([this] {
    FinishClosing();
  });
}

void MenuShop::FinishClosing() {
  ShowShopView(false);
  AMenu::Hide();
}

void MenuShop::ShowShopView(bool inShop) {
  if (Cam* c = cam()) c->CamInShop(inShop);
  Game* g = game();
  // The cast gives null for an unset home menu as well as for one of another class.
  if (auto* home = g ? dynamic_cast<MenuHome*>(g->menuHome.Get()) : nullptr) home->ShowShopOpen(inShop);
}

// The object stays active until the shrink ends, so the tween has to be asked too.
bool MenuShop::isOpen() const { return gameObject().activeInHierarchy() && !_shrink.IsAlive(); }

void MenuShop::ShowNotEnoughDiamonds() {
  engine::Engine* e = engine();
  if (!notice || !e) return;
  notice->SetActive(true);
  _noticePop.Kill(false);
  notice->transform().SetLocalScale({0.6f, 0.6f, 1});
  _noticePop = e->tweens().Scale(notice->transform(), {1, 1, 1}, 0.2f).SetEase(engine::Ease::OutBack);
  // With notices at 0 s and 1 s, the first timer fires at 1.6 s holding 1 while the count is 2,
  // and does nothing; the second hides the notice at 2.6 s.
  const int shown = ++_noticeCount;
  InvokeCallback(NOTICE_SECONDS, [this, shown] {
    if (shown == _noticeCount && notice) notice->SetActive(false);
  }, true);
}

void MenuShop::ResetAllSlots() {
  for (const auto& slot : _bHeadSlots)
    if (slot) slot->ResetSlot();
}

void MenuShop::Register(engine::ComponentRegistry& registry) {
  registry.Register<MenuShop>("MenuShop").Field("bClose", &MenuShop::bClose).Field("notice", &MenuShop::notice);
}

}  // namespace Orvane
