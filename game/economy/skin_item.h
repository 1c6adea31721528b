#pragma once
// SkinItem: one cosmetic item sold in the shop. Only head items change anything when worn:
// equipping one replaces the first child of the player's head container with a copy of
// `visual`, kept at the template's own local pose.

#include <array>
#include <cstdint>
#include <memory>

#include "bases/ov_behaviour.h"
#include "engine/render/sprite.h"
#include "engine/resources/enum_names.h"
#include "engine/resources/prefab.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SkinItem : public OVBehaviour {
 public:
  enum class SkinType : std::int32_t { None = 0, Color = 1, Head = 2 };

  SkinType skinType = SkinType::None;
  /// Template of the item's 3D visual (shared with the resource cache).
  std::shared_ptr<engine::Prefab> visual;
  /// Sprite shown on the slot that sells it.
  std::shared_ptr<engine::Sprite> icon;

  /// Puts the item on the player (head items only); the replaced head goes at the end of the
  /// frame. One error line when there is no player or no visual.
  void EquipSkin();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::SkinItem::SkinType> {
  static constexpr std::array values{std::pair{"None", Orvane::SkinItem::SkinType::None},
                                     std::pair{"Color", Orvane::SkinItem::SkinType::Color},
                                     std::pair{"Head", Orvane::SkinItem::SkinType::Head}};
};
