#pragma once
// The test world of the track content and the skills: the game's test world on the fixture
// scene Track/Scenes/Track (tests/game/fixtures/Track), which adds to the game scene the
// currencies, the real in-game screen with its skill bar, quick-time panel and tutorial
// overlay, the skill objects on the player and the effect templates the track spawns. Pieces
// of track (Track/Prefabs/...) are placed into the running level by the tests themselves.

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/economy/currency_manager.h"
#include "game/economy/economy_registration.h"
#include "game/skills/skills_registration.h"
#include "game/track/track_registration.h"
#include "game/ui/ui_registration.h"
#include "tests/game/game_world.h"

namespace Orvane::test {

class TrackWorld : public GameWorld {
 public:
  explicit TrackWorld(WorldOptions options = TrackOptions()) : GameWorld(std::move(options)) {
    engine::ComponentRegistry& registry = engine.components();
    RegisterEconomyComponents(registry);
    RegisterGameUiComponents(registry);
    RegisterTrackComponents(registry);
    RegisterSkillsComponents(registry);
  }

  static WorldOptions TrackOptions() {
    WorldOptions options;
    options.scene = "Track/Scenes/Track";
    return options;
  }

  /// A copy of the track piece `prefab` (a resource path) in the running level, at world
  /// (x, y, z); 0.25 is the riding height of the jet ski, 1 the height of the rider.
  engine::GameObject& Place(const std::string& prefab, float z, float x = 0, float y = 0.25f) {
    auto piece = engine.resources().Load<engine::Prefab>(prefab);
    EXPECT_TRUE(piece) << prefab;
    engine::GameObject* copy = piece->Instantiate(engine, &map()->transform());
    EXPECT_NE(copy, nullptr) << prefab;
    copy->transform().SetPosition({x, y, z});
    return *copy;
  }
  /// Makes the level's water 6 units deep with its surface where it was, so that a dive under
  /// the surface stays in the water (the fixture level's water is 1 unit thick).
  void DeepenWater() {
    engine::Transform* water = map()->transform().Find("Water");
    ASSERT_NE(water, nullptr);
    auto* box = water->gameObject().GetComponent<engine::BoxCollider>();
    const float top = water->position().y + box->size().y / 2;
    box->SetSize({box->size().x, 6, box->size().z});
    water->SetPosition({water->position().x, top - 3, water->position().z});
  }
  int gems() const { return CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Gem); }
  void SetGems(int value) { CurrencyManager::Instance->SetCurrency(CurrencyManager::CurrencyType::Gem, value); }
  /// Game seconds since the world started.
  double now() const { return engine.time().time(); }
  /// The skill button named `name` on the in-game skill bar.
  engine::GameObject& SkillButton(const std::string& name) { return object("Game/Menus/InGame/Skills/" + name); }
  /// Presses the skill button `name` as a tap would.
  void PressSkill(const std::string& name) { SkillButton(name).GetComponent<engine::Button>()->Press(); }
  /// Direct children of `parent` named `name`.
  static int CountChildren(const engine::GameObject& parent, const std::string& name) {
    int n = 0;
    for (const auto& child : parent.transform().children()) n += child->name() == name;
    return n;
  }
};

}  // namespace Orvane::test
