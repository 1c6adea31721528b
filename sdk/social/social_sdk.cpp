#include "sdk/social/social_sdk.h"

#include <utility>

#include "sdk/attribution/section_reader.h"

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
  journal_("init", {{"app_id_length", appId.size()}, {"initialized", initialized_}});
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  journal_("activate_app", {{"ignored", !initialized_}});
  if (initialized_) ++activations_;
}

void SocialSdk::SetApplicationShown(bool shown) {
  journal_("hide_app", {{"is_game_shown", shown}});
  if (onHideApp_) onHideApp_(shown);
}

}  // namespace sdk
