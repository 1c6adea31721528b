#pragma once
// The sound and haptic of each moment of a run that the player expects to hear and feel. They
// play through the services' SoundManager and VibrationManager (reached through OVMANAGER at
// the moment of use), so the configuration and the switches of the settings panel govern
// them; without the services, or without one of the two managers, that half plays nothing.

#include <string_view>

namespace Orvane {

enum class Feedback {
  Ramp,             // the jet ski runs onto a ramp
  Splash,           // the jet ski touches down on the water
  Boost,            // a speed boost starts
  Diamond,          // a diamond is picked up
  Crash,            // an obstacle ends the run
  MinigameSuccess,  // the quick-time tap landed in the zone
  MinigameMiss,     // the quick-time challenge was missed
  Win,              // the run is won
  Lose,             // the run is lost
  Tap,              // a button of a screen is tapped
  Jump,             // a jump trick starts
  Roll,             // a barrel roll starts
  Tornado,          // a tornado starts
  AirStyle,         // a ramp boost's air pose starts
  Ring,             // the jet ski rides through a ring
};

/// The sound effect's name (a clip of Sounds/Effects) for `moment`.
std::string_view FeedbackEffect(Feedback moment);
/// Plays the sound and the haptic of `moment`, as the player's settings allow.
void PlayFeedback(Feedback moment);

}  // namespace Orvane
