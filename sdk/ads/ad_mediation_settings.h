#pragma once
// AdMediationSettings: how the ad mediation stand-in behaves, read from the "ads" section of
// the SDK settings (assets/sdk/settings.json, overridable by --config). Every member is
// optional; an unknown member or a value of the wrong type refuses the whole section with one
// error line naming the member, and the defaults below apply.
//
//   "ads": {
//     "initLatency": 0.4, "consentDialogState": 2, "countryCode": "FR", "seed": 7,
//     "networks": ["Gull Ads", "Reef Media"],
//     "interstitial": {"loadLatency": 1.5, "fillRate": 0.9, "displayFailureRate": 0.02,
//                      "duration": 6, "closableAfter": 3, "revenueMin": 0.004, "revenueMax": 0.03},
//     "rewarded": {...}, "banner": {..., "refreshInterval": 30}
//   }
//
// "seed" is a whole number, or null (as shipped) for a seed drawn from the engine's random
// source, which `--seed` fixes. Latencies and durations are seconds of real time (ads load and play while the game is
// frozen); rates are chances in 0..1; revenues are US dollars per impression.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// What the SDK's configuration record says about consent rules for this user.
enum class ConsentDialogState : int { Unknown = 0, Applies = 1, DoesNotApply = 2 };

struct AdFormatSettings {
  float loadLatency = 1.5f;
  float fillRate = 0.9f;
  float displayFailureRate = 0.0f;
  /// How long the ad plays (full-screen formats).
  float duration = 6.0f;
  /// When the close control appears; a rewarded video may be closed at once but grants its
  /// reward only when it has played for `duration`.
  float closableAfter = 3.0f;
  /// Seconds between banner reloads; each reload is a new impression (banners only).
  float refreshInterval = 30.0f;
  double revenueMin = 0.002;
  double revenueMax = 0.02;
};

struct AdMediationSettings {
  float initLatency = 0.4f;
  ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
  std::string countryCode = "FR";
  /// Seed of the SDK's own random source; drawn from the engine's source when absent.
  std::optional<std::uint64_t> seed;
  /// Demand networks named in revenue reports, drawn per impression.
  std::vector<std::string> networks{"Gull Ads", "Reef Media", "Harbor Exchange"};
  AdFormatSettings interstitial{.loadLatency = 1.5f, .fillRate = 0.9f, .duration = 6.0f, .closableAfter = 3.0f,
                                .revenueMin = 0.004, .revenueMax = 0.03};
  AdFormatSettings rewarded{.loadLatency = 2.0f, .fillRate = 0.85f, .duration = 15.0f, .closableAfter = 0.0f,
                            .revenueMin = 0.01, .revenueMax = 0.06};
  AdFormatSettings banner{.loadLatency = 1.0f, .fillRate = 0.95f, .duration = 0.0f, .closableAfter = 0.0f,
                          .refreshInterval = 30.0f, .revenueMin = 0.0002, .revenueMax = 0.002};

  /// Reads `section` over the defaults. False, with `error` set to one line naming the
  /// member, when a member is unknown or of the wrong type; `out` is then left unchanged.
  static bool Read(const nlohmann::json& section, AdMediationSettings& out, std::string& error);
};

}  // namespace sdk
