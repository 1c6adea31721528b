#pragma once
// The tutorial's pieces of the in-game screen: the darkening overlay that a tutorial trigger
// switches on and a skill press switches off, the lesson's text on it, and the skill bar whose children the triggers
// address by index (0 jump, 1 roll, 2 spin, 3 boost). The overlay belongs to the concrete
// in-game screen (MenuGame), not to what the state machine sees of it.

#include "engine/scene/game_object.h"

namespace Orvane {

class SkillHint;

/// GAME's in-game screen's darkScreenTutorial; null when the scene has none.
engine::GameObject* TutorialOverlay();
/// The lesson's text on the overlay (a SkillHint below it); null when it has none.
SkillHint* LessonHint();
/// Child `index` of GAME's skill bar; null when there is no such child.
engine::GameObject* SkillBarButton(int index);

}  // namespace Orvane
