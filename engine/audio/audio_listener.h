#pragma once
// AudioListener: the ears of the scene, usually on the camera. Its position and right
// vector place 3D sources (see AudioSystem).

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

class AudioListener final : public Component {
 public:
  static void Register(ComponentRegistry& registry);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
