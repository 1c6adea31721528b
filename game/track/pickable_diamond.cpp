/*
 * Carries out a diamond's pick-up: the payment is made at once, while the fly-in and shrink that
 * follow are only for show. The object removes itself from the scene when the shrink completes.
 */
#include "game/track/pickable_diamond.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "game/player/character.h"
#include "game/player/player.h"
#include "game/core/game_feedback.h"

namespace Orvane {

namespace {

constexpr float FAST_SPIN_FACTOR = 0.25f;

}  // namespace

void PickableDiamond::OnPickAction() {
  PickableBehaviour::OnPickAction();
  PlayFeedback(Feedback::Diamond);
  if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
    currencies->AddCurrency(CurrencyManager::CurrencyType::Gem, value);
  else
    engine::log::Error("There is no Currency manager in this scene");
  if (Map* level = GAME ? GAME->map() : nullptr) level->currentGems += value;
  FlyIntoRider();
}

void PickableDiamond::FlyIntoRider() {
  engine::Tweens& tweens = engine()->tweens();
  // Ends the idle bob and spin first; killing after Spin would stop the fast spin too.
  tweens.KillTarget(&gameObject());
  Spin(rotationCycleDuration * FAST_SPIN_FACTOR);
  Character* rider = PLAYER ? PLAYER->character() : nullptr;
  if (rider) tweens.Move(transform(), rider->transform().position(), FLY_IN_SECONDS).SetEase(engine::Ease::Linear);
  // The removal hangs on the shrink, not the move, so the diamond also goes when there is no rider
  // to fly to.
  tweens.Scale(transform(), engine::Vec3::Zero(), FLY_IN_SECONDS)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<engine::GameObject>(&gameObject())] {
        if (self && self->scene()) self->scene()->Destroy(self.Get());
      });
}

void PickableDiamond::Register(engine::ComponentRegistry& registry) {
  registry.Register<PickableDiamond>("PickableDiamond")
      .Field("rotationCycleDuration", &PickableDiamond::rotationCycleDuration)
      .Field("getVFX", &PickableDiamond::getVFX)
      .Field("value", &PickableDiamond::value);
}

}  // namespace Orvane
