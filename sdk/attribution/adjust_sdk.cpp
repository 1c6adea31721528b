/*
 * Models an attribution session held in memory. Start, TrackEvent and SetConsent are journaled
 * before their conditions are checked, so the journal also shows refused and dropped calls. Start
 * must succeed first; events and consent given earlier are discarded, not queued.
 */
#include "sdk/attribution/adjust_sdk.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/attribution/standin_io.h"

namespace sdk {

namespace {
const char* EnvironmentName(AdjustEnvironment e) { return e == AdjustEnvironment::Production ? "production" : "sandbox"; }
}  // namespace

AdjustSettings AdjustSettings::FromJson(const nlohmann::json& section, std::string_view source) {
  AdjustSettings s;
  ReadSectionMember(section, "deferredDeeplink", s.deferredDeeplink, "Adjust", source);
  return s;
}

AdjustSdk::AdjustSdk(AdjustSettings settings, Journal journal) : _settings(std::move(settings)), _journal(std::move(journal)) {}

bool AdjustSdk::Start(const AdjustConfig& config) {
  Note("start", {{"app_token", config.appToken.empty() ? "<empty>" : "<set>"},
                     {"environment", EnvironmentName(config.environment)},
                     {"log_level_suppressed", config.logLevel == AdjustLogLevel::Suppress}});
  // A repeated start changes nothing, not even the log level. A start refused for an empty token
  // leaves _started false, so it can be tried again.
  if (_started) return false;
  if (config.appToken.empty()) {
    engine::log::Error("[Adjust] no app token; the SDK does not start");
    return false;
  }
  _logLevel = config.logLevel;
  _started = true;
  Log(std::string("[Adjust] session started in the ") + EnvironmentName(config.environment) + " environment");
  // The callback runs inside Start, with _started already true, so events it tracks are kept
  // rather than dropped.
  if (!_settings.deferredDeeplink.empty() && config.deferredDeeplinkCallback) {
    Note("deferred_deeplink", {{"deeplink", _settings.deferredDeeplink}});
    config.deferredDeeplinkCallback(_settings.deferredDeeplink);
  }
  return true;
}

void AdjustSdk::TrackEvent(std::string_view eventName) {
  Note("track_event", {{"event", eventName}, {"dropped", !_started}});
  if (!_started) return;
  _trackedEvents.emplace_back(eventName);
  Log("[Adjust] event " + std::string(eventName));
}

void AdjustSdk::SetConsent(bool consent) {
  Note("set_consent", {{"consent", consent}, {"dropped", !_started}});
  if (_started) _consent = consent;
}

void AdjustSdk::Log(std::string_view line) const {
  if (_logLevel != AdjustLogLevel::Suppress) engine::log::Info(line);
}

// The journal function may be empty; calls then go unrecorded but otherwise work the same.
void AdjustSdk::Note(std::string_view operation, nlohmann::json arguments) const {
  if (_journal) _journal(operation, std::move(arguments));
}

}  // namespace sdk
