/*
 * Gives a waking graphic a rectangle if its object has none, and marks the canvases' draw list for
 * rebuild when the graphic is enabled or disabled.
 */
#include "engine/ui/graphic.h"

#include "engine/engine.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() { MarkCanvasesChanged(); }
void Graphic::OnDisable() { MarkCanvasesChanged(); }

void Graphic::MarkCanvasesChanged() const {
  if (Engine* e = engine()) e->eventSystem().canvases().MarkChanged();
}

}  // namespace engine
