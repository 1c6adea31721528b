#pragma once
// ABOneLineDisplayOrHide: keeps its object only in one variant of the "OneLine" AB test.
// At creation the object stays active when isABGameObject equals Game::ABOneLine() and is
// deactivated otherwise; a later change of the sample is not followed.

#include "bases/ov_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class ABOneLineDisplayOrHide : public OVBehaviour {
 public:
  /// True on objects of the "OneLine" variant, false on those of the other one.
  bool isABGameObject = false;

  /// Base creation step, then shows or hides the object once.
  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
