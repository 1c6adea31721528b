#pragma once
// BannerAdView: the banner drawn by the engine's UI, a 320 × 50 strip (in device-independent
// points, scaled to the portrait reference) at the bottom or top centre of the screen. It
// shows the current ad's network; a tap on it is a click.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "sdk/ads/ad_records.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sdk {

class BannerAdView final : public engine::Component {
 public:
  /// Reference units of the banner: 320 × 50 points on a 411-point-wide phone.
  static constexpr float kWidth = 972;
  static constexpr float kHeight = 152;

  /// Builds the UI under this object; call once, right after adding the component.
  void Build(BannerPosition position, std::function<void()> clicked);
  /// Shows `ad` in the strip.
  void ShowAd(const AdInfo& ad);
  engine::Button* button() const { return _button.Get(); }

 private:
  std::function<void()> _clicked;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _label;
};

}  // namespace sdk
