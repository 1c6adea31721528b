#include "game/track/local_jump.h"

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace Orvane {

engine::Tween LocalJump(engine::Tweens& tweens, engine::Transform& transform, engine::Vec3 end, float power,
                        float seconds) {
  // The start is read when the tween starts, not when it is made, like every other tween.
  auto start = std::make_shared<engine::Vec3>(transform.localPosition());
  auto progress = std::make_shared<float>(0.0f);
  engine::Transform* t = &transform;
  return tweens
      .To(
          engine::Ref<engine::Object>(&transform.gameObject()), [progress] { return *progress; },
          [t, start, end, power, progress](float p) {
            *progress = p;
            const float arc = 4 * power * p * (1 - p);
            t->SetLocalPosition(*start + (end - *start) * p + engine::Vec3{0, arc, 0});
          },
          1.0f, seconds)
      .OnStart([t, start] { *start = t->localPosition(); });
}

}  // namespace Orvane
