/*
 * Swaps the head the player wears for a copy of this item's visual. The container, the template
 * and the engine are checked before anything is destroyed, so a failed equip leaves the old head
 * on.
 */
#include "game/economy/skin_item.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/player/player.h"

namespace Orvane {

namespace {
// The first child that is not already on its way out (a head replaced earlier this frame).
engine::GameObject* FirstLiveChild(engine::Transform& container) {
  for (const auto& child : container.children())
    if (!child->isDestroying()) return child.get();
  return nullptr;
}
}  // namespace

void SkinItem::EquipSkin() {
  if (skinType != SkinType::Head) return;
  Player* p = player();
  engine::GameObject* head = p ? p->_skinHeadContainer.Get() : nullptr;
  engine::Transform* container = head ? &head->transform() : nullptr;
  if (!container) {
    engine::log::Error(gameObject().name() + ": no player head container to put the skin on");
    return;
  }
  if (!visual || !engine()) {
    engine::log::Error(gameObject().name() + ": the skin has no visual");
    return;
  }
  // A destroyed head stays among the children until the frame ends. When B and then C are equipped
  // over A in one frame, the second call skips the dying A and destroys B, so only C remains.
  if (engine::GameObject* old = FirstLiveChild(*container)) scene()->Destroy(old);
  visual->Instantiate(*engine(), container);
}

void SkinItem::Register(engine::ComponentRegistry& registry) {
  registry.Register<SkinItem>("SkinItem")
      .Field("skinType", &SkinItem::skinType)
      .Field("visual", &SkinItem::visual)
      .Field("icon", &SkinItem::icon);
}

}  // namespace Orvane
