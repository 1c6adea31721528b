/*
 * Answers a collider tagged Player by switching on the overlay, halting the player and pulsing a
 * skill button. The screen pieces are looked up afresh at each entry, so a missing one skips just
 * its own step.
 */
#include "game/track/trigger_tutorial.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game.h"
#include "game/player/player.h"
#include "game/track/tutorial_overlay.h"

namespace Orvane {

int TriggerTutorial::ButtonIndex(TutorialType type) {
  switch (type) {
    case TutorialType::Jump: return 0;
    case TutorialType::Roll: return 1;
    case TutorialType::Spin: return 2;
    case TutorialType::Boost: return 3;
    case TutorialType::None: break;
  }
  // Values outside the enumerators end here too. SkillBarButton turns the negative index into
  // null, which makes HighlightButton return early.
  return -1;
}

void TriggerTutorial::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!GAME || !GAME->ABTutorial()) return;
  if (engine::GameObject* overlay = TutorialOverlay()) overlay->SetActive(true);
  if (PLAYER) PLAYER->StopPlayer();
  HighlightButton();
}

void TriggerTutorial::HighlightButton() {
  engine::GameObject* button = SkillBarButton(ButtonIndex(tutorialType));
  if (!button) return;
  // A loop count of -1 repeats without end, and Yoyo plays every second pass backwards.
  engine()
      ->tweens()
      .Scale(button->transform(), engine::Vec3::One() * PULSE_SCALE, PULSE_SECONDS)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TriggerTutorial::Register(engine::ComponentRegistry& registry) {
  registry.Register<TriggerTutorial>("TriggerTutorial").Field("tutorialType", &TriggerTutorial::tutorialType);
}

}  // namespace Orvane
