#pragma once
// BSkillAction: a skill button of the in-game skill bar. It shows its skill's icon, is hidden
// while the skill is locked, and starts the skill on a press while no other trick runs. The
// button's identity in the game data store is its object's name followed by the skill
// object's name ("Jump" + "SkillJump"); an unlocked skill stays unlocked for good.
//
// A press, when the player's state is None: for a player of the "Tutorial" sample the ride
// resumes (the tutorial pause ends whether or not one is on), the overlay goes and this
// button's pulse stops at scale 1; then the button bounces (0.5 and back within 0.2 s), the
// tap feedback plays and the skill starts. A press while a trick runs, or once an obstacle
// has crashed the player (until the next run), does nothing.

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/amenu.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SkillBase;

class BSkillAction : public AMenu {
 public:
  static constexpr float BOUNCE_SCALE = 0.5f;
  static constexpr float BOUNCE_SECONDS = 0.1f;

  // Set in data.
  engine::Ref<engine::Image> icon;
  engine::Ref<SkillBase> skill;
  /// Available from the first run (data), or unlocked since.
  bool isUnlocked = false;
  engine::Ref<engine::Image> lockImage;

  /// The persistent identity (button name + skill object name), built at creation.
  const std::string& skillID() const { return _bSkillID; }

  /// Shows the button for good: active, stored as unlocked, interactable, lock sign hidden,
  /// out of PredictionManager's list.
  void UnlockSkill();
  /// The press handler (see the header comment).
  void OnPressAction();

  /// Base step, the button lookup, the skill's icon and the identity.
  void Awake() override;
  /// Unlocks when set or stored, else hides the button; binds the press.
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void BuildIdentity();
  void EndTutorialPause();
  void Bounce();

  engine::Ref<engine::Button> _button;
  std::string _bSkillID;
};

}  // namespace Orvane
