/*
 * Turns the configuration asset into an OVConfig and back, and fills one from the publisher's web
 * service. A single member list, ForEachMember, drives both directions: Reader visits it to copy
 * JSON into fields, and the Written overloads turn fields into JSON. Overlay combines the two by
 * writing the current values out, laying the changes over them and reading the result back into a
 * copy. The import takes another path: EditorImportConfig fetches a record and ApplyImportRecord
 * copies its differently named members one by one.
 */
#include "gameutils/root/ov_config.h"

#include <type_traits>

#include "engine/core/log.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/json_kind.h"
#include "engine/resources/outside_json.h"
#include "engine/resources/resources.h"
#include "engine/web/web_address.h"
#include "engine/web/web_requests.h"
#include "sdk/core/json_overlay.h"

namespace Orvane::GameUtils {

namespace {
using Json = nlohmann::json;

// Each record's members, by the names the asset gives them: the one list that the reader and
// the writer (and so the overlay: written, laid over, read back) share. ABTesterSample is set
// by the program and is no member of the asset.
template <class N, class Visit>
void ForEachMember(N& n, Visit&& visit) requires std::is_same_v<std::remove_const_t<N>, Notification> {
  visit("key", n.key);
  visit("title", n.title);
  visit("message", n.message);
  visit("minutes", n.minutes);
  visit("repeats", n.repeats);
  visit("optionAlert", n.optionAlert);
  visit("optionSound", n.optionSound);
  visit("optionBadge", n.optionBadge);
  visit("numberBadge", n.numberBadge);
}

// A field listed here is read, written and open to an overlay at once; one left out stays at its
// default without any message. The constraint strips const, so the same list serves Read, which
// needs writable fields, and ToJson, which visits a const object.
template <class C, class Visit>
void ForEachMember(C& c, Visit&& visit) requires std::is_same_v<std::remove_const_t<C>, OVConfig> {
  visit("gameOvId", c.gameOvId);
  visit("Vibration", c.Vibration);
  visit("VibrationDebugLog", c.VibrationDebugLog);
  visit("SoundEffect", c.SoundEffect);
  visit("SoundMusic", c.SoundMusic);
  visit("NotifAuthorizationAlert", c.NotifAuthorizationAlert);
  visit("NotifAuthorizationBadge", c.NotifAuthorizationBadge);
  visit("NotifAuthorizationSound", c.NotifAuthorizationSound);
  visit("NotificationsAuto", c.NotificationsAuto);
  visit("ABVersion", c.ABVersion);
  visit("ABForcedSample", c.ABForcedSample);
  visit("ABSamples", c.ABSamples);
  visit("ABDebugLog", c.ABDebugLog);
  visit("RateBoxShow", c.RateBoxShow);
  visit("BannerDisplayOnInit", c.BannerDisplayOnInit);
  visit("BannerDisplayOnInitEditor", c.BannerDisplayOnInitEditor);
  visit("InterstitialInterval", c.InterstitialInterval);
  visit("activeLogs", c.activeLogs);
  visit("Name", c.Name);
  visit("FbAppId", c.FbAppId);
  visit("appleId", c.appleId);
  visit("MmpAdjust", c.MmpAdjust);
  visit("MmpAdjustAppToken", c.MmpAdjustAppToken);
  visit("MmpTenjin", c.MmpTenjin);
  visit("MmpTenjinApiKey", c.MmpTenjinApiKey);
  visit("AdMobAndroidAppId", c.AdMobAndroidAppId);
  visit("AdMobIosAppId", c.AdMobIosAppId);
  visit("IosInterstitial", c.IosInterstitial);
  visit("IosRewarded", c.IosRewarded);
  visit("IosBanner", c.IosBanner);
  visit("AndroidInterstitial", c.AndroidInterstitial);
  visit("AndroidRewarded", c.AndroidRewarded);
  visit("AndroidBanner", c.AndroidBanner);
  visit("URL_PROD", c.URL_PROD);
  visit("URL_DEV", c.URL_DEV);
  visit("DEV_MODE", c.DEV_MODE);
  visit("SDK_KEY", c.SDK_KEY);
  visit("DATA_PRIVACY_URL", c.DATA_PRIVACY_URL);
}

// Reads the members of one configuration document. A member of the wrong type keeps the
// default: logged as a warning for an asset, or kept as the first error of a strict read.
struct Reader {
  // Only a view: the text it names must outlive the Reader, which holds here because each Reader
  // lives within one Read call.
  std::string_view source;
  std::string* firstError = nullptr;

