#pragma once
// Scene-object helpers of the toolbox: adding UI children, layers of a subtree, materials and
// fades of everything below an object. Subtree walks include inactive objects, so that a part
// shown later carries the same material or fade.

#include <string>

#include "engine/render/material.h"
#include "engine/scene/game_object.h"

namespace Orvane::OvGameObjectExtensions {

/// A new object named `n`, the last child of `that`, with a RectTransform of size (x, y)
/// reference units, local position 0 and local scale 1. Live when `that` is in a scene, else
/// detached below it. Never null; owned by `that`'s transform.
engine::GameObject* AddGameObjectRT(engine::GameObject& that, std::string n, float x, float y);

/// The same with a component T added to the new object; returns that component.
template <class T>
T* AddGameObjectRT(engine::GameObject& that, std::string n, float x, float y) {
  return AddGameObjectRT(that, std::move(n), x, y)->AddComponent<T>();
}

/// Sets the layer of `that` and of all its descendants.
void SetLayerRec(engine::GameObject& that, int layer);

/// Every material slot of every MeshRenderer on `that` and below becomes a copy of `mat`.
void ChangeAllMaterial(engine::GameObject& that, const engine::Material& mat);

/// For each Image and Text on `that` and below: kills the tweens that target it, then fades
/// its alpha to `fade` over `time` seconds of game time (OutQuad). `that` must be in a scene
/// of a running engine; otherwise one error line is logged and nothing changes.
void FadeAll(engine::GameObject& that, float fade, float time);

}  // namespace Orvane::OvGameObjectExtensions
