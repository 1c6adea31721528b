/*
 * Turns a moment of play into an effect name and a haptic and hands each to its own manager. The
 * managers are fetched separately, so the lack of one does not silence the other. A new Feedback
 * value needs a case in both switches.
 */
#include "game/track/play_feedback.h"

#include "game/core/ov_behaviour.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_manager.h"
#include "gameutils/sound/vibration_manager.h"

namespace Orvane {

namespace {

const char* EffectName(Feedback moment) {
  switch (moment) {
    case Feedback::Diamond: return "Diamond";
    case Feedback::Crash: return "Crash";
    case Feedback::Tap: return "Tap";
    case Feedback::MinigameSuccess: return "MinigameSuccess";
    case Feedback::MinigameMiss: return "MinigameMiss";
  }
  // For a value outside the cases: running off the end of a non-void function would be undefined
  // behaviour.
  return "";
}

void Vibrate(GameUtils::VibrationManager& haptics, Feedback moment) {
  switch (moment) {
    case Feedback::Diamond: haptics.LightImpact(); break;
    case Feedback::Crash: haptics.HeavyImpact(); break;
    case Feedback::Tap: haptics.Selection(); break;
    case Feedback::MinigameSuccess: haptics.Success(); break;
    case Feedback::MinigameMiss: haptics.Failure(); break;
  }
}

}  // namespace

void PlayFeedback(Feedback moment) {
  GameUtils::OVManager* root = OVBehaviour::OVMANAGER.Get();
  if (!root) return;
  if (GameUtils::SoundManager* sound = root->soundManager()) sound->PlayEffect(EffectName(moment));
  if (GameUtils::VibrationManager* haptics = root->vibrationManager()) Vibrate(*haptics, moment);
}

}  // namespace Orvane
