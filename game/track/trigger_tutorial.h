#pragma once
// TriggerTutorial: a trigger volume of the track that teaches one skill to players of the
// "Tutorial" AB sample. When the rider (a collider tagged "Player") enters it, the jet ski
// halts, the screen darkens and the taught skill's button pulses between its scale and 1.5
// until a skill button is pressed (the press resumes the ride, BSkillAction). Players outside
// the sample ride through. It has no memory: it fires at every pass.
//
// Buttons by type, as children of the skill bar: Jump 0, Roll 1, Spin 2, Boost 3; None (or
// any other value) highlights nothing but still halts and darkens.

#include <array>

#include "engine/physics/collider.h"
#include "engine/resources/field_registry.h"
#include "game/core/ov_behaviour.h"

namespace Orvane {

class TriggerTutorial : public OVBehaviour {
 public:
  enum class TutorialType : int { None = 0, Jump = 1, Roll = 2, Spin = 3, Boost = 4 };

  static constexpr float PULSE_SCALE = 1.5f;
  static constexpr float PULSE_SECONDS = 0.5f;

  /// The skill taught (set in data).
  TutorialType tutorialType = TutorialType::None;

  /// The skill bar child of `type`, -1 for none.
  static int ButtonIndex(TutorialType type);
  /// Pulses the taught skill's button forever (nothing for None).
  void HighlightButton();

  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::TriggerTutorial::TutorialType> {
  using T = Orvane::TriggerTutorial::TutorialType;
  static constexpr std::array values{std::pair{"None", T::None}, std::pair{"Jump", T::Jump},
                                     std::pair{"Roll", T::Roll}, std::pair{"Spin", T::Spin},
                                     std::pair{"Boost", T::Boost}};
};
