/*
 * Runs the second attribution SDK and copies its deep-link answer into the shared attribution
 * record. Awake settles the key, Init makes the SDK with it, connects and asks for the deep link,
 * and the answer comes back through DeferredDeeplinkCallback. Init can be reached from the
 * attribution start and from each return to the foreground, so it is written to be repeated.
 * Events and consent depend on the SDK object existing and are not queued for later.
 */
#include "gameutils/attribution/tenjin_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "sdk/attribution/standin_io.h"
#include "sdk/core/sdk_settings.h"
#include "sdk/attribution/tenjin_sdk.h"

namespace Orvane::GameUtils {

namespace {
using Data = std::map<std::string, std::string>;

// A key missing from the answer leaves the member as it was, so an earlier value survives a later,
// shorter answer.
void CopyText(const Data& data, const char* key, std::optional<std::string>& member) {
  if (const auto it = data.find(key); it != data.end()) member = it->second;
}

// The flag arrives as text and is compared without regard to case: "True" gives true, while "1" or
// "yes" gives false. A missing key changes nothing.
void CopyFlag(const Data& data, const char* key, bool& member) {
  const auto it = data.find(key);
  if (it == data.end()) return;
  std::string lower = it->second;
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  member = lower == "true";
}
}  // namespace

TenjinManager::TenjinManager() = default;
TenjinManager::~TenjinManager() = default;

void TenjinManager::Awake() {
  MmpBaseManager::Awake();
  const OVConfig* config = ovManager() ? ovManager()->ovConfig.get() : nullptr;
  // An empty configuration key leaves API_KEY as it is. Init passes the key to the SDK's
  // constructor, so a change after that does not reach the existing instance.
  if (config && !config->MmpTenjinApiKey.empty()) API_KEY = config->MmpTenjinApiKey;
}

void TenjinManager::Init() {
  _initCalled = true;
  if (_tenjin) return;
  const auto settings = sdk::SdkSettings::Load(engine()->resources());
  const nlohmann::json section = settings->Section("attribution").value("tenjin", nlohmann::json::object());
  _tenjin = std::make_unique<sdk::TenjinSdk>(API_KEY, sdk::TenjinSettings::FromJson(section, sdk::SdkSettings::ASSET_PATH),
                                             sdk::WriteTo(std::make_shared<sdk::SdkJournal>(*engine()), "attribution", "tenjin."));
  _tenjin->Connect();
  _tenjin->GetDeeplink([self = engine::Ref<TenjinManager>(this)](const Data& data) {
    if (TenjinManager* manager = self.Get()) manager->DeferredDeeplinkCallback(data);
  });
}

void TenjinManager::SendEvent(const std::string& eventName) {
  if (_tenjin) _tenjin->SendEvent(eventName);
}

void TenjinManager::SetConsent(bool consent) {
  if (!_tenjin) return;
  if (consent) {
    _tenjin->OptIn();
  } else {
    _tenjin->OptOut();
  }
}

void TenjinManager::OnApplicationPause(bool paused) {
  // Only once the attribution start has asked for it: the foreground never starts it early.
  if (!paused && _initCalled) Init();
}

void TenjinManager::DeferredDeeplinkCallback(const Data& data) {
  // Set for any answer, even one without known keys. The record is filled in place because
  // MmpManager hands this same pointer to the analytics manager; a new object here would not be
  // the one it was given.
  tenjinData->is_init = true;
  CopyText(data, "advertising_id", tenjinData->advertising_id);
  CopyText(data, "ad_network", tenjinData->ad_network);
  CopyText(data, "campaign_id", tenjinData->campaign_id);
  CopyText(data, "campaign_name", tenjinData->campaign_name);
  CopyText(data, "site_id", tenjinData->site_id);
  CopyText(data, "referrer", tenjinData->referrer);
  CopyText(data, "deferred_deeplink_url", tenjinData->deferred_deeplink_url);
  CopyFlag(data, "clicked_tenjin_link", tenjinData->clicked_tenjin_link);
  CopyFlag(data, "is_first_session", tenjinData->is_first_session);
}

void TenjinManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<TenjinManager>("TenjinManager");
}

}  // namespace Orvane::GameUtils
