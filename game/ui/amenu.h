#pragma once
// AMenu: the base of every screen (and of the skill and shop slot buttons). A menu is shown
// exactly while its scene object is active; the game state machine hides every menu and
// shows the one that belongs to the new state through these two virtual calls, so a screen
// that animates its way out (the shop) overrides Hide.

#include "bases/ov_behaviour.h"

namespace Orvane {

class AMenu : public OVBehaviour {
 public:
  /// Activates the menu's own scene object.
  virtual void Display();
  /// Deactivates the menu's own scene object.
  virtual void Hide();

 protected:
  // Only concrete screens are created.
  AMenu() = default;
};

}  // namespace Orvane
