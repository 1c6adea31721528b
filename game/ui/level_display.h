#pragma once
// LevelDisplay: writes the level counter of the game data store ("1", "2", ...) on the label
// of its own object each time it is shown, so the home screen always shows the level about
// to be played. The word "Level" beside it is a label of its own, localised by key.

#include "bases/ov_behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace Orvane {

class LevelDisplay : public OVBehaviour {
 public:
  /// Base step; finds the label on its own object (one error line without one).
  void Awake() override;
  /// Shows the current level.
  void OnEnable() override;
  /// Shows it again once every singleton of the scene is awake.
  void Start() override;
  /// Writes DATAMANAGER's level on the label; nothing without a data store.
  void Refresh();

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Ref<engine::Text> _label;
};

}  // namespace Orvane
