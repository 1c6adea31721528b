/*
 * Passes the screens' requests to the publisher services and supplies a fallback when the root or
 * a service is absent: a continuation runs at once, a query answers false, a text stays its key.
 * Ad continuations go through OwnedOnce, which ties them to the calling component, and
 * AdRequestGuard adds a pending flag on top.
 */
#include "game/ui/publisher_calls.h"

#include "bases/ov_behaviour.h"
#include "engine/core/log.h"
#include "engine/scene/ref.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/root/ov_manager.h"

#include "gameutils/ads/ads_manager.h"
#include "gameutils/ads/cross_promo_ads.h"
#include "gameutils/settings/no_internet_manager.h"
#include "gameutils/settings/setting_manager.h"

namespace Orvane {

namespace {

GameUtils::OVManager* Root() { return OVBehaviour::OVMANAGER.Get(); }

// Wraps `then` so that it runs at most once and only while `caller` lives.
template <class... Args>
std::function<void(Args...)> OwnedOnce(OVBehaviour& caller, std::function<void(Args...)> then) {
  // Shared because std::function can be copied: all copies of the callback must see that the
  // continuation is spent.
  auto pending = std::make_shared<std::function<void(Args...)>>(std::move(then));
  engine::Ref<OVBehaviour> owner(&caller);
  return [owner, pending](Args... args) {
    if (!*pending) return;
    // Moved out and cleared before the call, so a continuation that triggers the callback again
    // finds it empty.
    auto run = std::move(*pending);
    *pending = nullptr;
    if (owner) run(args...);
  };
}

}  // namespace

void ShowInterstitialThen(OVBehaviour& caller, std::function<void()> then) {
  auto once = OwnedOnce(caller, std::move(then));
  if (GameUtils::OVManager* root = Root(); root && root->adsManager()) {
    root->adsManager()->ShowInterstitial(once, -1, false);
    return;
  }
  once();
}

void ShowRewardedThen(OVBehaviour& caller, std::function<void(bool)> then) {
  auto once = OwnedOnce(caller, std::move(then));
  if (GameUtils::OVManager* root = Root(); root && root->adsManager()) {
    root->adsManager()->ShowRewarded(once);
    return;
  }
  // No ads manager means no video, so no reward was earned.
  once(false);
}

void AdRequestGuard::ShowInterstitialThen(OVBehaviour& caller, std::function<void()> then) {
  if (*_pending) return;
  *_pending = true;
  // The flag is raised before this call because the continuation may run inside it; raised
  // afterwards, it would stay set and block the button. The callback lowers it before then(), so
  // the continuation may itself make a new request.
  Orvane::ShowInterstitialThen(caller, [pending = _pending, then = std::move(then)] {
    *pending = false;
    then();
  });
}

void AdRequestGuard::ShowRewardedThen(OVBehaviour& caller, std::function<void(bool)> then) {
  if (*_pending) return;
  *_pending = true;
  Orvane::ShowRewardedThen(caller, [pending = _pending, then = std::move(then)](bool earned) {
    *pending = false;
    then(earned);
  });
}

bool IsFullScreenAdVisible() {
  if (GameUtils::OVManager* root = Root(); root && root->adsManager())
    return root->adsManager()->IsInterstitialOrRewardedVisible();
  return false;
}

void ShowSettingsPanel() {
  if (GameUtils::OVManager* root = Root(); root && root->settingManager()) {
    root->settingManager()->Show();
    return;
  }
  engine::log::Warning("There is no settings panel in the publisher services; the settings button does nothing");
}

void CheckInternet() {
  if (GameUtils::OVManager* root = Root(); root && root->noInternetManager()) root->noInternetManager()->CheckInternet();
}

void ShowCrossPromotion(bool shown) {
  GameUtils::OVManager* root = Root();
  auto* box = root ? root->crossPromo() : nullptr;
  if (!box) return;
  if (shown) {
    box->Show();
  } else {
    box->Hide();
  }
}

std::string Translate(const std::string& key) {
  if (GameUtils::OVManager* root = Root(); root && root->i18nManager()) return root->i18nManager()->GetString(key);
  return key;
}

}  // namespace Orvane
