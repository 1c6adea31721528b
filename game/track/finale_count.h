#pragma once
// FinaleCount: the run's diamonds shown over the rider in the finale, where the player looks.
// The quick-time challenge shows it when passed ("17 ×3"); from then on it follows the
// rider's head on screen through the live camera (kept inside the screen's margins), and when
// the landing triples the run's count (GAME->map()->currentGems grows) it counts up to the new
// total with a pop. It hides itself when the run's level goes (the next Home) and with its
// screen.
//
// Its object is a full-screen child of the in-game screen's rectangle; the label's rectangle
// is anchored at the rider's viewport point every late step.

#include "bases/ov_behaviour.h"
#include "engine/math/vec.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane {

class Map;

class FinaleCount : public OVBehaviour {
 public:
  /// World units above the rider's origin that the label is centred on.
  static constexpr engine::Vec3 ABOVE_RIDER{0, 2.6f, 0};
  /// The label's centre stays this far (viewport fractions) from the screen's sides and from
  /// its top and bottom: the whole label stays on screen.
  static constexpr engine::Vec2 MARGIN{0.3f, 0.12f};
  /// Game seconds of the count-up and of the pops.
  static constexpr float COUNT_SECONDS = 0.6f;
  static constexpr float POP_SECONDS = 0.35f;

  // Set in data.
  engine::Ref<engine::RectTransform> label;
  engine::Ref<engine::Text> count;

  /// Shows the run's diamonds about to be tripled, over the rider.
  void Show();
  /// The number on the label now.
  int shown() const { return _shown; }

  /// Follows the rider; counts up when the run's diamonds grow; hides with the level.
  void LateUpdate() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void FollowRider();
  void CountUpTo(int gems);
  void Pop();
  void Write(int gems, bool multiplier);

  engine::Ref<Map> _map;
  int _shown = 0;
  engine::Tween _counter;
};

}  // namespace Orvane
