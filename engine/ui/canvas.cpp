/*
 * Keeps the engine's canvas registry in step with a canvas: enabling adds it, disabling removes
 * it, and a sorting setter marks the draw order for rebuild. The registry and the screen size are
 * reached through the engine, so these uses allow for there being none.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Canvas::Register(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas")
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting);
}

CanvasRegistry* Canvas::Registry() const {
  Engine* e = engine();
  return e ? &e->eventSystem().canvases() : nullptr;
}

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  if (CanvasRegistry* r = Registry()) r->MarkChanged();
}

void Canvas::SetOverrideSorting(bool on) {
  overrideSorting_ = on;
  if (CanvasRegistry* r = Registry()) r->MarkChanged();
}

// Only height counts: a screen 1344 pixels high gives 1344 / 2688 = 0.5, whatever its width.
float Canvas::scaleFactor() const {
  Engine* e = engine();
  const ScreenSize screen = e ? e->input().screenSize() : ScreenSize{};
  return static_cast<float>(screen.height) / kReferenceHeight;
}

// The search starts at the parent so that this canvas cannot find itself.
bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parentObject();
  return !parent || parent->GetComponentInParent<Canvas>() == nullptr;
}

// Awake adds the rectangle if missing; before that, the object must already have one.
RectTransform& Canvas::rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }

void Canvas::Awake() {
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) rect = gameObject().AddComponent<RectTransform>();
  // The rectangle may have been laid out before this canvas made it fill the screen.
  rect->ForgetParent();
  rect->Changed();
}

void Canvas::OnEnable() {
  if (CanvasRegistry* r = Registry()) r->Add(*this);
}

void Canvas::OnDisable() {
  if (CanvasRegistry* r = Registry()) r->Remove(*this);
}

}  // namespace engine
