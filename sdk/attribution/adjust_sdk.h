#pragma once
// AdjustSdk: the first attribution SDK. It starts with the application's token (in a
// sandbox or production environment, at a chosen log level), takes named events and the
// player's consent to third-party sharing, and answers the deferred deep link that the
// settings hold (as a real install would hear it from the attribution service) once started.
//
// The token is a secret of the game: it is never written to the log or the journal (the
// journal notes only its length). Events and consent before Start are dropped, as the real
// SDK drops them without a session. Every call goes to the journal.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sdk/attribution/standin_io.h"
#include <vector>

namespace sdk {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Info, Warn, Error, Suppress };

struct AdjustSettings {
  /// The deferred deep link this install answers ("" for an organic install: no answer).
  std::string deferredDeeplink;

  /// The section's members over the defaults; `source` names it in log lines.
  static AdjustSettings FromJson(const nlohmann::json& section, std::string_view source);
};

struct AdjustConfig {
  std::string appToken;
  AdjustEnvironment environment = AdjustEnvironment::Sandbox;
  AdjustLogLevel logLevel = AdjustLogLevel::Info;
  /// Called once with the deferred deep link, when there is one.
  std::function<void(const std::string& deeplink)> deferredDeeplinkCallback;
};

class AdjustSdk {
 public:
  using Journal = JournalWriter;

  /// Settings are copied and the writer kept (an empty writer journals nothing).
  AdjustSdk(AdjustSettings settings, Journal journal);

  /// Starts a session; false (logged, without the token) when the token is empty or the SDK
  /// has started already.
  bool Start(const AdjustConfig& config);
  /// Start has succeeded.
  bool started() const { return _started; }
  /// Records a named event; dropped before Start.
  void TrackEvent(std::string_view eventName);
  /// Consent to sharing with third parties; dropped before Start.
  void SetConsent(bool consent);
  /// The last consent given after Start (true until one is given).
  bool consent() const { return _consent; }
  /// Names of the events tracked since Start, in order.
  const std::vector<std::string>& trackedEvents() const { return _trackedEvents; }

 private:
  /// Hands one entry to the journal writer, when there is one.
  void Note(std::string_view operation, nlohmann::json arguments) const;
  void Log(std::string_view line) const;

  AdjustSettings _settings;
  Journal _journal;
  bool _started = false;
  bool _consent = true;
  std::vector<std::string> _trackedEvents;
  AdjustLogLevel _logLevel = AdjustLogLevel::Info;
};

}  // namespace sdk
