/*
 * Builds a one-button strip on its own canvas and passes taps to the callback given to Build. The
 * strip starts with a neutral label, and each ShowAd call replaces only that text.
 */
#include "sdk/ads/banner_ad_view.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_ui.h"

namespace sdk {

namespace {
// Above the game's screens, below full-screen ads.
constexpr int kSortingOrder = 31000;
const engine::Color kStrip = engine::Color::Hex(0xF4F4F4);
const engine::Color kInk = engine::Color::Hex(0x202020);
}  // namespace

void BannerAdView::Build(BannerPosition position, std::function<void()> clicked) {
  _clicked = std::move(clicked);
  engine::Canvas* canvas = ui::MakeCanvas(transform(), "BannerCanvas", kSortingOrder);
  const bool bottom = position == BannerPosition::BottomCenter;
  const engine::Vec2 anchor{0.5f, bottom ? 0.0f : 1.0f};
  engine::RectTransform* strip = ui::MakeRect(canvas->transform(), "Banner", anchor, anchor, {}, {kWidth, kHeight});
  // The pivot matches the anchor, so the strip grows inward from the screen edge. At the bottom it
  // covers 0 to 152 units; a centred pivot would push 76 of them off screen.
  strip->SetPivot(anchor);
  _button = ui::MakeButton(*strip, kStrip, "", 0);
  _label = ui::MakeLabel(strip->transform(), "Ad", 40, kInk);
  _button->onClick().Add(engine::Ref<engine::Object>(this), [this] {
    if (_clicked) _clicked();
  });
}

void BannerAdView::ShowAd(const AdInfo& ad) {
  // Does nothing while there is no label, as before Build.
  if (_label) _label->SetText("Ad · " + ad.networkName);
}

}  // namespace sdk
