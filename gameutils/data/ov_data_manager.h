#pragma once
// OVDataManager: the publisher services' persistent store (the player's haptics, sound and
// music switches, language, consent answers, advertising id, ads flag, three counters and
// the first-launch timestamp), on the key composition of ADataManager with prefix "" and
// version 1 ("VIBRATION" is stored as VIBRATION1). The counters send attribution milestones
// as soon as they reach one of their configured values. It lives on the services' root.

#include <string>
#include <vector>

#include "bases/a_data_manager.h"
#include "engine/core/saturating.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class OVDataManager : public ADataManager {
 public:
  static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
  static constexpr const char* VIBRATION = "VIBRATION";
  static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
  static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
  static constexpr const char* ADSSHOW = "ADSSHOW";
  static constexpr const char* LANGUAGE = "LANGUAGE";
  static constexpr const char* GDPR_ADS = "GDPR_ADS";
  static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
  static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
  static constexpr const char* TIMESTAMP = "TIMESTAMP";
  static constexpr const char* LEVEL_PLAYED = "LEVEL_PLAYED";
  static constexpr int DEFAULT_VIBRATION = 1;
  static constexpr int DEFAULT_SOUNDEFFECT = 1;
  static constexpr int DEFAULT_SOUNDMUSIC = 1;

  std::vector<int> interstitialsWatchedMilestones{10, 15, 20};
  std::vector<int> rewardedsWatchedMilestones{2, 5, 7};
  std::vector<int> levelPlayedMilestones{1, 5, 10, 20, 50};

  OVDataManager() : ADataManager("", 1) {}

  /// Base creation step, then records the first-launch timestamp once.
  void Awake() override;

  /// Now, in Unix seconds (from the root's clock).
  int GetTimestamp() const;
  /// Seconds since the first launch.
  int GetDiffTimestamp() const;

  /// The device's advertising id as last delivered by the platform ("" before).
  std::string GetAdvertisingId() const { return GetString(ADVERTISING_ID, ""); }
  void SetAdvertisingId(std::string id) { SetString(ADVERTISING_ID, std::move(id)); }
  /// The player allows haptics (true until switched off); Toggle inverts the stored switch.
  bool GetVibration() const { return GetBool(VIBRATION, DEFAULT_VIBRATION == 1); }
  void ToggleVibration() { Toggle(VIBRATION, DEFAULT_VIBRATION == 1); }
  /// The player allows sound effects; Toggle inverts the stored switch.
  bool GetSoundEffect() const { return GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT == 1); }
  void ToggleSoundEffect() { Toggle(SOUNDEFFECT, DEFAULT_SOUNDEFFECT == 1); }
  /// The player allows music; Toggle inverts the stored switch.
  bool GetSoundMusic() const { return GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC == 1); }
  void ToggleSoundMusic() { Toggle(SOUNDMUSIC, DEFAULT_SOUNDMUSIC == 1); }
  /// Ads are enabled (nothing in the services writes it).
  bool GetAdsShow() const { return GetBool(ADSSHOW, true); }
  /// The chosen language code ("EN" until one is chosen); HasLanguage: one was chosen.
  void SetLanguage(std::string lang) { SetString(LANGUAGE, std::move(lang)); }
  std::string GetLanguage() const { return GetString(LANGUAGE, "EN"); }
  bool HasLanguage() const { return HasKey(LANGUAGE); }
  /// The consent answers to advertising and to analytics (true until answered).
  void SetGdprAds(bool consent) { SetBool(GDPR_ADS, consent); }
  bool GetGdprAds() const { return GetBool(GDPR_ADS, true); }
  void SetGdprAnalytics(bool analytics) { SetBool(GDPR_ANALYTICS, analytics); }
  bool GetGdprAnalytics() const { return GetBool(GDPR_ANALYTICS, true); }

  /// Interstitials displayed so far; Increment counts one and sends its milestone.
  int GetInterstitialsNb() const { return GetCount(INTERSTITIALS_NB); }
  void IncrementInterstitialsNb() { Increment(INTERSTITIALS_NB, interstitialsWatchedMilestones, "_interstitials_watched"); }
  /// Rewarded videos displayed so far; Increment counts one and sends its milestone.
  int GetRewardedsNb() const { return GetCount(REWARDEDS_NB); }
  void IncrementRewardedsNb() { Increment(REWARDEDS_NB, rewardedsWatchedMilestones, "_rewardeds_watched"); }
  /// Games finished so far; Increment counts one and sends its milestone.
  int GetLevelPlayed() const { return GetCount(LEVEL_PLAYED); }
  void IncrementLevelPlayed() { Increment(LEVEL_PLAYED, levelPlayedMilestones, "_level_played"); }

  /// Sends value + endString to attribution when `value` is one of `milestones`.
  void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString);

  /// Makes the store loadable from data, with its three milestone lists.
  static void Register(engine::ComponentRegistry& registry);

 private:
  void Toggle(const char* key, bool defaultValue) { SetBool(key, !GetBool(key, defaultValue)); }
  /// Counts one more (held at the int limit) and sends its milestone.
  void Increment(const char* key, const std::vector<int>& milestones, const std::string& endString);
  /// A stored count, read as 0 when it is negative.
  int GetCount(const char* key) const { return engine::CountRead(GetInt(key, 0)); }
};

}  // namespace Orvane::GameUtils
