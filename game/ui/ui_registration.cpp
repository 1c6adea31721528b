#include "game/ui/ui_registration.h"

namespace Orvane {

void RegisterGameUiComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace Orvane
