/*
 * Finds the tutorial's objects through GAME's in-game screen at each call, storing nothing, so any
 * missing link gives null and callers must check.
 */
#include "game/track/tutorial_overlay.h"

#include "game/core/game.h"
#include "game/ui/menu_game.h"
#include "game/ui/skill_hint.h"

namespace Orvane {

engine::GameObject* TutorialOverlay() {
  Game* game = OVBehaviour::GAME.Get();
  // menuGame is held by its base type; a screen that is not a MenuGame has no overlay and gives
  // null.
  auto* screen = game ? dynamic_cast<MenuGame*>(game->menuGame.Get()) : nullptr;
  return screen ? screen->darkScreenTutorial.Get() : nullptr;
}

SkillHint* LessonHint() {
  engine::GameObject* overlay = TutorialOverlay();
  return overlay ? overlay->GetComponentInChildren<SkillHint>(true) : nullptr;
}

engine::GameObject* SkillBarButton(int index) {
  Game* game = OVBehaviour::GAME.Get();
  engine::GameObject* bar = game && game->menuGame ? game->menuGame->buttonsList.Get() : nullptr;
  if (!bar || index < 0) return nullptr;
  const auto& children = bar->transform().children();
  // Negative indices are turned away above, before the cast could make them huge.
  return static_cast<size_t>(index) < children.size() ? children[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace Orvane
