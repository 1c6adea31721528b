/*
 * Keeps the initialisation state of the social SDK and passes hide and show notices on to the
 * game. Init settles the state, stores the hide handler and then runs the completion callback;
 * activations are counted only while that state is true.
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

SocialSdk::SocialSdk(SocialSettings settings, Journal journal) : settings_(std::move(settings)), journal_(std::move(journal)) {}

void SocialSdk::Init(const std::string& appId, std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) {
  initialized_ = !appId.empty() && settings_.initSucceeds;
  onHideApp_ = std::move(onHideApp);
  Note("init", {{"app_id", appId.empty() ? "<empty>" : "<set>"}, {"initialized", initialized_}});
  // Called last, so the callback already sees the final IsInitialized value and the stored hide
  // handler.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  Note("activate_app", {{"ignored", !initialized_}});
  if (initialized_) ++activations_;
}

void SocialSdk::SetApplicationShown(bool shown) {
  Note("hide_app", {{"is_game_shown", shown}});
  if (onHideApp_) onHideApp_(shown);
}

void SocialSdk::Note(std::string_view operation, nlohmann::json arguments) const {
  if (journal_) journal_(operation, std::move(arguments));
}

}  // namespace sdk
