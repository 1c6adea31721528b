#include "gameutils/ads/cross_promo_ads.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "gameutils/ads/cross_promo_utils_ads.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void Ads::Awake() {
  BaseManager::Awake();
  MoveBox(OUT_OF_SIGHT_X);
}

void Ads::Start() {
  if (button) button->onClick().Add(engine::Ref<engine::Object>(this), [this] { OnTap(); });
  RequestAd();
}

void Ads::MoveBox(float x) {
  if (!button) return;
  engine::GameObject& box = button->gameObject();
  box.transform().SetLocalPosition({x, 0, 0});
  if (auto* rect = box.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
}

bool Ads::BoxInSight() const {
  const auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  return rect && rect->anchoredPosition().x != OUT_OF_SIGHT_X;
}

void Ads::OnTap() {
  if (!_ad) return;
  if (utilsAds) utilsAds->ClickAd();
  if (engine::Engine* e = engine()) e->urlOpener().Open(_ad->link);
}

void Ads::RequestAd() {
  if (!_needRequesting) return;
  if (!utilsAds) {
    engine::log::Error("[GameUtils] Ads : no UtilsAds; no cross-promotion ad is fetched");
    return;
  }
  _needRequesting = false;
  CancelRetry();
  utilsAds->RequestAd([self = engine::Ref<Ads>(this)](std::optional<AdJson> ad) {
    if (self) self->OnAdReceived(std::move(ad));
  });
}

void Ads::OnAdReceived(std::optional<AdJson> ad) {
  if (!ad) return RetryLater();
  // The box was hidden and shown again before this answer came, and replays the last ad: the
  // new one takes its place, in sight again once its own video is prepared (no stopped
  // picture under the new name meanwhile).
  if (BoxInSight()) {
    MoveBox(OUT_OF_SIGHT_X);
    _willShow = true;
  }
  _ad = std::move(ad);
  if (nameGame) nameGame->SetText(_ad->name);
  if (videoPlayer) {
    videoPlayer->SetUrl(_ad->video);
    videoPlayer->Prepare();
  }
}

void Ads::RetryLater() {
  _needRequesting = true;
  CancelRetry();
  engine::Engine* e = engine();
  if (!e) return;
  _retry = e->routines().Delay(*this, RETRY_SECONDS, [this] {
    _retry = {};
    RequestAd();
  });
}

void Ads::CancelRetry() {
  engine::Engine* e = engine();
  if (_retry && e) e->routines().Stop(_retry);
  _retry = {};
}

// Only records the wish; Update() calls Play() once the video is prepared. Without a root or a
// data store the request is dropped.
void Ads::Show() {
  OVManager* root = ovManager();
  OVDataManager* data = root ? root->dataManager() : nullptr;
  if (data && data->GetAdsShow()) _willShow = true;
}

void Ads::Hide() {
  // If the box was never played, the flag is still false and RequestAd() returns, so the same ad
  // stays loaded for the next Show().
  if (button && button->gameObject().activeInHierarchy()) RequestAd();
  _willShow = false;
  MoveBox(OUT_OF_SIGHT_X);
  // Nothing to see out of sight: the decoder rests until the box is played again.
  if (videoPlayer) videoPlayer->Pause();
}

void Ads::Play() {
  MoveBox(0);
  // The report's address is built from this component's current ad, so it must be sent while `_ad`
  // is still the one on show.
  if (utilsAds) utilsAds->DisplayAd();
  if (videoPlayer) videoPlayer->Play();
  _willShow = false;
  _needRequesting = true;
}

void Ads::Update() {
  if (videoPlayer && _ad && videoPlayer->hasFailed()) {
    // The ad's video cannot be played: drop the ad and fetch another.
    _ad.reset();
    videoPlayer->Stop();
    RetryLater();
  }
  if (_willShow && videoPlayer && videoPlayer->isPrepared()) Play();
  if (button && button->gameObject().activeInHierarchy()) FeedView();
}

void Ads::FeedView() {
  if (!view || !videoPlayer) return;
  const std::shared_ptr<engine::Texture>& texture = videoPlayer->texture();
  // The texture's pixels change in place; only a new texture needs a new sprite.
  if (texture == _viewTexture) return;
  _viewTexture = texture;
  view->SetSprite(texture ? engine::Sprite::WholeTexture(texture, "CrossPromoVideo") : nullptr);
}

void Ads::Register(engine::ComponentRegistry& registry) {
  registry.Register<Ads>("Ads")
      .Field("utilsAds", &Ads::utilsAds)
      .Field("videoPlayer", &Ads::videoPlayer)
      .Field("view", &Ads::view)
      .Field("nameGame", &Ads::nameGame)
      .Field("button", &Ads::button);
}

}  // namespace Orvane::GameUtils
