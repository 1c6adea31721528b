/*
 * Turns the analytics records into JSON text and keeps the session's event counts. Each WriteJson
 * overload writes one complete value into a writer it is handed, so records nest by passing the
 * same writer on: the application holds the session, which holds its games, ad reports and
 * attribution record. ToJson() is the outer entry, creating the writer and taking the finished
 * text. The order of the calls is the order of the members in the document, so moving a line
 * changes the output.
 */
#include "gameutils/analytics/analytics_data.h"

#include <algorithm>

#include "gameutils/analytics/json_writer.h"

namespace Orvane::GameUtils {

// A linear search over a vector keeps the names in order of first appearance, which a sorted or
// hashed map would lose. Adding ("a", 2), ("b", 1), then ("a", 3) leaves a at 5, followed by b at
// 1.
void SessionData::AddEvent(const std::string& name, int amount) {
  const auto it = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; });
  if (it == events.end()) {
    events.emplace_back(name, amount);
  } else {
    it->second += amount;
  }
}

int SessionData::EventCount(const std::string& name) const {
  const auto it = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; });
  return it == events.end() ? 0 : it->second;
}

void WriteJson(JsonWriter& w, const GameData& game) {
  w.BeginObject();
  w.Key("level").Int(game.level);
  w.Key("score").Float(game.score);
  // A std::string converts to both a string view and an optional string; the explicit view settles
  // which one is meant. The other records' strings are optional already.
  w.Key("status").String(std::string_view(game.status));
  w.Key("playtime").Int(game.playtime);
  w.EndObject();
}

void WriteJson(JsonWriter& w, const AdData& ad) {
  w.BeginObject();
  w.Key("revenue").Float(ad.revenue);
  w.Key("country_code").String(ad.country_code);
  w.Key("network_name").String(ad.network_name);
  w.Key("ad_unit_id").String(ad.ad_unit_id);
  w.Key("network_placement").String(ad.network_placement);
  w.Key("placement").String(ad.placement);
  w.Key("creative_id").String(ad.creative_id);
  w.EndObject();
}

// The three flags are written even when the SDK has told nothing yet, so a reader can tell an
// uninitialised record by is_init being false beside null strings.
void WriteJson(JsonWriter& w, const TenjinData& t) {
  w.BeginObject();
  w.Key("is_init").Bool(t.is_init);
  w.Key("advertising_id").String(t.advertising_id);
  w.Key("ad_network").String(t.ad_network);
  w.Key("campaign_id").String(t.campaign_id);
  w.Key("campaign_name").String(t.campaign_name);
  w.Key("site_id").String(t.site_id);
  w.Key("referrer").String(t.referrer);
  w.Key("deferred_deeplink_url").String(t.deferred_deeplink_url);
  w.Key("clicked_tenjin_link").Bool(t.clicked_tenjin_link);
  w.Key("is_first_session").Bool(t.is_first_session);
  w.EndObject();
}

namespace {
// Picks the WriteJson overload from the element type, so it serves both the games and the ad
// reports. An empty vector still gives an empty array.
template <class Record>
void WriteArray(JsonWriter& w, const std::vector<Record>& records) {
  w.BeginArray();
  for (const Record& r : records) WriteJson(w, r);
  w.EndArray();
}
}  // namespace

// No member is skipped by a condition: an untouched session still writes its zeros, nulls, an
// empty events object and empty arrays, so the shape of the document stays the same.
void WriteJson(JsonWriter& w, const SessionData& s) {
  w.BeginObject();
  w.Key("key").String(s.key);
  w.Key("is_first").Bool(s.is_first);
  w.Key("nb_start").Int(s.nb_start);
  w.Key("nb_win").Int(s.nb_win);
  w.Key("nb_lose").Int(s.nb_lose);
  w.Key("playtime").Int(s.playtime);
  w.Key("time_load").Int(s.time_load);
  w.Key("time_no_ads").Int(s.time_no_ads);
  w.Key("time_ads").Int(s.time_ads);
  w.Key("fps").Int(s.fps);
  w.Key("fps_no_ads").Int(s.fps_no_ads);
  w.Key("fps_ads").Int(s.fps_ads);
  w.Key("app_tracking_status").String(s.app_tracking_status);
  w.Key("push_notif_status").String(s.push_notif_status);
  // The key is left waiting for its value, which the nested call supplies; nothing else may be
  // written between the two. The array members below follow the same pattern.
  w.Key("tenjin");
  WriteJson(w, s.tenjin);
  w.Key("bundleID").String(s.bundleID);
  w.Key("mmp").String(s.mmp);
  w.Key("mediation").String(s.mediation);
  w.Key("installerName").String(s.installerName);
  w.Key("events").BeginObject();
  // Event names become member names here, so they must be unique within the object. AddEvent()
  // ensures that by merging repeated names into one count.
  for (const auto& [name, count] : s.events) w.Key(name).Int(count);
  w.EndObject();
  w.Key("games");
  WriteArray(w, s.games);
  w.Key("ads_interstitial");
  WriteArray(w, s.ads_interstitial);
  w.Key("ads_rewarded");
  WriteArray(w, s.ads_rewarded);
  w.Key("ads_banner");
  WriteArray(w, s.ads_banner);
  w.EndObject();
}

void WriteJson(JsonWriter& w, const AppData& a) {
  w.BeginObject();
  w.Key("device_key").String(a.device_key);
  w.Key("device_platform").Int(a.device_platform);
  w.Key("device_advertising_id").String(a.device_advertising_id);
  w.Key("device_model").String(a.device_model);
  w.Key("device_os_version").String(a.device_os_version);
  w.Key("device_memory_size").Int(a.device_memory_size);
  w.Key("device_processor_count").Int(a.device_processor_count);
  w.Key("device_processor_frequency").Int(a.device_processor_frequency);
  w.Key("device_processor_type").String(a.device_processor_type);
  w.Key("game_key").String(a.game_key);
  w.Key("game_version").String(a.game_version);
  w.Key("game_ab_testing").String(a.game_ab_testing);
  w.Key("sdk_version").String(a.sdk_version);
  w.Key("session");
  // With no open session the member is still present, as null, since a key without a value would
  // not be valid JSON.
  if (a.session) {
    WriteJson(w, *a.session);
  } else {
    w.Null();
  }
  w.EndObject();
}

template <class Record>
std::string ToJson(const Record& record) {
  JsonWriter w;
  WriteJson(w, record);
  return w.Take();
}

// The body of ToJson() is visible only in this source file, so the types other sources may use are
// instantiated here. A new record type needs its own line as well as a WriteJson overload, or its
// callers fail to link.
template std::string ToJson(const GameData&);
template std::string ToJson(const AdData&);
template std::string ToJson(const TenjinData&);
template std::string ToJson(const SessionData&);
template std::string ToJson(const AppData&);

}  // namespace Orvane::GameUtils
