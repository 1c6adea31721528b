#pragma once
// TenjinSdk: the second attribution SDK. An instance is made for the game's API key (32
// upper-case letters and digits) and connected; it then takes named events, the player's
// opt-in or opt-out, and answers the deferred deep link request with the attribution data
// that the settings hold for this install (all values as text, as the real service sends
// them). A key of the wrong form does not connect (one log line, without the key).
//
// The key is a secret of the game: it is never written to the log or the journal. Events
// before Connect are dropped. Every call goes to the journal.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sdk/attribution/standin_io.h"
#include <vector>

namespace sdk {

struct TenjinSettings {
  /// The attribution data this install answers; an organic install answers
  /// {"clicked_tenjin_link": "false", "is_first_session": "true"} like the real service.
  std::map<std::string, std::string> deferredDeeplink{{"clicked_tenjin_link", "false"}, {"is_first_session", "true"}};

  /// The section's members over the defaults; `source` names it in log lines.
  static TenjinSettings FromJson(const nlohmann::json& section, std::string_view source);
};

class TenjinSdk {
 public:
  using Journal = JournalWriter;
  using DeeplinkData = std::map<std::string, std::string>;
  static constexpr size_t API_KEY_LENGTH = 32;

  /// The instance for `apiKey` (kept, never shown).
  TenjinSdk(std::string apiKey, TenjinSettings settings, Journal journal);

  /// True for 32 upper-case letters and digits.
  static bool IsApiKey(std::string_view key);
  /// Connects to the service; false (logged) when the key is not an API key.
  bool Connect();
  /// Connect has succeeded.
  bool connected() const { return _connected; }
  /// Answers `callback` with this install's attribution data; nothing before Connect.
  void GetDeeplink(const std::function<void(const DeeplinkData&)>& callback);
  /// Sends a named event; dropped before Connect.
  void SendEvent(std::string_view eventName);
  /// The player's consent to attribution (opted in until told otherwise).
  void OptIn();
  void OptOut();
  bool optedIn() const { return _optedIn; }
  /// Names of the events sent since Connect, in order (the service's dashboard).
  const std::vector<std::string>& sentEvents() const { return _sentEvents; }

 private:
  /// Hands one entry to the journal writer, when there is one.
  void Note(std::string_view operation, nlohmann::json arguments) const;
  std::string _apiKey;
  TenjinSettings _settings;
  Journal _journal;
  bool _connected = false;
  bool _optedIn = true;
  std::vector<std::string> _sentEvents;
};

}  // namespace sdk
