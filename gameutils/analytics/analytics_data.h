#pragma once
// The analytics document posted to the publisher's web service at the end of every session:
// the application record (AppData) with the open session inside, its game records, its ad
// revenue reports and the second attribution SDK's record. Members are written in exactly
// the order declared here; empty optional strings are null (json_writer.h has the forms).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::GameUtils {

class JsonWriter;

/// One game of the session.
struct GameData {
  static constexpr const char* START = "START";
  static constexpr const char* WIN = "WIN";
  static constexpr const char* LOSE = "LOSE";

  int level = 0;
  float score = 0;
  /// START while the game runs, then WIN or LOSE; a game cut short by the session's end
  /// keeps START.
  std::string status = START;
  /// Milliseconds of game clock; 0 until the game ends (or the session does).
  int playtime = 0;
};

/// One revenue report of a displayed ad (filled from the ad SDK's report).
struct AdData {
  float revenue = 0;
  std::optional<std::string> country_code;
  std::optional<std::string> network_name;
  std::optional<std::string> ad_unit_id;
  std::optional<std::string> network_placement;
  std::optional<std::string> placement;
  std::optional<std::string> creative_id;
};

/// What the second attribution SDK has told about this install (strings null until known).
struct TenjinData {
  bool is_init = false;
  std::optional<std::string> advertising_id;
  std::optional<std::string> ad_network;
  std::optional<std::string> campaign_id;
  std::optional<std::string> campaign_name;
  std::optional<std::string> site_id;
  std::optional<std::string> referrer;
  std::optional<std::string> deferred_deeplink_url;
  bool clicked_tenjin_link = false;
  bool is_first_session = false;
};

/// One stretch of foreground use.
struct SessionData {
  /// Version-4 UUID, lower case, made when the session opens.
  std::optional<std::string> key;
  bool is_first = false;
  /// Games started minus games finished: those left unfinished.
  int nb_start = 0;
  int nb_win = 0;
  int nb_lose = 0;
  /// Milliseconds of game clock from the opening to the end of the session.
  int playtime = 0;
  /// Seconds, rounded; whole application run (see FrameTimings).
  int time_load = 0;
  int time_no_ads = 0;
  int time_ads = 0;
  int fps = 0;
  int fps_no_ads = 0;
  int fps_ads = 0;
  std::optional<std::string> app_tracking_status;
  std::optional<std::string> push_notif_status;
  TenjinData tenjin;
  std::optional<std::string> bundleID;
  std::optional<std::string> mmp;
  std::optional<std::string> mediation;
  std::optional<std::string> installerName;
  /// Event name and count, in the order each name first appeared.
  std::vector<std::pair<std::string, int>> events;
  std::vector<GameData> games;
  std::vector<AdData> ads_interstitial;
  std::vector<AdData> ads_rewarded;
  std::vector<AdData> ads_banner;

  /// Adds `amount` to the count of `name`, creating it with `amount`.
  void AddEvent(const std::string& name, int amount);
  /// The count of `name`, 0 when absent.
  int EventCount(const std::string& name) const;
};

/// The application record: the device and the build, plus the open session (or none).
struct AppData {
  std::optional<std::string> device_key;
  int device_platform = 0;
  std::optional<std::string> device_advertising_id;
  std::optional<std::string> device_model;
  std::optional<std::string> device_os_version;
  int device_memory_size = 0;
  int device_processor_count = 0;
  int device_processor_frequency = 0;
  std::optional<std::string> device_processor_type;
  std::optional<std::string> game_key;
  std::optional<std::string> game_version;
  std::optional<std::string> game_ab_testing;
  std::optional<std::string> sdk_version;
  std::optional<SessionData> session;
};

/// Each record as one JSON value, members in declaration order.
void WriteJson(JsonWriter& writer, const GameData& game);
void WriteJson(JsonWriter& writer, const AdData& ad);
void WriteJson(JsonWriter& writer, const TenjinData& tenjin);
void WriteJson(JsonWriter& writer, const SessionData& session);
void WriteJson(JsonWriter& writer, const AppData& app);

/// The compact JSON text of a record.
template <class Record>
std::string ToJson(const Record& record);

}  // namespace Orvane::GameUtils
