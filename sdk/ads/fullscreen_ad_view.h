#pragma once
// FullscreenAdView: the screen of one interstitial or rewarded video, drawn by the engine's
// UI above everything else: a backdrop that swallows taps, the creative (tapping it is a
// click), the serving network, a countdown and a close control.
//
// It counts in real time, since the game is frozen (time scale 0) while it shows. The close
// control appears after `closableAfter` seconds; the ad has completed once it has played for
// `duration` seconds (for a rewarded video, the moment the reward is earned). The SDK owns
// the view's object and destroys it when the ad is closed.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "sdk/ads/ad_records.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sdk {

class FullscreenAdView final : public engine::Component {
 public:
  struct Setup {
    AdFormat format = AdFormat::Interstitial;
    AdInfo ad;
    float duration = 6;
    float closableAfter = 3;
  };
  /// Called on the main thread from the view's frame step or a button press.
  struct Listeners {
    std::function<void()> clicked;
    std::function<void()> completed;
    std::function<void()> closed;
  };

  /// Builds the UI under this object; call once, right after adding the component.
  void Build(Setup setup, Listeners listeners);
  /// Counts down by the real frame time.
  void Update() override;

  /// Seconds of real time until the ad completes (0 once it has).
  float remaining() const;
  bool closable() const { return _played >= _setup.closableAfter; }
  bool completed() const { return _completed; }
  engine::Button* closeButton() const { return _close.Get(); }
  engine::Button* creativeButton() const { return _creative.Get(); }
  /// The countdown line as shown ("Reward in 12 s", "Ad ends in 3 s", ...).
  std::string countdownText() const;

 private:
  void ShowCountdown();

  Setup _setup;
  Listeners _listeners;
  float _played = 0;
  bool _completed = false;
  bool _closed = false;
  engine::Ref<engine::Button> _close;
  engine::Ref<engine::Button> _creative;
  engine::Ref<engine::Text> _countdown;
};

}  // namespace sdk
