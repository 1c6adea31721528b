#pragma once
// The records the ad mediation stand-in hands to its listeners: the configuration delivered
// at initialisation, the description of one ad (with its revenue), and error reports.

#include <string>
#include <string_view>

#include "sdk/ads/ad_mediation_settings.h"

namespace sdk {

/// Delivered when the SDK has initialised; readable afterwards through the SDK.
struct SdkConfiguration {
  ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
  /// Two-letter country code of the user, upper case.
  std::string countryCode;
};

/// One ad: who served it and what it earned (US dollars for this impression).
struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeId;
  double revenue = 0;
};

enum class AdErrorCode : int { NoFill = 204, NotReady = -24, DisplayFailed = -23, NotInitialised = -5 };

struct AdErrorInfo {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

enum class AdFormat { Interstitial, Rewarded, Banner };
/// "interstitial", "rewarded" or "banner".
std::string_view FormatName(AdFormat format);

/// Where one ad unit stands; shown by the mediation debugger.
enum class AdUnitState { Created, Loading, Ready, NoFill, Showing, Shown, Hidden };
std::string_view StateName(AdUnitState state);

enum class BannerPosition { BottomCenter, TopCenter };

/// An identifier shown without its secret part: "…" and its last four characters, or
/// "(none)" / "…" for empty and short ones. Journals and logs carry only this form.
std::string MaskedId(std::string_view id);

}  // namespace sdk
