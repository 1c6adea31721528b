/*
 * Turns a moment of the run into a sound name and a haptic method through one table, CueOf.
 * FeedbackEffect and PlayFeedback both read it, so the name reported for a moment is the name that
 * is played.
 */
#include "game/core/game_feedback.h"

#include <string>

#include "bases/ov_behaviour.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "gameutils/sound/vibration_manager.h"

namespace Orvane {

namespace {

using Haptic = void (GameUtils::VibrationManager::*)(float, const std::string&);

// `haptic` is a pointer to a member function and needs a VibrationManager to be called on.
// `effect` views a string literal, so it stays valid after the Cue is gone.
struct Cue {
  std::string_view effect;
  Haptic haptic;
};

Cue CueOf(Feedback moment) {
  using V = GameUtils::VibrationManager;
  // There is no default label, so compilers that warn about unhandled enumerators can point out a
  // new Feedback value that has no cue yet.
  switch (moment) {
    case Feedback::Ramp: return {"Ramp", &V::LightImpact};
    case Feedback::Splash: return {"Splash", &V::MediumImpact};
    case Feedback::Boost: return {"Boost", &V::SoftImpact};
    case Feedback::Diamond: return {"Diamond", &V::Selection};
    case Feedback::Crash: return {"Crash", &V::HeavyImpact};
    case Feedback::MinigameSuccess: return {"MinigameSuccess", &V::Success};
    case Feedback::MinigameMiss: return {"MinigameMiss", &V::Failure};
    case Feedback::Win: return {"Win", &V::Success};
    case Feedback::Lose: return {"Lose", &V::Failure};
    case Feedback::Tap: return {"Tap", &V::Selection};
    case Feedback::Jump: return {"Jump", &V::LightImpact};
    case Feedback::Roll: return {"Roll", &V::LightImpact};
    case Feedback::Tornado: return {"Tornado", &V::MediumImpact};
    case Feedback::AirStyle: return {"AirStyle", &V::LightImpact};
    case Feedback::Ring: return {"Ring", &V::Selection};
  }
  // Reached only by a value that matches no case. PlayFeedback tests for the null haptic because
  // calling through a null member pointer is undefined.
  return {"", nullptr};
}

}  // namespace

std::string_view FeedbackEffect(Feedback moment) { return CueOf(moment).effect; }

void PlayFeedback(Feedback moment) {
  GameUtils::OVManager* root = OVBehaviour::OVMANAGER.Get();
  if (!root) return;
  const Cue cue = CueOf(moment);
  if (GameUtils::SoundManager* sound = root->soundManager()) sound->PlayEffect(std::string(cue.effect));
  if (GameUtils::VibrationManager* haptics = root->vibrationManager(); haptics && cue.haptic)
    (haptics->*cue.haptic)(0.03f, "");
}

}  // namespace Orvane