  // Handles the members without an overload of their own; the exact non-template overloads below
  // win for log categories and notifications. An absent member and an explicit null are treated
  // alike: `out` keeps its value and nothing is reported. The kind is checked before get, which
  // would throw on a mismatch.
  template <class T>
  void operator()(const Json& document, const char* name, T& out) const {
    const auto it = document.find(name);
    if (it == document.end() || it->is_null()) return;
    if (!engine::HasJsonKindOf<T>(*it)) return Report(name);
    out = it->get<T>();
  }

  // The log categories are stored as their number.
  void operator()(const Json& document, const char* name, OVLogCategories& out) const {
    // Seeded with the current value, so that an absent or mistyped member casts back to what the
    // field already held.
    int value = static_cast<int>(out);
    (*this)(document, name, value);
    out = static_cast<OVLogCategories>(value);
  }

  // A present array replaces the whole list instead of adding to it, so an empty array clears it,
  // while an absent or null member leaves it alone.
  void operator()(const Json& document, const char* name, std::vector<Notification>& out) const {
    const auto it = document.find(name);
    if (it == document.end() || it->is_null()) return;
    if (!it->is_array()) return Report(name);
    out.clear();
    for (const Json& entry : *it) {
      if (!entry.is_object()) return Report(name);
      // Every entry starts from a fresh Notification, so members it omits take the struct's
      // defaults. An entry holding just a key gets minutes 0 and optionAlert true.
      Notification n;
      // Goes back through this Reader's own overloads, so a mistyped member inside an entry is
      // reported under the member's name and keeps its default, and the entry is still added.
      ForEachMember(n, [&](const char* member, auto& field) { (*this)(entry, member, field); });
      out.push_back(std::move(n));
    }
  }

  // Reporting does not stop the read: the remaining members are still visited. In a strict read
  // the later errors are dropped, so the caller gets one line for the first mismatch in list
  // order.
  void Report(const char* name) const {
    const std::string line = std::string(source) + ": " + name + " has the wrong type";
    if (firstError) {
      if (firstError->empty()) *firstError = line;
    } else {
      OVConfig::LogWarning(" " + line + "; default kept");
    }
  }
};

// A member's value as the asset holds it.
template <class T>
Json Written(const T& value) {
  return Json(value);
}
Json Written(float value) { return static_cast<double>(value); }
Json Written(OVLogCategories value) { return static_cast<int>(value); }
// Writes every member of each entry, defaults included, and yields an empty array rather than null
// for an empty list. Reading that back therefore clears the list instead of leaving it as it was.
Json Written(const std::vector<Notification>& notifications) {
  Json out = Json::array();
  for (const Notification& n : notifications) {
    Json entry = Json::object();
    ForEachMember(n, [&entry](const char* member, const auto& value) { entry[member] = Written(value); });
    out.push_back(std::move(entry));
  }
  return out;
}

constexpr const char* kImportFailed = "Impossible to import config. Check your Game Ov Id or your connection.";

// Looks up a member without throwing, giving a shared null when `object` is not an object or lacks
// the name. Lookups can thus be chained through absent levels. The result refers into `object`, so
// it must not outlive it.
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
  // Passing no error string selects the lenient read: mistyped members are logged and the rest of
  // the document still applies.
  c.Read(document, source, nullptr);
  return c;
}

void OVConfig::Read(const Json& document, std::string_view source, std::string* firstError) {
  const Reader read{source, firstError};
  ForEachMember(*this, [&](const char* name, auto& field) { read(document, name, field); });
}

Json OVConfig::ToJson() const {
  Json out = Json::object();
  ForEachMember(*this, [&out](const char* name, const auto& value) { out[name] = Written(value); });
  return out;
}

// Works on a document and a copy, and assigns to this object only as the last step, so each
// failing return leaves the configuration untouched.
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
        // Text that does not parse gives a null asset with `error` filled. Valid JSON that is not
        // an object still gives an asset, because FromJson answers it with the defaults.
        if (!engine::ParseJsonText(file.bytes, document, error)) return std::shared_ptr<OVConfig>();
        return std::make_shared<OVConfig>(FromJson(document, file.path));
      });
}

