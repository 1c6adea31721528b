#include "sdk/attribution/tenjin_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "sdk/attribution/standin_io.h"

namespace sdk {

TenjinSettings TenjinSettings::FromJson(const nlohmann::json& section, std::string_view source) {
  TenjinSettings s;
  ReadSectionMember(section, "deferredDeeplink", s.deferredDeeplink, "Tenjin", source);
  return s;
}

TenjinSdk::TenjinSdk(std::string apiKey, TenjinSettings settings, Journal journal)
    : _apiKey(std::move(apiKey)), _settings(std::move(settings)), _journal(std::move(journal)) {
  Note("get_instance", {{"api_key", _apiKey.empty() ? "<empty>" : "<set>"}});
}

// Both length and characters must fit: 31 capitals fail, and so do 32 characters with one
// lower-case letter. The explicit ranges keep the test independent of the locale.
bool TenjinSdk::IsApiKey(std::string_view key) {
  return key.size() == API_KEY_LENGTH &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool TenjinSdk::Connect() {
  const bool valid = IsApiKey(_apiKey);
  Note("connect", {{"connected", valid}});
  if (!valid) {
    engine::log::Error("[Tenjin] the API key is not 32 upper-case letters and digits; not connected");
    return false;
  }
  _connected = true;
  return true;
}

void TenjinSdk::GetDeeplink(const std::function<void(const DeeplinkData&)>& callback) {
  Note("get_deeplink", {{"answered", _connected}});
  if (!_connected || !callback) return;
  callback(_settings.deferredDeeplink);
}

void TenjinSdk::SendEvent(std::string_view eventName) {
  Note("send_event", {{"event", eventName}, {"dropped", !_connected}});
  if (_connected) _sentEvents.emplace_back(eventName);
}

void TenjinSdk::OptIn() {
  Note("opt_in", nlohmann::json::object());
  _optedIn = true;
}

void TenjinSdk::OptOut() {
  Note("opt_out", nlohmann::json::object());
  _optedIn = false;
}

void TenjinSdk::Note(std::string_view operation, nlohmann::json arguments) const {
  if (_journal) _journal(operation, std::move(arguments));
}

}  // namespace sdk
