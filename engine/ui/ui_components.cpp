/*
 * Passes one registry to each UI component type's own Register; a new component type needs its
 * call added here to be registered along with the others.
 */
#include "engine/ui/ui_components.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  RectTransform::Register(registry);
  Canvas::Register(registry);
  Image::Register(registry);
  Text::Register(registry);
  Button::Register(registry);
  Slider::Register(registry);
  Toggle::Register(registry);
}

}  // namespace engine
