#include "game/ui/skill_hint.h"

#include <algorithm>

#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/track/tutorial_overlay.h"
#include "gameutils/i18n/i18n_element.h"

namespace Orvane {

namespace {

// Reference units kept between a hint and the side of the screen.
constexpr float SCREEN_MARGIN = 24.0f;

// The X of a rectangle on its screen's canvas: its anchored X plus its parents' below the
// canvas (the skill bar and the hints are anchored at the horizontal middle, so they add up).
float CanvasXOf(const engine::GameObject& object) {
  float x = 0;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<engine::Canvas>()) break;
    if (const auto* rect = t->gameObject().GetComponent<engine::RectTransform>()) x += rect->anchoredPosition().x;
  }
  return x;
}

}  // namespace

void SkillHint::ShowBy(int index, const std::string& key) {
  engine::GameObject* button = SkillBarButton(index);
  if (!button || !button->activeInHierarchy()) {
    Hide();
    return;
  }
  gameObject().SetActive(true);  // awakes the label on its first showing
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    // Over the button, kept whole on the portrait screen (the side buttons are near its edges).
    const float reach = std::max(0.0f, REFERENCE_WIDTH / 2 - rect->sizeDelta().x / 2 - SCREEN_MARGIN);
    const float x = std::clamp(CanvasXOf(*button), -reach, reach);
    const float parentX = CanvasXOf(gameObject()) - rect->anchoredPosition().x;
    rect->SetAnchoredPosition({x - parentX, rect->anchoredPosition().y});
  }
  if (auto* label = gameObject().GetComponentInChildren<GameUtils::I18nElement>()) label->SetKey(key);
  _shownKey = key;
}

void SkillHint::Hide() {
  gameObject().SetActive(false);
  _shownKey.clear();
}

void SkillHint::Register(engine::ComponentRegistry& registry) { registry.Register<SkillHint>("SkillHint"); }

}  // namespace Orvane
