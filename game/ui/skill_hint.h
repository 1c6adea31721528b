#pragma once
// SkillHint: a short text shown just above one button of the in-game skill bar ("Tap to
// jump!" above the jump button), for the lessons and for the first bar of the first levels.
// The hint is a panel whose label (a Text with an I18nElement, on the panel or below it) shows
// a localisation key; ShowBy moves the panel to the button's X (kept whole on the portrait
// screen, so above a side button it reaches inwards) and keeps its own height.

#include <string>

#include "bases/ov_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class SkillHint : public OVBehaviour {
 public:
  /// Shows the text of `key` above skill button `index` (0 jump, 1 roll, 2 spin, 3 boost);
  /// without such a button the hint is hidden.
  void ShowBy(int index, const std::string& key);
  /// Hides the hint.
  void Hide();
  /// The key shown, "" while hidden.
  const std::string& shownKey() const { return _shownKey; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  std::string _shownKey;
};

}  // namespace Orvane