std::shared_ptr<OVConfig> OVConfig::Create(engine::Resources& resources) {
  return resources.Load<OVConfig>(ASSET_PATH);
}

void OVConfig::LogWarning(std::string_view msg) { engine::log::Warning("[GameUtils][CONFIG]" + std::string(msg)); }

// The pieces are joined with no separator before the version, so the base address must end where
// the number belongs. With a base ending in "v" and version 6, the path "games/x" gives an address
// ending in "v6/games/x".
std::string OVConfig::ServiceUrl(std::string_view path, bool prod) const {
  const std::string& base = DEV_MODE && !prod ? URL_DEV : URL_PROD;
  return base + std::to_string(SERVICE_API_VERSION) + "/" + std::string(path);
}

bool OVConfig::EditorImportConfig(engine::WebRequests& web, std::string_view packageId) {
  // Checked before the address is built, because ImportConfigPath returns an empty path without a
  // key and the request would then go to the bare service address.
  if (gameOvId.empty()) {
    engine::log::Error("Please enter Game Ov Id.");
    return false;
  }
  engine::WebRequestDef request;
  request.method = engine::WebMethod::Get;
  request.url = ServiceUrl(ImportConfigPath(packageId), true);
  request.headers = {{"Content-Type", "application/json"}};
  request.maxResponseBytes = engine::kMaxOutsideJsonBytes;
  const engine::WebRequest answer = web.Send(std::move(request));
  // This loop drives `web` itself, since the caller is blocked meanwhile. It has no limit of its
  // own and ends only when the request reports done, be it by an answer or a failure.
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

std::string OVConfig::ImportConfigPath(std::string_view packageId) const {
  if (gameOvId.empty()) return {};
  // Each id is encoded separately, not the joined path, so that the slashes between the segments
  // stay separators.
  return "games/setting/" + engine::PercentEncode(gameOvId) + "/" + engine::PercentEncode(packageId);
}

bool OVConfig::ApplyImportRecord(std::string_view body) {
  Json record;
  std::string parseError;
  const bool parsed = engine::ParseOutsideJson(body, record, parseError);
  // May run on a failed parse too: Member gives null for anything that is not an object, and the
  // test below then refuses the body.
  const Json& data = Member(record, "data");
  if (!parsed || !data.is_object()) {
    engine::log::Error(kImportFailed);
    return false;
  }
  // These two readers never fail: a text that is absent or not a string becomes empty, and a flag
  // is true only for the JSON value true, so 1 or "true" count as false.
  const auto text = [&](const Json& object, const char* name) {
    const Json& v = Member(object, name);
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  const auto flag = [&](const Json& object, const char* name) {
    const Json& v = Member(object, name);
    return v.is_boolean() && v.get<bool>();
  };
  // A record without a name is accepted but changes nothing; every assignment comes after this
  // line.
  if (text(data, "name").empty()) return true;
  const Json& adUnits = Member(Member(data, "applovin"), "adunits");
  const Json& ios = Member(adUnits, "ios");
  const Json& android = Member(adUnits, "android");
  const Json& adjust = Member(Member(data, "mmps"), "adjust");
  const Json& tenjin = Member(Member(data, "mmps"), "tenjin");
  // From here on the record overwrites: an id it lacks becomes empty instead of keeping the
  // earlier value. Fields not assigned below, such as gameOvId, the service addresses and SDK_KEY,
  // are left as they were.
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
  // The token is kept only for an active SDK, so an import that switches it off also clears a
  // token stored before.
  MmpAdjustAppToken = MmpAdjust ? text(adjust, "app_token") : std::string();
  // Only the switch is imported; MmpTenjinApiKey keeps the value authored in the asset.
  MmpTenjin = flag(tenjin, "active");
  return true;
}

}  // namespace Orvane::GameUtils
