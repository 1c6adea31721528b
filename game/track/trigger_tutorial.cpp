/*
 * Runs a lesson from the rider's entry to its release. OnTriggerEnter darkens the screen, stops
 * the player, records the place and points out the button; FixedUpdate then pins the jet ski there
 * until the player's stop flag clears or play ends. The overlay, hint and button are looked up at
 * each entry, and a missing one is skipped.
 */
#include "game/track/trigger_tutorial.h"

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/game.h"
#include "game/player/player.h"
#include "game/track/tutorial_overlay.h"
#include "game/ui/skill_hint.h"

namespace Orvane {

// The result is one below the enum value, since None takes 0: Roll is 2 in data but child 1.
int TriggerTutorial::ButtonIndex(TutorialType type) {
  switch (type) {
    case TutorialType::Jump: return 0;
    case TutorialType::Roll: return 1;
    case TutorialType::Spin: return 2;
    case TutorialType::Boost: return 3;
    case TutorialType::None: break;
  }
  return -1;
}

const char* TriggerTutorial::LessonKey(TutorialType type) {
  switch (type) {
    case TutorialType::Jump: return "Tap to jump!";
    case TutorialType::Roll: return "Tap to roll!";
    case TutorialType::Spin: return "Tap to spin!";
    case TutorialType::Boost: return "Tap to boost!";
    case TutorialType::None: break;
  }
  return "";
}

void TriggerTutorial::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!GAME || !GAME->ABTutorial()) return;
  if (engine::GameObject* overlay = TutorialOverlay()) overlay->SetActive(true);
  if (PLAYER) {
    PLAYER->StopPlayer();
    _holding = true;
    _heldAt = PLAYER->transform().position();
  }
  HighlightButton();
  if (SkillHint* hint = LessonHint()) {
    // The hint is shared by the lessons, so a trigger without a skill clears any text left by an
    // earlier one.
    if (ButtonIndex(tutorialType) < 0)
      hint->Hide();
    else
      hint->ShowBy(ButtonIndex(tutorialType), LessonKey(tutorialType));
  }
}

void TriggerTutorial::FixedUpdate() {
  if (!_holding) return;
  // A press (StartPlayer), a lost run or a new level ends the halt.
  if (!PLAYER || !PLAYER->stopMove() || !GAME || GAME->state() != Game::States::Playing) {
    _holding = false;
    return;
  }
  PLAYER->transform().SetPosition(_heldAt);
  // Position alone is not enough: speed gathered during the halt would be released when the ride
  // resumes.
  if (engine::Rigidbody* body = PLAYER->body()) body->SetVelocity(engine::Vec3::Zero());
}

void TriggerTutorial::HighlightButton() {
  // None gives index -1, for which SkillBarButton returns null.
  engine::GameObject* button = SkillBarButton(ButtonIndex(tutorialType));
  if (!button) return;
  // Yoyo plays the scale forth and back, 0.5 s each way, so a full pulse takes one second.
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
