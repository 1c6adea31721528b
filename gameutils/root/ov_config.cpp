#include "gameutils/root/ov_config.h"

#include <type_traits>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/outside_json.h"
#include "engine/resources/resources.h"
#include "engine/web/web_address.h"
#include "engine/web/web_requests.h"
#include "sdk/core/json_overlay.h"

namespace Orvane::GameUtils {

namespace {
using Json = nlohmann::json;

// Reads the members of one configuration document. A member of the wrong type keeps the
// default: logged as a warning for an asset, or kept as the first error of a strict read.
struct Reader {
  std::string_view source;
  std::string* firstError = nullptr;

  template <class T>
  void operator()(const Json& document, const char* name, T& out) const {
    const auto it = document.find(name);
    if (it == document.end() || it->is_null()) return;
    if (!HasKindOf<T>(*it)) return Report(name);
    out = it->get<T>();
  }

  template <class T>
  static bool HasKindOf(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
      return value.is_number_integer();
    } else if constexpr (std::is_floating_point_v<T>) {
      return value.is_number();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value.is_string();
    } else {
      if (!value.is_array()) return false;
      for (const Json& element : value)
        if (!element.is_string()) return false;
      return true;
    }
  }

  void Report(const char* name) const {
    const std::string line = std::string(source) + ": " + name + " has the wrong type";
    if (firstError) {
      if (firstError->empty()) *firstError = line;
    } else {
      OVConfig::LogWarning(" " + line + "; default kept");
    }
  }
};

void ReadLogCategories(const Json& document, OVLogCategories& out, const Reader& read) {
  int value = static_cast<int>(out);
  read(document, "activeLogs", value);
  out = static_cast<OVLogCategories>(value);
}

void ReadNotifications(const Json& document, std::vector<Notification>& out, const Reader& read) {
  const auto it = document.find("NotificationsAuto");
  if (it == document.end() || it->is_null()) return;
  if (!it->is_array()) return read.Report("NotificationsAuto");
  out.clear();
  for (const Json& entry : *it) {
    if (!entry.is_object()) return read.Report("NotificationsAuto");
    Notification n;
    read(entry, "key", n.key);
    read(entry, "title", n.title);
    read(entry, "message", n.message);
    read(entry, "minutes", n.minutes);
    read(entry, "repeats", n.repeats);
    read(entry, "optionAlert", n.optionAlert);
    read(entry, "optionSound", n.optionSound);
    read(entry, "optionBadge", n.optionBadge);
    read(entry, "numberBadge", n.numberBadge);
    out.push_back(std::move(n));
  }
}

Json NotificationsToJson(const std::vector<Notification>& notifications) {
  Json out = Json::array();
  for (const Notification& n : notifications)
    out.push_back({{"key", n.key},
                   {"title", n.title},
                   {"message", n.message},
                   {"minutes", n.minutes},
                   {"repeats", n.repeats},
                   {"optionAlert", n.optionAlert},
                   {"optionSound", n.optionSound},
                   {"optionBadge", n.optionBadge},
                   {"numberBadge", n.numberBadge}});
  return out;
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
    LogWarning(std::string(" ").append(source).append(": not a configuration object; defaults used"));
    return c;
  }
  c.Read(document, source, nullptr);
  return c;
}

void OVConfig::Read(const Json& document, std::string_view source, std::string* firstError) {
  const Reader read{source, firstError};
  read(document, "gameOvId", gameOvId);
  read(document, "Vibration", Vibration);
  read(document, "VibrationDebugLog", VibrationDebugLog);
  read(document, "SoundEffect", SoundEffect);
  read(document, "SoundMusic", SoundMusic);
  read(document, "NotifAuthorizationAlert", NotifAuthorizationAlert);
  read(document, "NotifAuthorizationBadge", NotifAuthorizationBadge);
  read(document, "NotifAuthorizationSound", NotifAuthorizationSound);
  ReadNotifications(document, NotificationsAuto, read);
  read(document, "ABVersion", ABVersion);
  read(document, "ABForcedSample", ABForcedSample);
  read(document, "ABSamples", ABSamples);
  read(document, "ABDebugLog", ABDebugLog);
  read(document, "RateBoxShow", RateBoxShow);
  read(document, "BannerDisplayOnInit", BannerDisplayOnInit);
  read(document, "BannerDisplayOnInitEditor", BannerDisplayOnInitEditor);
  read(document, "InterstitialInterval", InterstitialInterval);
  ReadLogCategories(document, activeLogs, read);
  read(document, "Name", Name);
  read(document, "FbAppId", FbAppId);
  read(document, "appleId", appleId);
  read(document, "MmpAdjust", MmpAdjust);
  read(document, "MmpAdjustAppToken", MmpAdjustAppToken);
  read(document, "MmpTenjin", MmpTenjin);
  read(document, "MmpTenjinApiKey", MmpTenjinApiKey);
  read(document, "AdMobAndroidAppId", AdMobAndroidAppId);
  read(document, "AdMobIosAppId", AdMobIosAppId);
  read(document, "IosInterstitial", IosInterstitial);
  read(document, "IosRewarded", IosRewarded);
  read(document, "IosBanner", IosBanner);
  read(document, "AndroidInterstitial", AndroidInterstitial);
  read(document, "AndroidRewarded", AndroidRewarded);
  read(document, "AndroidBanner", AndroidBanner);
  read(document, "URL_PROD", URL_PROD);
  read(document, "URL_DEV", URL_DEV);
  read(document, "DEV_MODE", DEV_MODE);
  read(document, "SDK_KEY", SDK_KEY);
  read(document, "DATA_PRIVACY_URL", DATA_PRIVACY_URL);
}

