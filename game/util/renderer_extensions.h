#pragma once
// Colour and material helpers on the engine's MeshRenderer, acting on every material slot.

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Orvane::OvRendererExtensions {

/// Alpha of the first material's colour; 0 when the renderer has no material.
float GetOpacity(const engine::MeshRenderer& that);
/// Sets the alpha of every material (clamped to 0 … 1, as materials keep it).
void SetOpacity(engine::MeshRenderer& that, float a);
/// Sets the colour, alpha included, of every material.
void SetColor(engine::MeshRenderer& that, engine::Color color);
/// Every material slot becomes a copy of `m`; the number of slots stays.
void ChangeAllMaterial(engine::MeshRenderer& that, const engine::Material& m);

}  // namespace Orvane::OvRendererExtensions
