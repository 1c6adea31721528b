#pragma once
// A headless engine whose screen is 624 × 1344 pixels: exactly half the 1248 × 2688
// reference, so one reference unit is half a pixel and expected rectangles read easily.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/headless_platform.h"

namespace engine {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { platform.Resize(624, 1344); }

  Canvas* MakeCanvas(const char* name, int sortingOrder = 0, Transform* parent = nullptr) {
    GameObject* o = engine.scene().CreateGameObject(name, parent);
    auto* c = o->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
  }
  /// A centred rectangle of `size` reference units at `position` from its parent's centre.
  RectTransform* MakeRect(const char* name, Component* parent, Vec2 position, Vec2 size) {
    GameObject* o = engine.scene().CreateGameObject(name, &parent->transform());
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return r;
  }
  /// An image with a button on it; `clicks` counts its clicks.
  Button* MakeButton(const char* name, Component* parent, Vec2 position, Vec2 size, int* clicks) {
    RectTransform* r = MakeRect(name, parent, position, size);
    r->gameObject().AddComponent<Image>();
    auto* b = r->gameObject().AddComponent<Button>();
    if (clicks) b->onClick().Add([clicks] { ++*clicks; });
    return b;
  }
  /// Screen pixels of a point given in reference units of the root canvas.
  static Vec2 Px(Vec2 units) { return units * 0.5f; }
  void Tap(Vec2 px) { platform.Tap(px.x, px.y); }
  void Pointer(PointerPhase phase, Vec2 px, int id = 0) {
    platform.InjectPointer(phase, id, px.x, px.y);
    platform.Step();
  }

  Engine engine;
  platform::HeadlessPlatform platform{engine};
};

}  // namespace engine
