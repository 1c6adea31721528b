#pragma once
// What the ad manager needs from its neighbours on the services' root, as small interfaces
// that those managers implement: the counts and revenue records of the analytics session,
// the rating prompt's visibility and the consent screen. The ad manager finds each one among
// the components of the root's object and its descendants when it needs it, so a manager
// that is absent only switches that part off.

#include <functional>
#include <string>

namespace Orvane::GameUtils {

/// What the ad manager makes of one revenue report of the ad SDK, member for member the
/// analytics session's ad record: revenue (US dollars), the SDK configuration's country code,
/// and the report's network, ad unit, placements and creative.
struct AdRevenueRecord {
  float revenue = 0;
  std::string country_code;
  std::string network_name;
  std::string ad_unit_id;
  std::string network_placement;
  std::string placement;
  std::string creative_id;
};

/// The open analytics session (AnalyticsManager).
enum class AdRevenueKind { Interstitial, Rewarded, Banner };
class AdAnalytics {
 public:
  virtual ~AdAnalytics() = default;
  /// Adds 1 to the session's count of `eventName` ("interstitial_show", "banner_click", ...).
  virtual void CountAdEvent(const std::string& eventName) = 0;
  /// Appends `record` to the session's records of `kind`.
  virtual void AddAdRevenue(AdRevenueKind kind, const AdRevenueRecord& record) = 0;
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
