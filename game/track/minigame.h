#pragma once
// Minigame: the quick-time challenge of the finale, on the in-game screen's panel. The screen
// activates the panel 1 s after the final ramp; each activation puts the game in slow motion
// (0.1), draws a fresh success zone centred at z in [0.5, 0.85] spanning z +- 0.1 of the
// gauge, and fills the gauge from 0 to 1 in 3 s of real time. The tap button is green while a
// tap would succeed and red otherwise.
//
// The outcome, once per activation, goes to the rider's animator bool "CheckSuccess", which
// the landing on the deck chair reads:
//   - a tap is judged 0.1 s (real time) after it, on the zone test of the last frame before:
//     inside, success (praise text, sparkle on the player, the diamonds shown over the rider,
//     "CheckSuccess" true, the player turned to face back along the track); outside, a miss (panel shake, bool untouched);
//   - no tap before the gauge is full: timeout ("CheckSuccess" false, panel shake).
// After the outcome the button hides, the time scale is 1 again at once and the panel
// deactivates itself 1 s of game time later. A panel hidden before its outcome (the run left
// during the challenge) restores normal time and closes. Taps after the first one of an activation are
// ignored, so one activation has exactly one outcome.
//
// Clocks: the gauge, the button and text scales, the text's fade-out and the shake run in real
// time; the multiplier's jiggle, the text's fade-in, the player's turn and the closing delay in
// game time.

#include "bases/ov_behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/track/finale_count.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class Minigame : public OVBehaviour {
 public:
  /// Rider animator id of the bool "CheckSuccess".
  static const int CHECK_SUCCESS;
  static constexpr float SLOW_MOTION = 0.1f;
  /// Real seconds for the gauge to fill.
  static constexpr float GAUGE_SECONDS = 3.0f;
  /// Half the width of the success zone, in gauge fractions.
  static constexpr float ZONE_HALF_WIDTH = 0.1f;
  static constexpr float ZONE_MIN = 0.5f;
  static constexpr float ZONE_MAX = 0.85f;
  /// Real seconds between a tap and its judgement.
  static constexpr float TAP_SECONDS = 0.1f;
  /// Game seconds between the outcome and the panel's deactivation.
  static constexpr float CLOSE_DELAY = 1.0f;

  // Set in data.
  engine::Ref<engine::Button> bUnlock;
  engine::Ref<engine::RectTransform> Cursor;
  engine::Ref<engine::RectTransform> ZoneCorrect;
  engine::Ref<engine::Image> bUnlockColor;
  engine::Ref<engine::Image> BarUnlockFillamount;
  engine::Ref<engine::Image> BarZoneCorrect;
  engine::Ref<engine::Image> ZoneCorrectColor;
  engine::Ref<engine::RectTransform> tMultiplier;
  engine::Ref<engine::Text> text;
  /// The run's diamonds shown over the rider once the challenge is passed; may be empty.
  engine::Ref<FinaleCount> finaleCount;

  /// The gauge value, 0 ... 1.
  float gauge() const { return _t; }
  /// Whether a tap now would succeed (as the last frame found it).
  bool canUnlock() const { return _canUnlock; }

  /// Starts the gauge's fill.
  void MiniGame();
  /// One of four praise texts, popping in at (0, 1200).
  void TextSuccesQTE();

  /// Base step, then the multiplier's endless jiggle.
  void Awake() override;
  /// The per-activation reset (see the header comment).
  void OnEnable() override;
  /// Binds the tap.
  void Start() override;
  /// Cursor, gauge fill and the zone test.
  void Update() override;
  /// Hidden before an outcome: normal time again and the panel closed.
  void OnDisable() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void OnTap();
  void JudgeTap();
  void TimeOut();
  void Succeed();
  /// Button hidden, normal time, the panel closed CLOSE_DELAY later.
  void Close();
  void CloseAfter(float seconds);
  void ShakePanel();
  float GaugeWidth() const;

  float _t = 0;
  bool _canUnlock = false;
  // Set by the first tap or the timeout of an activation; later ones do nothing.
  bool _decided = false;
  bool _tapped = false;
  engine::Tween _gauge;
};

}  // namespace Orvane
