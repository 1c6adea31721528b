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

// Null both when the path leads nowhere and when the object found there has no Button.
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
    : _engine(engine),
      _settings(std::move(settings)),
      _journal(std::move(journal)),
      _clock(std::move(clock)),
      _self(std::make_shared<RatePrompt*>(this)) {
  engine::Preferences& prefs = _engine.prefs();
  prefs.SetInt(LAUNCHES_KEY, engine::CountIncremented(prefs.GetInt(LAUNCHES_KEY, 0)));
  Note("init", {{"launch", launchCount()}});
}

RatePrompt::~RatePrompt() { *_self = nullptr; }

void RatePrompt::SetStoreIds(std::string iosAppId, std::string androidPackageId) {
  _iosAppId = std::move(iosAppId);
  _androidPackageId = std::move(androidPackageId);
  Note("set_store_ids", {{"ios_app_id", _iosAppId}, {"android_package_id", _androidPackageId}});
}

int RatePrompt::launchCount() const { return engine::CountRead(_engine.prefs().GetInt(LAUNCHES_KEY, 0)); }

std::chrono::system_clock::time_point RatePrompt::Now() const {
  return _clock ? _clock() : std::chrono::system_clock::now();
}

std::string RatePrompt::RefusalReason() const {
  const engine::Preferences& prefs = _engine.prefs();
  if (IsPopupShown()) return "already shown";
  if (prefs.GetInt(RATED_KEY, 0) == 1) return "already rated";
  if (launchCount() < _settings.minLaunches) return "launch " + std::to_string(launchCount()) + " of " + std::to_string(_settings.minLaunches);
  if (prefs.HasKey(LATER_KEY)) {
    long long later = 0;
    try {
      later = std::stoll(prefs.GetString(LATER_KEY));
    } catch (const std::exception&) {
      later = 0;  // an unreadable date no longer holds the popup back
    }
    if (UnixSeconds(Now()) - later < static_cast<long long>(_settings.laterDays) * 86400) return "later chosen recently";
  }
  return {};
}

bool RatePrompt::ShowPopup() {
  const std::string refusal = RefusalReason();
  Note("show_popup", {{"shown", refusal.empty()}, {"reason", refusal}});
  if (!refusal.empty()) return false;
  OpenPopup(false);
  // Read again instead of returning true, because OpenPopup leaves popup_ empty when the prefab
  // gives no object.
  return IsPopupShown();
}

void RatePrompt::ForceShowPopup() {
  Note("force_show_popup", {{"shown", !IsPopupShown()}});
  if (!IsPopupShown()) OpenPopup(true);
}

bool RatePrompt::IsPopupShown() const { return static_cast<bool>(_popup); }

void RatePrompt::OpenPopup(bool forced) {
  auto prefab = _engine.resources().Load<engine::Prefab>(_settings.popupPrefab);
  engine::GameObject* popup = prefab ? prefab->Instantiate(_engine) : nullptr;
  if (!popup) {
    engine::log::Error("[Rate] the rating popup " + _settings.popupPrefab + " could not be shown");
    return;
  }
  _engine.scene().DontDestroyOnLoad(popup);
  _popup = popup;
  std::weak_ptr<RatePrompt*> self = _self;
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
  if (engine::GameObject* popup = _popup.Get()) _engine.scene().Destroy(popup);
  _popup.Reset();
}

void RatePrompt::Rate() {
  if (!IsPopupShown()) return;
  _engine.prefs().SetInt(RATED_KEY, 1);
  ClosePopup();
  const std::string address = _settings.storeAddress + engine::PercentEncode(_androidPackageId);
  const bool opened = _engine.urlOpener().Open(address);
  Note("rate", {{"store_page", address}, {"opened", opened}});
}

void RatePrompt::Later() {
  if (!IsPopupShown()) return;
  _engine.prefs().SetString(LATER_KEY, std::to_string(UnixSeconds(Now())));
  ClosePopup();
  Note("later", Json::object());
}

void RatePrompt::Note(std::string_view operation, nlohmann::json arguments) const {
  if (_journal) _journal(operation, std::move(arguments));
}

}  // namespace sdk
