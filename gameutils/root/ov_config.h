#pragma once
// OVConfig: the publisher configuration authored for one game (the asset "OVConfigData"):
// the game's key at the web service and its addresses, the outside SDKs' ids, ad unit ids,
// the AB-test definitions, feature switches, debug log categories and the interstitial
// interval. The root holds it and every manager reads it through the root.
//
// The asset is JSON with one member per field, named as below; a missing member keeps the
// default of a new asset, and a member of the wrong type is reported with one line and keeps
// the default too. Empty strings stand for "not set".

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bases/ov_log_categories.h"

namespace engine {
class Resources;
class WebRequests;
}

namespace Orvane::GameUtils {

struct Notification {
  std::string key;
  std::string title;
  std::string message;
  int minutes = 0;
  bool repeats = false;
  bool optionAlert = true;
  bool optionSound = true;
  bool optionBadge = true;
  int numberBadge = 0;
};

class OVConfig {
 public:
  static constexpr const char* VERSION = "1.28.0";
  /// Version of the web service's API, written after the base address.
  static constexpr int SERVICE_API_VERSION = 6;
  /// Resource path of the game's configuration asset.
  static constexpr const char* ASSET_PATH = "OVConfigData";

  std::string gameOvId;
  bool Vibration = false;
  bool VibrationDebugLog = false;
  bool SoundEffect = false;
  bool SoundMusic = false;
  bool NotifAuthorizationAlert = true;
  bool NotifAuthorizationBadge = true;
  bool NotifAuthorizationSound = true;
  std::vector<Notification> NotificationsAuto;
  int ABVersion = 1;
  std::string ABForcedSample;
  /// A tester's choice of sample for this run, in any build (splash-rider --sample): applied
  /// like ABForcedSample and never stored. Set by the program, not read from the asset.
  std::string ABTesterSample;
  std::vector<std::string> ABSamples;
  bool ABDebugLog = true;
  bool RateBoxShow = false;
  bool BannerDisplayOnInit = true;
  bool BannerDisplayOnInitEditor = true;
  float InterstitialInterval = 20;
  OVLogCategories activeLogs = OVLogCategories::None;
  std::string Name;
  std::string FbAppId;
  std::string appleId;
  bool MmpAdjust = true;
  std::string MmpAdjustAppToken;
  bool MmpTenjin = true;
  /// The second attribution SDK's API key (32 upper-case letters and digits); never logged.
  std::string MmpTenjinApiKey;
  std::string AdMobAndroidAppId;
  std::string AdMobIosAppId;
  std::string IosInterstitial, IosRewarded, IosBanner;
  std::string AndroidInterstitial, AndroidRewarded, AndroidBanner;
  /// Base addresses of the publisher's web service; DEV_MODE selects the development one.
  std::string URL_PROD = "https://analytics.example.com/v";
  std::string URL_DEV = "http://127.0.0.1:8470/v";
  bool DEV_MODE = false;
  /// The ad mediation SDK's key (86 characters); never logged. Empty: the SDK cannot start.
  std::string SDK_KEY;
  /// The publisher's privacy-policy page, opened when the consent screen does not apply.
  std::string DATA_PRIVACY_URL = "https://www.example.com/privacy";

  /// The game's configuration asset, loaded through `resources`; null (logged) when absent.
  static std::shared_ptr<OVConfig> Create(engine::Resources& resources);
  /// Reads a configuration document; `source` names it in log lines.
  static OVConfig FromJson(const nlohmann::json& document, std::string_view source);
  /// The configuration as a document FromJson reads back (activeLogs as its number).
  nlohmann::json ToJson() const;
  /// Lays `overlay` (the --config document without its "sdk" member) over this configuration:
  /// each member replaces the field of the same name. False with one line in `error`, and
  /// nothing changed, on an unknown member or a value of the wrong type.
  bool Overlay(const nlohmann::json& overlay, std::string& error);
  /// Makes OVConfig loadable as an asset (component fields name it by resource path).
  static void RegisterLoader(engine::Resources& resources);

  /// Warning line "[GameUtils][CONFIG]" + msg.
  static void LogWarning(std::string_view msg);

  /// The service's address of `path`: URL_PROD (URL_DEV when DEV_MODE and not `prod`), the
  /// API version, "/", then `path` as given.
  std::string ServiceUrl(std::string_view path, bool prod) const;

  /// The configuration import of the authoring tools: GET of ImportConfigPath(packageId) at
  /// the production service, then ApplyImportRecord. Blocks until the answer (within the
  /// request's timeouts), polling `web`. False with one line ("Please enter Game Ov Id."
  /// without a game key, the import's failure line otherwise) and nothing changed when it
  /// cannot import.
  bool EditorImportConfig(engine::WebRequests& web, std::string_view packageId);

  /// Path of the configuration import at the web service, from the game key and the product's
  /// `packageId` (both percent-encoded); empty when the game key is not set.
  std::string ImportConfigPath(std::string_view packageId) const;
  /// Copies an import record (the service's JSON answer) into this configuration. False, with
  /// the import's failure line and nothing changed, when the body is not a record.
  bool ApplyImportRecord(std::string_view body);

 private:
  /// Reads every member of `document` that names a field; a wrong type keeps the field and is
  /// logged, or kept in `firstError` (the first one only) when that is given.
  void Read(const nlohmann::json& document, std::string_view source, std::string* firstError);
};

}  // namespace Orvane::GameUtils
