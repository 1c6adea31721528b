/*
 * Models an attribution session as a small state machine held in started_. Start opens the
 * session, and TrackEvent and SetConsent change state only after that. Each of the three writes
 * its journal entry before testing started_, so refused and dropped calls are recorded too.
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

AdjustSdk::AdjustSdk(AdjustSettings settings, Journal journal) : settings_(std::move(settings)), journal_(std::move(journal)) {}

bool AdjustSdk::Start(const AdjustConfig& config) {
  // Only whether a token was given goes into the entry, since the token itself must stay out of
  // the journal.
  Note("start", {{"app_token", config.appToken.empty() ? "<empty>" : "<set>"},
                     {"environment", EnvironmentName(config.environment)},
                     {"log_level_suppressed", config.logLevel == AdjustLogLevel::Suppress}});
  // A second Start keeps the first session's log level and does not answer the deep link again.
  if (started_) return false;
  if (config.appToken.empty()) {
    // Goes straight to the engine log, so AdjustLogLevel::Suppress does not hide it.
    engine::log::Error("[Adjust] no app token; the SDK does not start");
    return false;
  }
  logLevel_ = config.logLevel;
  // Set before the callback below runs, so an event tracked from inside that callback is accepted.
  started_ = true;
  Log(std::string("[Adjust] session started in the ") + EnvironmentName(config.environment) + " environment");
  if (!settings_.deferredDeeplink.empty() && config.deferredDeeplinkCallback) {
    Note("deferred_deeplink", {{"deeplink", settings_.deferredDeeplink}});
    // Runs synchronously, before Start returns. With an empty link or no callback there is neither
    // a call nor a journal entry.
    config.deferredDeeplinkCallback(settings_.deferredDeeplink);
  }
  return true;
}

void AdjustSdk::TrackEvent(std::string_view eventName) {
  Note("track_event", {{"event", eventName}, {"dropped", !started_}});
  if (!started_) return;
  trackedEvents_.emplace_back(eventName);
  Log("[Adjust] event " + std::string(eventName));
}

void AdjustSdk::SetConsent(bool consent) {
  Note("set_consent", {{"consent", consent}, {"dropped", !started_}});
  // A choice made before Start is not remembered: consent_ stays true until a later call changes
  // it.
  if (started_) consent_ = consent;
}

void AdjustSdk::Log(std::string_view line) const {
  // Only Suppress silences these lines; the other levels all let them through.
  if (logLevel_ != AdjustLogLevel::Suppress) engine::log::Info(line);
}

void AdjustSdk::Note(std::string_view operation, nlohmann::json arguments) const {
  if (journal_) journal_(operation, std::move(arguments));
}

}  // namespace sdk
