#pragma once
// Shortcut: a marker component of level templates, with no data and no behaviour; nothing in
// the game looks it up.

#include "bases/ov_behaviour.h"
#include "engine/resources/field_registry.h"

namespace Orvane {

class Shortcut : public OVBehaviour {
 public:
  static void Register(engine::ComponentRegistry& registry) { registry.Register<Shortcut>("Shortcut"); }
};

}  // namespace Orvane
