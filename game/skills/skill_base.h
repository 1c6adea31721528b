#pragma once
// SkillBase: the base of the four tricks (SkillJump, SkillRampBoost, SkillRoll, SkillTornado).
// A skill is started by its button (BSkillAction) through OnActivate, only while the player's
// state is None; it sets the player's state when it starts and None when it ends, so the state
// is the lock between skills. winAmountToUnlock is the number of wins that unlock the skill.

#include <memory>
#include <string>

#include "bases/ov_behaviour.h"
#include "engine/render/sprite.h"
#include "engine/resources/field_registry.h"

namespace Orvane {

class SkillBase : public OVBehaviour {
 public:
  /// The skill's sprite, on its button and on the win screen's progress (set in data).
  std::shared_ptr<engine::Sprite> icon;
  /// Wins that unlock the skill; at least 1 (set in data).
  int winAmountToUnlock = 1;
  /// The skill's name as a string-table key ("Tornado"), as its button's label says it; the win
  /// screen names the skill with it when it unlocks (set in data).
  std::string title;

  /// Starts the skill; the base does nothing.
  virtual void OnActivate() {}
  /// Percent of unlock progress one win adds: ceil(1 / winAmountToUnlock * 100) in single
  /// precision (3 -> 34, so the third win reaches 100). A value below 1 counts as 1, with one
  /// error line.
  int ComputeAddPercentage() const;

  /// Registers the fields every skill shares, under the type name `name`.
  template <class T>
  static void RegisterSkill(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("icon", &SkillBase::icon)
        .Field("winAmountToUnlock", &SkillBase::winAmountToUnlock)
        .Field("title", &SkillBase::title);
  }

 protected:
  SkillBase() = default;
};

}  // namespace Orvane
