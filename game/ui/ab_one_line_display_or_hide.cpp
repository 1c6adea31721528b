/*
 * Compares the object's variant flag with the game's sample once, at creation, and sets the
 * object's active state from the result.
 */
#include "game/ui/ab_one_line_display_or_hide.h"

#include "engine/resources/field_registry.h"
#include "game/core/game.h"

namespace Orvane {

void ABOneLineDisplayOrHide::Awake() {
  OVBehaviour::Awake();
  // Without a game the sample counts as off.
  const bool oneLine = GAME ? GAME->ABOneLine() : false;
  gameObject().SetActive(isABGameObject == oneLine);
}

void ABOneLineDisplayOrHide::Register(engine::ComponentRegistry& registry) {
  registry.Register<ABOneLineDisplayOrHide>("ABOneLineDisplayOrHide").Field("isABGameObject", &ABOneLineDisplayOrHide::isABGameObject);
}

}  // namespace Orvane
