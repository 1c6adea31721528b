/*
 * Answers where a component lives and whether it runs, and passes changes of the enabled flag on
 * to its scene.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }
Engine* Component::engine() const {
  Scene* s = scene();
  return s ? s->engine() : nullptr;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene* s = scene();
  // Without a scene or an active object only the flag changes. A non-null scene implies a
  // gameObject_, so the dereference needs no test.
  if (!s || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (enabled) {
    s->ActivateComponent(*this);
  } else {
    s->DeactivateComponent(*this);
  }
}

}  // namespace engine
