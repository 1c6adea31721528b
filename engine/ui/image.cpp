/*
 * Registers the image's data fields and computes the screen rectangle left after the aspect fit
 * and the fill cut.
 */
#include "engine/ui/image.h"

#include "engine/resources/field_registry.h"

#include <algorithm>

namespace engine {

void Image::Register(ComponentRegistry& registry) {
  registry.Register<Image>("Image")
      .Field("color", &Image::color_)
      .Field("raycastTarget", &Image::raycastTarget_)
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      // "type" names the component in prefab files, so data sets the image type by this name.
      .Field("imageType", &Image::type_)
      .Field("fillMethod", &Image::fillMethod_)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Field("preserveAspect", &Image::preserveAspect_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::visibleRect() const {
  // The order matters: the fit comes first, so the fill is cut from the fitted width and starts at
  // its left edge. With a square sprite in a 200×100 rectangle, x moves by 50 and width becomes
  // 100; a Filled amount of 0.25 then leaves 25.
  Rect r = rectTransform().worldRect();
  if (preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && r.height > 0) {
    const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
    if (r.width / r.height > spriteAspect) {
      const float w = r.height * spriteAspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / spriteAspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  r.width *= visibleFraction();
  return r;
}

}  // namespace engine
