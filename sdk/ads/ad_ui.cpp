/*
 * Builds the ad UI from small steps that stack: each maker creates a child object under the given
 * parent or adds components to an existing rectangle, and returns the new component for further
 * setup. Canvases and rectangles get their own object, while images and buttons go onto the
 * rectangle passed in.
 */
#include "sdk/ads/ad_ui.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sdk::ui {

namespace {
// The parent must already belong to a scene, since the child is created through it.
engine::GameObject* MakeChild(engine::Transform& parent, const std::string& name) {
  return parent.gameObject().scene()->CreateGameObject(name, &parent);
}
}  // namespace

engine::Canvas* MakeCanvas(engine::Transform& parent, const std::string& name, int order) {
  engine::GameObject* o = MakeChild(parent, name);
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(order);
  return canvas;
}

// Equal anchors make `size` the whole size; spread anchors make it an addition to the span.
// Anchors {0, 1} and {1, 1} with size {0, 120} give a strip of full width, 120 units high.
engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name, engine::Vec2 anchorMin,
                                engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* o = MakeChild(parent, name);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::Image* FillImage(engine::RectTransform& rect, engine::Color color) {
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Text* MakeLabel(engine::Transform& parent, const std::string& text, int fontSize, engine::Color color) {
  engine::RectTransform* rect = MakeRect(parent, "Label", {0, 0}, {1, 1}, {}, {});
  auto* label = rect->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  return label;
}

engine::Button* MakeButton(engine::RectTransform& rect, engine::Color color, const std::string& label, int fontSize) {
  FillImage(rect, color);
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  // An empty label creates no text object, so a caller can add its own label and keep the pointer
  // to update it.
  if (!label.empty()) MakeLabel(rect.transform(), label, fontSize);
  return button;
}

}  // namespace sdk::ui
