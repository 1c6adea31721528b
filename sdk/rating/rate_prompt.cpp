#include "sdk/rating/rate_prompt.h"

#include <utility>

#include "engine/core/saturating.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/web/web_address.h"
#include "sdk/attribution/standin_io.h"

namespace sdk {

namespace {
using Json = nlohmann::json;

long long UnixSeconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

engine::Button* ButtonAt(engine::GameObject& popup, std::string_view path) {
  engine::Transform* t = popup.transform().Find(path);
  return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}
}  // namespace

RatePromptSettings RatePromptSettings::FromJson(const Json& section, std::string_view source) {
  RatePromptSettings s;
  ReadSectionMember(section, "minLaunches", s.minLaunches, "Rate", source);
  ReadSectionMember(section, "laterDays", s.laterDays, "Rate", source);
  ReadSectionMember(section, "popupPrefab", s.popupPrefab, "Rate", source);
  ReadSectionMember(section, "storeAddress", s.storeAddress, "Rate", source);
  return s;
}

RatePrompt::RatePrompt(engine::Engine& engine, RatePromptSettings settings, Journal journal, Clock clock)
    : engine_(engine),
      settings_(std::move(settings)),
      journal_(std::move(journal)),
      clock_(std::move(clock)),
      self_(std::make_shared<RatePrompt*>(this)) {
  engine::Preferences& prefs = engine_.prefs();
  prefs.SetInt(LAUNCHES_KEY, engine::CountIncremented(prefs.GetInt(LAUNCHES_KEY, 0)));
  Note("init", {{"launch", launchCount()}});
}

RatePrompt::~RatePrompt() { *self_ = nullptr; }

void RatePrompt::SetStoreIds(std::string iosAppId, std::string androidPackageId) {
  iosAppId_ = std::move(iosAppId);
  androidPackageId_ = std::move(androidPackageId);
  Note("set_store_ids", {{"ios_app_id", iosAppId_}, {"android_package_id", androidPackageId_}});
}

int RatePrompt::launchCount() const { return engine::CountRead(engine_.prefs().GetInt(LAUNCHES_KEY, 0)); }

std::chrono::system_clock::time_point RatePrompt::Now() const {
  return clock_ ? clock_() : std::chrono::system_clock::now();
}

std::string RatePrompt::RefusalReason() const {
  const engine::Preferences& prefs = engine_.prefs();
  if (IsPopupShown()) return "already shown";
  if (prefs.GetInt(RATED_KEY, 0) == 1) return "already rated";
  if (launchCount() < settings_.minLaunches) return "launch " + std::to_string(launchCount()) + " of " + std::to_string(settings_.minLaunches);
  if (prefs.HasKey(LATER_KEY)) {
    long long later = 0;
    try {
      later = std::stoll(prefs.GetString(LATER_KEY));
    } catch (const std::exception&) {
      later = 0;  // an unreadable date no longer holds the popup back
    }
    if (UnixSeconds(Now()) - later < static_cast<long long>(settings_.laterDays) * 86400) return "later chosen recently";
  }
  return {};
}

bool RatePrompt::ShowPopup() {
  const std::string refusal = RefusalReason();
  Note("show_popup", {{"shown", refusal.empty()}, {"reason", refusal}});
  if (!refusal.empty()) return false;
  OpenPopup(false);
  return IsPopupShown();
}

void RatePrompt::ForceShowPopup() {
  Note("force_show_popup", {{"shown", !IsPopupShown()}});
  if (!IsPopupShown()) OpenPopup(true);
}

bool RatePrompt::IsPopupShown() const { return static_cast<bool>(popup_); }

void RatePrompt::OpenPopup(bool forced) {
  auto prefab = engine_.resources().Load<engine::Prefab>(settings_.popupPrefab);
  engine::GameObject* popup = prefab ? prefab->Instantiate(engine_) : nullptr;
  if (!popup) {
    engine::log::Error("[Rate] the rating popup " + settings_.popupPrefab + " could not be shown");
    return;
  }
  engine_.scene().DontDestroyOnLoad(popup);
  popup_ = popup;
  std::weak_ptr<RatePrompt*> self = self_;
  auto bind = [&](std::string_view path, void (RatePrompt::*answer)()) {
    engine::Button* button = ButtonAt(*popup, path);
    if (!button) {
      engine::log::Error("[Rate] the rating popup has no button " + std::string(path));
      return;
    }
    button->onClick().Add([self, answer] {
      if (auto owner = self.lock(); owner && *owner) ((*owner)->*answer)();
    });
  };
  bind("Panel/Rate", &RatePrompt::Rate);
  bind("Panel/Later", &RatePrompt::Later);
  Note("popup_displayed", {{"forced", forced}});
}

void RatePrompt::ClosePopup() {
  if (engine::GameObject* popup = popup_.Get()) engine_.scene().Destroy(popup);
  popup_.Reset();
}

void RatePrompt::Rate() {
  if (!IsPopupShown()) return;
  engine_.prefs().SetInt(RATED_KEY, 1);
  ClosePopup();
  const std::string address = settings_.storeAddress + engine::PercentEncode(androidPackageId_);
  const bool opened = engine_.urlOpener().Open(address);
  Note("rate", {{"store_page", address}, {"opened", opened}});
}

void RatePrompt::Later() {
  if (!IsPopupShown()) return;
  engine_.prefs().SetString(LATER_KEY, std::to_string(UnixSeconds(Now())));
  ClosePopup();
  Note("later", Json::object());
}

void RatePrompt::Note(std::string_view operation, nlohmann::json arguments) const {
  if (journal_) journal_(operation, std::move(arguments));
}

}  // namespace sdk
