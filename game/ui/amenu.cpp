/*
 * Shows and hides a menu purely through its object's active state.
 */
#include "game/ui/amenu.h"

#include "engine/scene/game_object.h"

namespace Orvane {

void AMenu::Display() { gameObject().SetActive(true); }

void AMenu::Hide() { gameObject().SetActive(false); }

}  // namespace Orvane