Json OVConfig::ToJson() const {
  return Json{{"gameOvId", gameOvId},
              {"Vibration", Vibration},
              {"VibrationDebugLog", VibrationDebugLog},
              {"SoundEffect", SoundEffect},
              {"SoundMusic", SoundMusic},
              {"NotifAuthorizationAlert", NotifAuthorizationAlert},
              {"NotifAuthorizationBadge", NotifAuthorizationBadge},
              {"NotifAuthorizationSound", NotifAuthorizationSound},
              {"NotificationsAuto", NotificationsToJson(NotificationsAuto)},
              {"ABVersion", ABVersion},
              {"ABForcedSample", ABForcedSample},
              {"ABSamples", ABSamples},
              {"ABDebugLog", ABDebugLog},
              {"RateBoxShow", RateBoxShow},
              {"BannerDisplayOnInit", BannerDisplayOnInit},
              {"BannerDisplayOnInitEditor", BannerDisplayOnInitEditor},
              {"InterstitialInterval", static_cast<double>(InterstitialInterval)},
              {"activeLogs", static_cast<int>(activeLogs)},
              {"Name", Name},
              {"FbAppId", FbAppId},
              {"appleId", appleId},
              {"MmpAdjust", MmpAdjust},
              {"MmpAdjustAppToken", MmpAdjustAppToken},
              {"MmpTenjin", MmpTenjin},
              {"MmpTenjinApiKey", MmpTenjinApiKey},
              {"AdMobAndroidAppId", AdMobAndroidAppId},
              {"AdMobIosAppId", AdMobIosAppId},
              {"IosInterstitial", IosInterstitial},
              {"IosRewarded", IosRewarded},
              {"IosBanner", IosBanner},
              {"AndroidInterstitial", AndroidInterstitial},
              {"AndroidRewarded", AndroidRewarded},
              {"AndroidBanner", AndroidBanner},
              {"URL_PROD", URL_PROD},
              {"URL_DEV", URL_DEV},
              {"DEV_MODE", DEV_MODE},
              {"SDK_KEY", SDK_KEY},
              {"DATA_PRIVACY_URL", DATA_PRIVACY_URL}};
}

bool OVConfig::Overlay(const Json& overlay, std::string& error) {
  Json document = ToJson();
  if (!sdk::LayJsonOver(document, overlay, "config", error)) return false;
  // The overlay's kinds are checked against the fields; the strict read catches what the
  // generic check cannot see (the kind of a notification's members).
  OVConfig laid = *this;
  std::string wrongType;
  laid.Read(document, "config", &wrongType);
  if (!wrongType.empty()) {
    error = std::move(wrongType);
    return false;
  }
  *this = std::move(laid);
  return true;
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

std::string OVConfig::ServiceUrl(std::string_view path, bool prod) const {
  const std::string& base = DEV_MODE && !prod ? URL_DEV : URL_PROD;
  return base + std::to_string(SERVICE_API_VERSION) + "/" + std::string(path);
}

bool OVConfig::EditorImportConfig(engine::WebRequests& web) {
  if (gameOvId.empty()) {
    engine::log::Error("Please enter Game Ov Id.");
    return false;
  }
  engine::WebRequestDef request;
  request.method = engine::WebMethod::Get;
  request.url = ServiceUrl(ImportConfigPath(), true);
  request.headers = {{"Content-Type", "application/json"}};
  request.maxResponseBytes = engine::kMaxOutsideJsonBytes;
  const engine::WebRequest answer = web.Send(std::move(request));
  while (!answer.done()) {
    web.WaitForActivity(0.1);
    web.Poll();
  }
  if (!answer.succeeded()) {
    engine::log::Error(kImportFailed);
    return false;
  }
  return ApplyImportRecord(answer.body());
}

std::string OVConfig::ImportConfigPath() const {
  if (gameOvId.empty()) return {};
  return "games/setting/" + engine::PercentEncode(gameOvId) + "/" + engine::PercentEncode(GetAndroidId());
}

bool OVConfig::ApplyImportRecord(std::string_view body) {
  Json record;
  std::string parseError;
  const bool parsed = engine::ParseOutsideJson(body, record, parseError);
  const Json& data = Member(record, "data");
  if (!parsed || !data.is_object()) {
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
