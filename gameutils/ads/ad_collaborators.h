#pragma once
// What the ad manager needs from its neighbours on the services' root, as small interfaces
// that those managers implement: the music (sound), the counts and revenue records of the
// analytics session, the rating prompt's visibility and the consent screen. The ad manager
// finds each one among the components of the root's object and its descendants when it needs
// it, so a manager that is absent (or not built yet) only switches that part off.

#include <functional>
#include <string>

#include "gameutils/ads/ad_data.h"

namespace Orvane::GameUtils {

/// The music track (SoundManager).
class AdMusic {
 public:
  virtual ~AdMusic() = default;
  /// Pauses the music while a full-screen ad is requested or on screen.
  virtual void PauseMusic() = 0;
  /// Resumes it afterwards (when the player's music switch allows).
  virtual void UnPauseMusic() = 0;
};

/// The open analytics session (AnalyticsManager).
enum class AdRevenueKind { Interstitial, Rewarded, Banner };
class AdAnalytics {
 public:
  virtual ~AdAnalytics() = default;
  /// Adds 1 to the session's count of `eventName` ("interstitial_show", "banner_click", ...).
  virtual void CountAdEvent(const std::string& eventName) = 0;
  /// Appends `data` to the session's records of `kind`.
  virtual void AddAdRevenue(AdRevenueKind kind, const AdData& data) = 0;
};

/// The rating prompt (RateManager).
class AdRatePrompt {
 public:
  virtual ~AdRatePrompt() = default;
  /// True while the rating popup is on screen.
  virtual bool IsShow() const = 0;
};

/// The consent screen (GdprManager).
class AdConsentScreen {
 public:
  virtual ~AdConsentScreen() = default;
  /// Opens the screen; `answered` is called once the player has answered.
  virtual void Show(std::function<void()> answered) = 0;
};

}  // namespace Orvane::GameUtils
