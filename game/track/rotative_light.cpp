/*
 * Starts one endless tween at creation and leaves the turning to it, with no per-frame code.
 */
#include "game/track/rotative_light.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"

namespace Orvane {

void RotativeLight::Awake() {
  OVBehaviour::Awake();
  // With cycleDirection -1 and cycleDuration 2, it adds -360 degrees every 2 s; whole turns end
  // where they began, so Restart shows no jump.
  engine()
      ->tweens()
      .Rotate(transform(), {0, 0, 360.0f * static_cast<float>(cycleDirection)}, cycleDuration,
              engine::RotateMode::WorldAxisAdd)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void RotativeLight::Register(engine::ComponentRegistry& registry) {
  registry.Register<RotativeLight>("RotativeLight")
      .Field("cycleDuration", &RotativeLight::cycleDuration)
      .Field("cycleDirection", &RotativeLight::cycleDirection);
}

}  // namespace Orvane
