#pragma once
// TriggerTutorial: a trigger volume of the track that teaches one skill to players of the
// "Tutorial" AB sample. When the rider (a collider tagged "Player") enters it, the jet ski
// halts, the screen darkens and the taught skill's button pulses between its scale and 1.5
// until a skill button is pressed (the press resumes the ride, BSkillAction), with the lesson's
// text ("Tap to roll!") above that button. Players outside the sample ride through. It has no
// memory: it fires at every pass.
//
// A halt holds the jet ski where it stopped until the press: a lesson in the air (the ramp
// boost's) waits there instead of dropping the jet ski into the water, and a jet ski halted on
// a slope does not slide back through the trigger.
//
// Buttons by type, as children of the skill bar: Jump 0, Roll 1, Spin 2, Boost 3; None (or
// any other value) highlights nothing but still halts and darkens.

#include <array>

#include "bases/ov_behaviour.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/resources/enum_names.h"

namespace engine {
class ComponentRegistry;
}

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
  /// The localisation key of the lesson's text ("Tap to jump!"), "" for None.
  static const char* LessonKey(TutorialType type);
  /// Pulses the taught skill's button forever (nothing for None).
  void HighlightButton();

  void OnTriggerEnter(engine::Collider& other) override;
  /// While the halt lasts, keeps the jet ski at the place of the halt.
  void FixedUpdate() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  bool _holding = false;
  engine::Vec3 _heldAt{};
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::TriggerTutorial::TutorialType> {
  using T = Orvane::TriggerTutorial::TutorialType;
  static constexpr std::array values{std::pair{"None", T::None}, std::pair{"Jump", T::Jump},
                                     std::pair{"Roll", T::Roll}, std::pair{"Spin", T::Spin},
                                     std::pair{"Boost", T::Boost}};
};
