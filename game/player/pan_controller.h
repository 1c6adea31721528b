#pragma once
// PanController: one whole-screen pan gesture turned into calls on every Movable below the
// Game object. It sits on the Game object and does nothing until Game's first Reset; each
// Reset re-collects the active Movables (in hierarchy order) and replaces the gesture, so
// exactly one pan is registered however often the level is rebuilt. The threshold is 0: the
// pan begins on touch-down. Readings are divided by ScreenScaleH(), horizontal ones too.

#include <memory>
#include <vector>

#include "bases/ov_behaviour.h"
#include "engine/input/pan_gesture_recognizer.h"
#include "engine/scene/ref.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class Movable;

class PanController : public OVBehaviour {
 public:
  /// Re-collects the steerable objects and restarts the pan gesture.
  void Reset();
  /// Replaces the pan gesture with a new one (threshold 0).
  void InitPan();

  /// The steerable objects found at the last Reset (some may since be destroyed).
  const std::vector<engine::Ref<Movable>>& movables() const { return _movables; }
  /// The live pan gesture; null before the first Reset.
  engine::PanGestureRecognizer* pan() const { return _pan.get(); }

  /// Removes the gesture (base step first).
  void OnDestroy() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void RemovePan();
  void OnPanStateUpdated(engine::PanGestureRecognizer& pan);

  std::vector<engine::Ref<Movable>> _movables;
  std::shared_ptr<engine::PanGestureRecognizer> _pan;
};

}  // namespace Orvane
