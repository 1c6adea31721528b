#include "gameutils/root/ov_config.h"

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/resources.h"
#include "engine/web/web_address.h"

namespace Orvane::GameUtils {

namespace {
using Json = nlohmann::json;

// One member of a document into `out`; a member of the wrong type keeps `out` and is logged.
template <class T>
void ReadMember(const Json& document, const char* name, T& out, std::string_view source) {
  const auto it = document.find(name);
  if (it == document.end() || it->is_null()) return;
  try {
    out = it->get<T>();
  } catch (const Json::exception&) {
    OVConfig::LogWarning(" " + std::string(source) + ": " + name + " has the wrong type; default kept");
  }
}

void ReadLogCategories(const Json& document, OVLogCategories& out, std::string_view source) {
  int value = static_cast<int>(out);
  ReadMember(document, "activeLogs", value, source);
  out = static_cast<OVLogCategories>(value);
}

void ReadNotifications(const Json& document, std::vector<Notification>& out, std::string_view source) {
  const auto it = document.find("NotificationsAuto");
  if (it == document.end() || !it->is_array()) return;
  for (const Json& entry : *it) {
    Notification n;
    ReadMember(entry, "key", n.key, source);
    ReadMember(entry, "title", n.title, source);
    ReadMember(entry, "message", n.message, source);
    ReadMember(entry, "minutes", n.minutes, source);
    ReadMember(entry, "repeats", n.repeats, source);
    ReadMember(entry, "optionAlert", n.optionAlert, source);
    ReadMember(entry, "optionSound", n.optionSound, source);
    ReadMember(entry, "optionBadge", n.optionBadge, source);
    ReadMember(entry, "numberBadge", n.numberBadge, source);
    out.push_back(std::move(n));
  }
}

constexpr const char* kImportFailed = "Impossible to import config. Check your Game Ov Id or your connection.";

const Json& Member(const Json& object, const char* name) {
  static const Json kNull;
  if (!object.is_object()) return kNull;
  const auto it = object.find(name);
  return it == object.end() ? kNull : *it;
}
}  // namespace

OVConfig OVConfig::FromJson(const Json& document, std::string_view source) {
  OVConfig c;
  if (!document.is_object()) {
    LogWarning(" " + std::string(source) + ": not a configuration object; defaults used");
    return c;
  }
  ReadMember(document, "gameOvId", c.gameOvId, source);
  ReadMember(document, "Vibration", c.Vibration, source);
  ReadMember(document, "VibrationDebugLog", c.VibrationDebugLog, source);
  ReadMember(document, "SoundEffect", c.SoundEffect, source);
  ReadMember(document, "SoundMusic", c.SoundMusic, source);
  ReadMember(document, "NotifAuthorizationAlert", c.NotifAuthorizationAlert, source);
  ReadMember(document, "NotifAuthorizationBadge", c.NotifAuthorizationBadge, source);
  ReadMember(document, "NotifAuthorizationSound", c.NotifAuthorizationSound, source);
  ReadNotifications(document, c.NotificationsAuto, source);
  ReadMember(document, "ABVersion", c.ABVersion, source);
  ReadMember(document, "ABForcedSample", c.ABForcedSample, source);
  ReadMember(document, "ABSamples", c.ABSamples, source);
  ReadMember(document, "ABDebugLog", c.ABDebugLog, source);
  ReadMember(document, "RateBoxShow", c.RateBoxShow, source);
  ReadMember(document, "BannerDisplayOnInit", c.BannerDisplayOnInit, source);
  ReadMember(document, "BannerDisplayOnInitEditor", c.BannerDisplayOnInitEditor, source);
  ReadMember(document, "InterstitialInterval", c.InterstitialInterval, source);
  ReadLogCategories(document, c.activeLogs, source);
  ReadMember(document, "Name", c.Name, source);
  ReadMember(document, "FbAppId", c.FbAppId, source);
  ReadMember(document, "appleId", c.appleId, source);
  ReadMember(document, "MmpAdjust", c.MmpAdjust, source);
  ReadMember(document, "MmpAdjustAppToken", c.MmpAdjustAppToken, source);
  ReadMember(document, "MmpTenjin", c.MmpTenjin, source);
  ReadMember(document, "AdMobAndroidAppId", c.AdMobAndroidAppId, source);
  ReadMember(document, "AdMobIosAppId", c.AdMobIosAppId, source);
  ReadMember(document, "IosInterstitial", c.IosInterstitial, source);
  ReadMember(document, "IosRewarded", c.IosRewarded, source);
  ReadMember(document, "IosBanner", c.IosBanner, source);
  ReadMember(document, "AndroidInterstitial", c.AndroidInterstitial, source);
  ReadMember(document, "AndroidRewarded", c.AndroidRewarded, source);
  ReadMember(document, "AndroidBanner", c.AndroidBanner, source);
  ReadMember(document, "URL_PROD", c.URL_PROD, source);
  ReadMember(document, "URL_DEV", c.URL_DEV, source);
  ReadMember(document, "DEV_MODE", c.DEV_MODE, source);
  ReadMember(document, "SDK_KEY", c.SDK_KEY, source);
  ReadMember(document, "DATA_PRIVACY_URL", c.DATA_PRIVACY_URL, source);
  return c;
}

void OVConfig::RegisterLoader(engine::Resources& resources) {
  resources.RegisterLoader<OVConfig>(
      "OVConfig", {".json"}, [](const engine::AssetFile& file, engine::Resources&, std::string& error) {
        Json document;
        if (!engine::ParseJsonText(file.bytes, document, error)) return std::shared_ptr<OVConfig>();
        return std::make_shared<OVConfig>(FromJson(document, file.path));
      });
}

std::shared_ptr<OVConfig> OVConfig::Create(engine::Resources& resources) {
  return resources.Load<OVConfig>(ASSET_PATH);
}

void OVConfig::LogWarning(std::string_view msg) { engine::log::Warning("[GameUtils][CONFIG]" + std::string(msg)); }

std::string OVConfig::GetAndroidId() { return std::string(engine::kPackageId); }

std::string OVConfig::ImportConfigPath() const {
  if (gameOvId.empty()) return {};
  return "games/setting/" + engine::PercentEncode(gameOvId) + "/" + engine::PercentEncode(GetAndroidId());
}

bool OVConfig::ApplyImportRecord(std::string_view body) {
  const Json record = Json::parse(body, nullptr, false);
  const Json& data = Member(record, "data");
  if (record.is_discarded() || !data.is_object()) {
    engine::log::Error(kImportFailed);
    return false;
  }
  const auto text = [&](const Json& object, const char* name) {
    const Json& v = Member(object, name);
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  const auto flag = [&](const Json& object, const char* name) {
    const Json& v = Member(object, name);
    return v.is_boolean() && v.get<bool>();
  };
  if (text(data, "name").empty()) return true;
  const Json& adUnits = Member(Member(data, "applovin"), "adunits");
  const Json& ios = Member(adUnits, "ios");
  const Json& android = Member(adUnits, "android");
  const Json& adjust = Member(Member(data, "mmps"), "adjust");
  const Json& tenjin = Member(Member(data, "mmps"), "tenjin");
  Name = text(data, "name");
  FbAppId = text(data, "facebook_app_id");
  appleId = text(data, "ios_key");
  AdMobAndroidAppId = text(data, "admob_android_app_id");
  AdMobIosAppId = text(data, "admob_ios_app_id");
  IosInterstitial = text(ios, "interstitial");
  IosRewarded = text(ios, "rewarded");
  IosBanner = text(ios, "banner");
  AndroidInterstitial = text(android, "interstitial");
  AndroidRewarded = text(android, "rewarded");
  AndroidBanner = text(android, "banner");
  MmpAdjust = flag(adjust, "active");
  MmpAdjustAppToken = MmpAdjust ? text(adjust, "app_token") : std::string();
  MmpTenjin = flag(tenjin, "active");
  return true;
}

}  // namespace Orvane::GameUtils
