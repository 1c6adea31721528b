/*
 * Carries a skill button from creation to press. Awake fixes the key under which the data store
 * knows the button, Start asks the store with that key, and UnlockSkill writes it back, whether
 * Start or an outside caller runs it. A press goes through the player's state check first, so the
 * skill's own OnActivate is the last step and starts from state None.
 */
#include "game/skills/b_skill_action.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/player/player.h"
#include "game/skills/prediction_manager.h"
#include "game/skills/skill_base.h"
#include "game/core/game_feedback.h"
#include "game/track/tutorial_overlay.h"

namespace Orvane {

void BSkillAction::Awake() {
  AMenu::Awake();
  _button = gameObject().GetComponent<engine::Button>();
  if (icon && skill) icon->SetSprite(skill->icon);
  BuildIdentity();
}

void BSkillAction::BuildIdentity() {
  // Built once and then kept, so a later rename does not change the stored identity. Two buttons
  // with the same object and skill names would share one unlock record.
  if (_bSkillID.empty()) _bSkillID = gameObject().name() + (skill ? skill->gameObject().name() : std::string());
}

void BSkillAction::Start() {
  // The store is asked only when data has not already set the flag; UnlockSkill then stores
  // buttons unlocked by data as well.
  if (!isUnlocked && DATAMANAGER) isUnlocked = DATAMANAGER->GetUnlockedSkill(_bSkillID);
  if (isUnlocked)
    UnlockSkill();
  else
    gameObject().SetActive(false);
  if (_button) _button->onClick().Add(engine::Ref<engine::Object>(this), [this] { OnPressAction(); });
}

void BSkillAction::UnlockSkill() {
  BuildIdentity();  // the win screen may unlock a button whose bar was never shown
  gameObject().SetActive(true);
  if (DATAMANAGER) DATAMANAGER->SetUnlockedSkill(_bSkillID);
  isUnlocked = true;
  if (_button) _button->SetInteractable(true);
  if (lockImage) lockImage->gameObject().SetActive(false);
  if (PredictionManager* predictions = PredictionManager::Instance.Get()) predictions->Remove(this);
}

void BSkillAction::OnPressAction() {
  // After a crash nothing a button does makes sense: above all, in the tutorial sample it
  // would start the flipped, riderless jet ski again under the lose screen.
  if (!PLAYER || PLAYER->crashed() || PLAYER->state() != Player::States::None) return;
  if (GAME && GAME->ABTutorial()) EndTutorialPause();
  engine()->tweens().KillTarget(&gameObject(), true);
  Bounce();
  PlayFeedback(Feedback::Tap);
  if (skill) skill->OnActivate();
}

void BSkillAction::EndTutorialPause() {
  PLAYER->StartPlayer();
  if (engine::GameObject* overlay = TutorialOverlay()) overlay->SetActive(false);
  engine()->tweens().KillTarget(&gameObject());
  // The killed pulse stops at whatever scale it had reached, and the bounce would otherwise start
  // from there and return to it.
  transform().SetLocalScale(engine::Vec3::One());
}

void BSkillAction::Bounce() {
  // The loop count must stay even: the second Yoyo pass undoes the first, while an odd count would
  // leave the button at half size.
  engine()
      ->tweens()
      .Scale(transform(), engine::Vec3::One() * BOUNCE_SCALE, BOUNCE_SECONDS)
      .SetLoops(2, engine::LoopType::Yoyo);
}

void BSkillAction::Register(engine::ComponentRegistry& registry) {
  registry.Register<BSkillAction>("BSkillAction")
      .Field("icon", &BSkillAction::icon)
      .Field("skill", &BSkillAction::skill)
      .Field("isUnlocked", &BSkillAction::isUnlocked)
      .Field("lockImage", &BSkillAction::lockImage);
}

}  // namespace Orvane
