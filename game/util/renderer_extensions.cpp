/*
 * Reads or changes a renderer's materials in place, slot by slot.
 */
#include "game/util/renderer_extensions.h"

#include <algorithm>

namespace Orvane::OvRendererExtensions {

float GetOpacity(const engine::MeshRenderer& that) {
  // The empty test has to come first, since front() on an empty list is undefined.
  return that.materials().empty() ? 0.0f : that.materials().front().opacity();
}

void SetOpacity(engine::MeshRenderer& that, float a) {
  for (engine::Material& material : that.materials()) material.SetOpacity(a);
}

void SetColor(engine::MeshRenderer& that, engine::Color color) {
  // The loop variable is a reference; a copy would leave the renderer's own material unchanged.
  for (engine::Material& material : that.materials()) material.color = color;
}

void ChangeAllMaterial(engine::MeshRenderer& that, const engine::Material& m) {
  std::fill(that.materials().begin(), that.materials().end(), m);
}

}  // namespace Orvane::OvRendererExtensions
