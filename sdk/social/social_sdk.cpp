/*
 * Answers the game's social calls locally: Init settles from the id and the settings whether it
 * counts as initialised, and ActivateApp consults that result before counting.
 */
#include "sdk/social/social_sdk.h"

#include <utility>

#include "sdk/attribution/standin_io.h"

namespace sdk {

SocialSettings SocialSettings::FromJson(const nlohmann::json& section, std::string_view source) {
  SocialSettings s;
  ReadSectionMember(section, "initSucceeds", s.initSucceeds, "Social", source);
  return s;
}

SocialSdk::SocialSdk(SocialSettings settings, Journal journal) : _settings(std::move(settings)), _journal(std::move(journal)) {}

void SocialSdk::Init(const std::string& appId, std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) {
  // A repeated Init replaces the flag and the hide handler but leaves the activation count as it
  // was.
  _initialized = !appId.empty() && _settings.initSucceeds;
  _onHideApp = std::move(onHideApp);
  Note("init", {{"app_id", appId.empty() ? "<empty>" : "<set>"}, {"initialized", _initialized}});
  // Runs last, so a completion handler that calls ActivateApp already finds the flag set.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  Note("activate_app", {{"ignored", !_initialized}});
  if (_initialized) ++_activations;
}

void SocialSdk::SetApplicationShown(bool shown) {
  Note("hide_app", {{"is_game_shown", shown}});
  if (_onHideApp) _onHideApp(shown);
}

void SocialSdk::Note(std::string_view operation, nlohmann::json arguments) const {
  if (_journal) _journal(operation, std::move(arguments));
}

}  // namespace sdk
