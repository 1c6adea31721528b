#pragma once
// Registers the UI component types (RectTransform, Canvas, Image, Text, Button, Slider,
// Toggle) for prefab loading.

namespace engine {

class ComponentRegistry;

/// Adds every UI component type to `registry` (not retained).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
