#pragma once
// Image: a sprite (or a plain colour when there is none) stretched over its rectangle.
//
// Filled images with the horizontal method show the left `fillAmount` (0..1) of the sprite:
// the renderer draws visibleRect() with the texture coordinates cut at the same fraction.
// preserveAspect fits the sprite's aspect inside the rectangle, centred.

#include <array>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/resources/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ComponentRegistry;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array values{std::pair{"Simple", ImageType::Simple}, std::pair{"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array values{std::pair{"Horizontal", FillMethod::Horizontal}};
};

class Image final : public Graphic {
 public:
  static void Register(ComponentRegistry& registry);

  /// Shared with the resource cache; null draws a plain rectangle.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  /// 0..1, clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  /// Fraction of the sprite shown from its left edge: fillAmount when Filled, else 1.
  float visibleFraction() const { return type_ == ImageType::Filled ? fillAmount_ : 1.0f; }
  /// Screen rectangle the image covers after preserveAspect and the fill.
  Rect visibleRect() const;

 private:
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace engine
