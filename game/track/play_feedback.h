#pragma once
// The sound and haptic that go with a moment of play on the track and in the skill bar. Both go
// through the publisher services (OVMANAGER's SoundManager and VibrationManager), so the
// player's switches in the settings panel govern them; without a services root nothing plays.

namespace Orvane {

enum class Feedback {
  Diamond,          // a diamond picked up
  Crash,            // an obstacle ends the run
  Tap,              // a skill button pressed
  MinigameSuccess,  // the quick-time tap inside the zone
  MinigameMiss,     // the quick-time tap outside the zone, or no tap in time
};

/// Plays the effect named after `moment` ("Diamond", "Crash", ...) and its haptic, now.
void PlayFeedback(Feedback moment);

}  // namespace Orvane
